#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/univariate/onesample.h>
#include <analyses/univariate/onesampletexts.h>

namespace vemra {
namespace {

TarrayD onesamplevalues(const std::vector<double>& values) {
  TarrayD x(static_cast<std::int32_t>(values.size()) + 1);
  for (std::size_t i = 0; i < values.size(); ++i) x[static_cast<std::int32_t>(i) + 1] = values[i];
  return x;
}

// Within a relative 1e-6 of a reference value.
void expectclose(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-6 * std::fabs(expected)) << what;
}

// 1, 2, 3, 4, 5. R: t.test(x, mu = 0) gives t 4.242640687, p 0.01323559956,
// interval (1.036756839, 4.963243161); t.test(x, mu = 4) p 0.23019964108.
// The difference is the absolute one, its interval the mean's half width.
TEST(Onesample, TtestOnOneToFive) {
  const TarrayD x = onesamplevalues({1, 2, 3, 4, 5});
  const Tonesamplettest r = onesamplettest(x, QStringLiteral("0"));
  ASSERT_TRUE(r.refusal.isEmpty());
  expectclose(r.mean, 3, "mean");
  expectclose(r.t, 4.242640687, "t");
  expectclose(r.p, 0.01323559956, "p");
  expectclose(r.lower, 1.036756839, "lower");
  expectclose(r.upper, 4.963243161, "upper");
  EXPECT_EQ(r.df, 4);
  const Tonesamplettest four = onesamplettest(x, QStringLiteral("4"));
  EXPECT_EQ(four.given, 4);
  expectclose(four.difference, 1, "difference");
  expectclose(four.differencelower, 1 - (3 - 1.036756839), "difference lower");
  expectclose(four.differenceupper, 1 + (3 - 1.036756839), "difference upper");
  expectclose(four.p, 0.23019964108, "p against 4");
}

// Values in another unit: the same t test against 0, the interval in that
// unit, also where the squared deviations underflow (near 1E-298).
TEST(Onesample, TtestInEveryUnit) {
  const Tonesamplettest own = onesamplettest(onesamplevalues({1, 2, 3, 4, 5}), QStringLiteral("0"));
  for (double unit : {1e-150, 1e-298, 1e100}) {
    const Tonesamplettest r = onesamplettest(onesamplevalues({unit, 2 * unit, 3 * unit, 4 * unit, 5 * unit}),
                                             QStringLiteral("0"));
    ASSERT_TRUE(r.refusal.isEmpty()) << unit;
    EXPECT_NEAR(r.t, own.t, 1e-12 * own.t) << unit;
    EXPECT_NEAR(r.p, own.p, 1e-12 * own.p) << unit;
    EXPECT_NEAR(r.upper, own.upper * unit, 1e-12 * own.upper * unit) << unit;
  }
}

// Values equal to the median, within rounding, are dropped before ranking
// (0.1 + 0.2 was ranked as a difference of 6E-17); the exact p runs up
// to twelve differences. R: wilcox.test(x, mu, exact = FALSE, correct =
// FALSE), z = qnorm(p/2, lower.tail = FALSE); the exact p of the tied case
// (544/4096) by an R loop over the sign patterns.
TEST(Onesample, Wilcoxon) {
  struct Tcase {
    std::vector<double> values;
    const char* median;
    std::int32_t n;
    double w, z, p;
    bool exact;
    double exactp;
  };
  const Tcase cases[] = {
      {{1, 2, 3, 4, 5}, "0", 5, 15, 2.02259958739, 0.0431144467831, true, 2.0 / 32},
      {{1.5, 2, 2, -1, 3, 3, 3, 0.5, 4, 2, 6, -2, 1, 1}, "1", 12, 58.5, 1.53920722403, 0.12375371458, true, 544.0 / 4096},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 0}, "0", 13, 91, 3.17979733806, 0.00147378084, false, 1},
      {{2, 2, 2}, "2", 0, 0, 0, 1, true, 1},  // every value on the median
      {{0.1 + 0.2, 0.3, 0.1 + 0.2}, "0.3", 0, 0, 0, 1, true, 1},  // on it within rounding
  };
  for (const Tcase& c : cases) {
    const Tonesamplewilcoxon r = onesamplewilcoxon(onesamplevalues(c.values), QString::fromLatin1(c.median));
    ASSERT_TRUE(r.refusal.isEmpty());
    EXPECT_EQ(r.n, c.n);
    EXPECT_EQ(r.w, c.w);
    EXPECT_NEAR(r.z, c.z, 1e-6 * std::fabs(c.z));
    EXPECT_NEAR(r.p, c.p, 1e-6 * c.p);
    EXPECT_EQ(r.exact, c.exact);
    if (c.exact) {
      EXPECT_EQ(r.exactp, c.exactp);
    }
  }
}

