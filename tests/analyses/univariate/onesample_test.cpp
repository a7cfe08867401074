#include <gtest/gtest.h>

#include <vector>

#include <analyses/univariate/onesample.h>

namespace vemra {
namespace {

TarrayD onesamplevalues(const std::vector<double>& values) {
  TarrayD x(static_cast<std::int32_t>(values.size()) + 1);
  for (std::size_t i = 0; i < values.size(); ++i) x[static_cast<std::int32_t>(i) + 1] = values[i];
  return x;
}

const QChar onesamplepoint = QLatin1Char('.');

// 1, 2, 3, 4, 5 against 0; R: t.test(x, mu = 0) gives t 4.242640687,
// p 0.01323559956, interval (1.036756839, 4.963243161).
TEST(Onesample, TtestOnOneToFive) {
  const QString text = onesamplettest(onesamplevalues({1, 2, 3, 4, 5}), QStringLiteral("0"), onesamplepoint);
  EXPECT_EQ(text,
            "<b>Given mean:</b><ind x=\"130\">0<br>"
            "<b>Sample mean:</b><ind x=\"130\">3<br>"
            "<b>95% conf. interval:</b><ind x=\"130\">(1.0368 4.9632)<br>"
            "<b>Difference:</b><ind x=\"130\">3<br>"
            "<b>95% conf. interval:</b><ind x=\"130\">(1.0368 4.9632)<br><br>"
            "<b><i>t</i> :</b><ind x=\"130\">4.2426<br>"
            "<b><i>p</i> (same mean)</b>:<ind x=\"130\">0.013236<br><br>"
            "Means are significantly different<br>");
  // The difference is shown as an absolute value.
  EXPECT_TRUE(onesamplettest(onesamplevalues({1, 2, 3, 4, 5}), QStringLiteral("4"), onesamplepoint)
                  .contains(QStringLiteral("<b>Difference:</b><ind x=\"130\">1<br>")));
}

// 1, 2, 3, 4, 5 against the median 0: W 15, z 2.0226, p 0.043114, exact 2/32.
TEST(Onesample, WilcoxonOnOneToFive) {
  const QString text = onesamplewilcoxon(onesamplevalues({1, 2, 3, 4, 5}), QStringLiteral("0"), onesamplepoint);
  EXPECT_EQ(text,
            "Normal approximation inaccurate (N<6)</br><br>"
            "<b>Given median:</b><ind x=\"120\">0<br>"
            "<b>Sample median:</b><ind x=\"120\">3<br>"
            "<b><i>W</i> :</b><ind x=\"120\">15<br>"
            "<b>Normal appr. <i>z :</i></b><ind x=\"120\">2.0226<br>"
            "<b><i>p</i> (same median)</b>:<ind x=\"120\">0.043114<br>"
            "<b><i>p</i> (exact)</b>:<ind x=\"120\">0.0625<br><br>"
            "Medians are not significantly different</br>");
}

// Values equal to the median are dropped before ranking. Tied case, R:
// wilcox.test(y, mu = 1, exact = FALSE, correct = FALSE) V = 58.5,
// p 0.1237537146; exact 544/4096 = 0.1328125 by an R loop over the patterns.
TEST(Onesample, WilcoxonDropsTheMedianAndUsesMeanRanks) {
  const TarrayD y = onesamplevalues({1.5, 2, 2, -1, 3, 3, 3, 0.5, 4, 2, 6, -2, 1, 1});
  const QString text = onesamplewilcoxon(y, QStringLiteral("1"), onesamplepoint);
  EXPECT_FALSE(text.contains(QStringLiteral("inaccurate")));
  EXPECT_TRUE(text.contains(QStringLiteral("<i>W</i> :</b><ind x=\"120\">58.5<br>")));
  EXPECT_TRUE(text.contains(QStringLiteral("(same median)</b>:<ind x=\"120\">0.12375<br>")));
  EXPECT_TRUE(text.contains(QStringLiteral("(exact)</b>:<ind x=\"120\">0.13281<br><br>")));

  // Thirteen differences left: no exact test; the verdict from the normal p.
  const TarrayD many = onesamplevalues({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 0});
  const QString large = onesamplewilcoxon(many, QStringLiteral("0"), onesamplepoint);
  EXPECT_TRUE(large.endsWith(QStringLiteral("Exact test not executed (N>12)<br><br>Medians are significantly different<br>")));

  // Every value on the median: W 0, z 0, p 1, exact p 1.
  const QString none = onesamplewilcoxon(onesamplevalues({2, 2, 2}), QStringLiteral("2"), onesamplepoint);
  EXPECT_TRUE(none.contains(QStringLiteral("<i>W</i> :</b><ind x=\"120\">0<br>")));
  EXPECT_TRUE(none.contains(QStringLiteral("<i>z :</i></b><ind x=\"120\">0<br>")));
  EXPECT_TRUE(none.endsWith(QStringLiteral("(exact)</b>:<ind x=\"120\">1<br><br>Medians are not significantly different</br>")));
}

// 1..5 and the single case 10: Z = 7/sqrt(2.5), t = Z/sqrt(6/5).
TEST(Onesample, SingleCase) {
  const QString text = singlecasetest(onesamplevalues({1, 2, 3, 4, 5}), QStringLiteral("10"), onesamplepoint);
  EXPECT_TRUE(text.startsWith(QStringLiteral("<b>Sample mean:</b><ind x=\"120\">3<br><br><b>Z:</b><ind x=\"120\">4.4272<br>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<b>t:</b><ind x=\"120\">4.0415<br>")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("Single case is significantly different from sample")));
  EXPECT_TRUE(singlecasetest(onesamplevalues({1, 2, 3, 4, 5}), QStringLiteral("3.5"), onesamplepoint)
                  .endsWith(QStringLiteral("Single case is not significantly different from sample")));
}

// Ten values, seven non-zero, against 0.5. R: binom.test(7, 10)$conf.int
// (0.3475471499, 0.9332604888); prop.test(7, 10, 0.5, correct = FALSE)
// X-squared 1.6 (Z = sqrt 1.6), p 0.2059032107.
TEST(Onesample, BinomialProportion) {
  const TarrayD x = onesamplevalues({1, 0, 2, 0, -1, 3, 0, 5, 1, 1});
  EXPECT_EQ(onesamplebinomial(x, QStringLiteral("0.5"), onesamplepoint),
            "<b>Sample proportion:</b><ind x=\"160\">0.7<br>"
            "<b><i>N</i> </b>:<ind x=\"160\">10<br>"
            "<b>95% conf. (exact):</b><ind x=\"160\">(0.3475 0.9333)<br>"
            "<b>95% conf. (normal):</b><ind x=\"160\">(0.416 0.984)<br><br>"
            "<b>Hypothetical proportion:</b><ind x=\"160\">0.5<br><br>"
            "<b><i>Z</i> </b>:<ind x=\"160\">1.2649<br>"
            "<b><i>p</i> (same)</b>:<ind x=\"160\">0.2059<br><br>");
}

// Messages in place of results: invalid numbers, zero variance, proportions
// outside (0, 1).
TEST(Onesample, Messages) {
  const TarrayD x = onesamplevalues({1, 2, 3});
  const TarrayD constant = onesamplevalues({4, 4, 4});
  const QString zero = QStringLiteral("Zero variance in data, can not compute<br>");
  EXPECT_EQ(onesamplettest(x, QStringLiteral("abc"), onesamplepoint), "Invalid value for mean<br>");
  EXPECT_EQ(onesamplewilcoxon(x, QStringLiteral("abc"), onesamplepoint), "Invalid value for median<br>");
  EXPECT_EQ(singlecasetest(x, QString(), onesamplepoint), "Invalid value for mean<br>");
  EXPECT_EQ(onesamplettest(constant, QStringLiteral("0"), onesamplepoint), zero);
  EXPECT_EQ(singlecasetest(constant, QStringLiteral("0"), onesamplepoint), zero);
  for (const char* p : {"abc", "0", "1", "-0.5", "1.5"})
    EXPECT_EQ(onesamplebinomial(x, QString::fromLatin1(p), onesamplepoint), "Invalid value for proportion<br>") << p;
}

}  // namespace
}  // namespace vemra