// 1..5 and the single case 10: Z = 7/sqrt(2.5), t = Z/sqrt(6/5) on 4
// degrees of freedom. R: 2 pnorm(-Z) 9.54691984524e-06, 2 pt(-t, 4)
// 0.0155853001881; the case 3.5: 0.751829634046 and 0.787172011662.
TEST(Onesample, SingleCase) {
  const TarrayD x = onesamplevalues({1, 2, 3, 4, 5});
  const Tsinglecase r = singlecasetest(x, QStringLiteral("10"));
  ASSERT_TRUE(r.refusal.isEmpty());
  expectclose(r.z, 7 / std::sqrt(2.5), "z");
  expectclose(r.t, 7 / std::sqrt(2.5) / std::sqrt(1.2), "t");
  EXPECT_NEAR(r.pz, 9.54691984524e-06, 1e-3 * 9.54691984524e-06);  // erfcomp's own accuracy this far out
  expectclose(r.pt, 0.0155853001881, "pt");
  const Tsinglecase near = singlecasetest(x, QStringLiteral("3,5"));
  EXPECT_NEAR(near.pz, 0.751829634046, 1e-6);
  expectclose(near.pt, 0.787172011662, "pt near");
}

// Ten values, seven non-zero, against 0.5. R: binom.test(7, 10)$conf.int
// (0.3475471499, 0.9332604888); prop.test(7, 10, 0.5, correct = FALSE)
// X-squared 1.6 (Z = sqrt 1.6), p 0.2059032107.
TEST(Onesample, BinomialProportion) {
  const Tsingleproportion r = onesamplebinomial(onesamplevalues({1, 0, 2, 0, -1, 3, 0, 5, 1, 1}), "0.5");
  ASSERT_TRUE(r.refusal.isEmpty());
  EXPECT_EQ(r.test.n, 10);
  expectclose(r.test.phat, 0.7, "phat");
  expectclose(r.test.exactlower, 0.3475471499, "exact lower");
  expectclose(r.test.exactupper, 0.9332604888, "exact upper");
  expectclose(r.test.z, std::sqrt(1.6), "z");
  EXPECT_NEAR(r.test.p, 0.2059032107, 1e-6);
}

// Refusals in place of results: invalid numbers, zero variance, proportions
// outside (0, 1).
TEST(Onesample, Refusals) {
  const TarrayD x = onesamplevalues({1, 2, 3});
  const TarrayD constant = onesamplevalues({4, 4, 4});
  const QString zero = QStringLiteral("Zero variance in data, can not compute");
  EXPECT_EQ(onesamplettest(x, QStringLiteral("abc")).refusal, "Invalid value for mean");
  EXPECT_EQ(onesamplewilcoxon(x, QStringLiteral("abc")).refusal, "Invalid value for median");
  EXPECT_EQ(singlecasetest(x, QString()).refusal, "Invalid value for mean");
  EXPECT_EQ(onesamplettest(constant, QStringLiteral("0")).refusal, zero);
  EXPECT_EQ(singlecasetest(constant, QStringLiteral("0")).refusal, zero);
  // 0.1 three times, whose mean rounds to 0.10000000000000002, has no
  // variance either (its rounding gave t 1E16 and p 0).
  const TarrayD tenths = onesamplevalues({0.1, 0.1, 0.1});
  EXPECT_EQ(onesamplettest(tenths, QStringLiteral("0")).refusal, zero);
  EXPECT_EQ(singlecasetest(tenths, QStringLiteral("0")).refusal, zero);
  // Nor have values equal within rounding (0.1 + 0.2 beside 0.3).
  const TarrayD thirds = onesamplevalues({0.3, 0.1 + 0.2, 0.3});
  EXPECT_EQ(onesamplettest(thirds, QStringLiteral("0")).refusal, zero);
  EXPECT_EQ(singlecasetest(thirds, QStringLiteral("0")).refusal, zero);
  for (const char* p : {"abc", "0", "1", "-0.5", "1.5"})
    EXPECT_EQ(onesamplebinomial(x, QString::fromLatin1(p)).refusal, "Invalid value for proportion") << p;
}

// The four tabs' texts: the given value as typed, the verdicts (Wilcoxon's
// from the normal p where no exact test ran) and a refusal as one line.
TEST(Onesampletexts, FourTabs) {
  const TarrayD x = onesamplevalues({1, 2, 3, 4, 5});
  const QChar point = QLatin1Char('.');
  EXPECT_EQ(onesamplettesttext(onesamplettest(x, QStringLiteral("0")), QStringLiteral("0"), point),
            "<b>Given mean:</b><ind x=\"130\">0<br>"
            "<b>Sample mean:</b><ind x=\"130\">3<br>"
            "<b>95% conf. interval:</b><ind x=\"130\">(1.0368 4.9632)<br>"
            "<b>Difference:</b><ind x=\"130\">3<br>"
            "<b>95% conf. interval:</b><ind x=\"130\">(1.0368 4.9632)<br><br>"
            "<b><i>t</i> :</b><ind x=\"130\">4.2426<br>"
            "<b><i>p</i> (same mean)</b>:<ind x=\"130\">0.013236<br><br>"
            "Means are significantly different<br>");
  EXPECT_EQ(onesamplewilcoxontext(onesamplewilcoxon(x, QStringLiteral("0")), QStringLiteral("0"), point),
            "Normal approximation inaccurate (N<6)</br><br>"
            "<b>Given median:</b><ind x=\"120\">0<br>"
            "<b>Sample median:</b><ind x=\"120\">3<br>"
            "<b><i>W</i> :</b><ind x=\"120\">15<br>"
            "<b>Normal appr. <i>z :</i></b><ind x=\"120\">2.0226<br>"
            "<b><i>p</i> (same median)</b>:<ind x=\"120\">0.043114<br>"
            "<b><i>p</i> (exact)</b>:<ind x=\"120\">0.0625<br><br>"
            "Medians are not significantly different</br>");
  const TarrayD many = onesamplevalues({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 0});
  EXPECT_TRUE(onesamplewilcoxontext(onesamplewilcoxon(many, QStringLiteral("0")), QStringLiteral("0"), point)
                  .endsWith(QStringLiteral("Exact test not executed (N>12)<br><br>Medians are significantly different<br>")));
  EXPECT_EQ(singlecasetext(singlecasetest(x, QStringLiteral("10")), point),
            "<b>Sample mean:</b><ind x=\"120\">3<br><br>"
            "<b>Z:</b><ind x=\"120\">4.4272<br>"
            "<b>p(two tailed):</b><ind x=\"120\">9.5469E-06<br><br>"
            "<b>t:</b><ind x=\"120\">4.0415<br>"
            "<b>p(two tailed):</b><ind x=\"120\">0.015585<br><br>"
            "Single case is significantly different from sample");
  EXPECT_EQ(onesamplebinomialtext(onesamplebinomial(onesamplevalues({1, 0, 2, 0, -1, 3, 0, 5, 1, 1}), "0.5"), point),
            "<b>Sample proportion:</b><ind x=\"160\">0.7<br>"
            "<b><i>N</i> </b>:<ind x=\"160\">10<br>"
            "<b>95% conf. (exact):</b><ind x=\"160\">(0.3475 0.9333)<br>"
            "<b>95% conf. (normal):</b><ind x=\"160\">(0.416 0.984)<br><br>"
            "<b>Hypothetical proportion:</b><ind x=\"160\">0.5<br><br>"
            "<b><i>Z</i> </b>:<ind x=\"160\">1.2649<br>"
            "<b><i>p</i> (same)</b>:<ind x=\"160\">0.2059<br><br>");
  EXPECT_EQ(singlecasetext(singlecasetest(x, QStringLiteral("x")), point), "Invalid value for mean<br>");
}

}  // namespace
}  // namespace vemra
