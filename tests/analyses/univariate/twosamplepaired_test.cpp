#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/univariate/twosamplepaired.h>
#include <analyses/univariate/twosamplepairedtexts.h>
#include <numerics/records.h>
#include <numerics/runtimerandom.h>

namespace vemra {
namespace {

Tpairedsamples pairedfixture(const std::vector<double>& a, const std::vector<double>& b) {
  Tpairedsamples s;
  s.name1 = QStringLiteral("before");
  s.name2 = QStringLiteral("after");
  s.n = static_cast<std::int32_t>(a.size());
  s.vec1 = TarrayD(s.n + 1);
  s.vec2 = TarrayD(s.n + 1);
  for (std::int32_t i = 1; i <= s.n; ++i) {
    s.vec1[i] = a[i - 1];
    s.vec2[i] = b[i - 1];
  }
  return s;
}

Tpairedoptions sequentialpaired() {
  Tpairedoptions o;
  o.parallel = false;
  return o;
}

// Pairs are the values of one sheet row: lined up, a row that only one
// column holds (columns starting on different rows) and a missing cell drop
// their rows.
TEST(Twosamplepaired, CompletePairsBySheetRow) {
  auto column = [](const char* name, std::int32_t firstrow, const std::vector<double>& values) {
    auto c = std::make_unique<Tcolumn>();
    c->name = QString::fromLatin1(name);
    c->nall = static_cast<std::int32_t>(values.size());
    c->vec = TarrayD(c->nall + 1);
    c->gridrows = TarrayI(c->nall + 1);
    for (std::int32_t i = 1; i <= c->nall; ++i) {
      c->vec[i] = values[i - 1];
      c->gridrows[i] = firstrow + i - 1;
    }
    return c;
  };
  Tcolumns columns;
  columns.columnlist.push_back(column("a", 3, {1, 2, missingvalue, 4}));
  columns.columnlist.push_back(column("b", 4, {20, 30, 40, 50}));
  columns.numcolumns = 2;
  lineuprows(columns, allcolumns);
  const Tpairedsamples s = completepairs(*columns.columnlist[0], *columns.columnlist[1]);
  ASSERT_EQ(s.n, 2);
  EXPECT_EQ(s.name2, "b");
  EXPECT_EQ((std::vector<double>{s.vec1[1], s.vec2[1], s.vec1[2], s.vec2[2]}), (std::vector<double>{2, 20, 4, 40}));
}

// Within a relative tolerance of a reference value.
void expectclose(double actual, double expected, double relative, const char* what) {
  EXPECT_NEAR(actual, expected, relative * std::fabs(expected)) << what;
}

// Five pairs, differences 1, 2, 1, 2, 3. R: t.test(a, b, paired = TRUE)
// t 4.810702354, p 0.008580918722, interval (0.7611493663, 2.838850634);
// wilcox.test(paired = TRUE, exact = FALSE, correct = FALSE) p 0.04122683334,
// z = qnorm(p/2) -2.04124145229; binom.test(5, 5) p 0.0625. The Bayes factor:
// R's integrate of the same JZS integrand over (0, Inf) gives 7.873613111; the
// window's midpoint rule stops at g = 50000 and so lies a little below.
TEST(Twosamplepaired, FivePairs) {
  const Tpairedsamples s = pairedfixture({10, 12, 14, 16, 18}, {9, 10, 13, 14, 15});
  setruntimeseed(1);
  const Tpairedtests r = pairedtests(s, sequentialpaired());
  EXPECT_EQ(r.name2, "after");
  EXPECT_EQ(r.n, 5);
  EXPECT_EQ((std::vector<double>{r.mean1, r.mean2, r.median1, r.median2}), (std::vector<double>{14, 12.2, 14, 13}));
  const Tpairedttest& t = r.ttest;
  ASSERT_TRUE(t.refusal.isEmpty());
  expectclose(t.meandifference, 1.8, 1e-12, "mean difference");
  expectclose(t.lower, 0.7611493663, 1e-6, "lower");
  expectclose(t.upper, 2.838850634, 1e-6, "upper");
  expectclose(t.t, 4.810702354, 1e-9, "t");
  EXPECT_EQ(t.df, 4);
  expectclose(t.p, 0.008580918722, 1e-6, "p");
  EXPECT_TRUE(t.exact);
  EXPECT_EQ(t.exactp, 2.0 / 32);
  expectclose(t.bayesfactor, 7.873613111, 1e-4, "Bayes factor");
  EXPECT_LT(t.bayesfactor, 7.873613111);
  EXPECT_EQ(r.sign.n0, 5);
  EXPECT_EQ(r.sign.r, 5);
  expectclose(r.sign.p, 0.0625, 1e-9, "sign p");
  const Tpairedwilcoxon& w = r.wilcoxon;
  EXPECT_EQ(w.n0, 5);
  EXPECT_EQ(w.w, 0);
  expectclose(w.z, -2.04124145229, 1e-6, "z");
  expectclose(w.p, 0.04122683334, 1e-6, "Wilcoxon p");
  EXPECT_TRUE(w.exact);
  EXPECT_EQ(w.exactp, 2.0 / 32);
  EXPECT_EQ(w.varghadelaneya, 1);
}

// Fourteen untied pairs. R: t.test(paired = TRUE) t 3.497555101,
// p 0.003932439465, interval (0.5666533564, 2.397632358); wilcox.test(paired
// = TRUE, exact = TRUE) V 94 (W = 105 - 94 = 11), p 0.006713867188, with
// exact = FALSE, correct = FALSE p 0.00918142110309; binom.test(11, 14)
// p 0.05737304688; an R loop over the 2^14 sign patterns counts 110 with |sum|
// at least the observed (p 0.006713867188); integrate of the JZS integrand
// gives 12.29660355.
TEST(Twosamplepaired, FourteenPairsAgainstR) {
  const Tpairedsamples s = pairedfixture({12.5, 10.25, 14, 9.75, 11, 13.5, 10, 12.75, 15.25, 11.5, 9, 13, 14.5, 10.5},
                                         {11, 10.75, 12, 9.5, 12.25, 11.75, 7, 12, 13, 9, 10, 9.75, 11, 7.75});
  const Tpairedttest t = pairedttest(s, sequentialpaired());
  // The t quantile of 13 degrees of freedom comes from the program's series
  // expansion, within about 1e-6 of R's qt: the interval agrees to 1e-5.
  expectclose(t.lower, 0.5666533564, 1e-5, "lower");
  expectclose(t.upper, 2.397632358, 1e-5, "upper");
  expectclose(t.t, 3.497555101, 1e-9, "t");
  expectclose(t.p, 0.003932439465, 1e-6, "p");
  EXPECT_EQ(t.exactp, 110.0 / 16384);
  expectclose(t.bayesfactor, 12.29660355, 1e-3, "Bayes factor");
  const Tpairedsigntest sign = pairedsigntest(s);
  EXPECT_EQ(sign.r, 11);
  expectclose(sign.p, 0.05737304688, 1e-9, "sign p");
  const Tpairedwilcoxon w = pairedwilcoxontest(s, sequentialpaired());
  EXPECT_EQ(w.w, 11);
  expectclose(w.p, 0.00918142110309, 1e-6, "Wilcoxon p");
  EXPECT_EQ(w.exactp, 110.0 / 16384);
  EXPECT_EQ(w.varghadelaneya, 11.0 / 14);
}

// Pairs in another unit: the same t test, its interval in that unit, also
// where the squared differences underflow (near 1E-298).
TEST(Twosamplepaired, TTestInEveryUnit) {
  const std::vector<double> a{12.5, 10.25, 14, 9.75, 11, 13.5, 10}, b{11, 10.75, 12, 9.5, 12.25, 11.75, 7};
  const Tpairedttest own = pairedttest(pairedfixture(a, b), sequentialpaired());
  for (double unit : {1e-150, 1e-298, 1e100}) {
    std::vector<double> au(a), bu(b);
    for (double& v : au) v *= unit;
    for (double& v : bu) v *= unit;
    const Tpairedttest t = pairedttest(pairedfixture(au, bu), sequentialpaired());
    ASSERT_TRUE(t.refusal.isEmpty()) << unit;
    expectclose(t.t, own.t, 1e-12, "t");
    expectclose(t.p, own.p, 1e-12, "p");
    expectclose(t.upper, own.upper * unit, 1e-12, "upper");
  }
}

// The sign test's two-sided p is at most 1 (R's binom.test(1, 2) and
// binom.test(5, 10) give 1), where "2 - 2x" would give 0.5 and 0.754.
TEST(Twosamplepaired, SignTestNeverAboveOne) {
  const Tpairedsigntest one = pairedsigntest(pairedfixture({1, 2, 5}, {2, 1, 5}));
  EXPECT_EQ(one.n0, 2);
  EXPECT_EQ(one.r, 1);
  EXPECT_EQ(one.p, 1);
  EXPECT_EQ(pairedsigntest(pairedfixture({1, 1, 1, 1, 1, 2, 2, 2, 2, 2}, {2, 2, 2, 2, 2, 1, 1, 1, 1, 1})).p, 1);
}

// Pattern sums that tie with the observed one in real numbers differ from it
// in the last bits of floating point. The true count, from the differences
// times 20 in integers by an R loop over the 2^12 patterns, is 1590; the same
// loop comparing floating-point sums finds only 1580.
TEST(Twosamplepaired, ExactPermutationCountsFloatingTies) {
  const std::vector<double> values = {0.1, -0.2, 0.3, 0.4, -0.5, 0.6, 0.7, 0.15, -0.25, 0.35, 0.05, -0.45};
  TarrayD d(13);
  for (std::int32_t i = 1; i <= 12; ++i) d[i] = values[i - 1];
  EXPECT_EQ(exactpairedttest(d, 12, false), 1590.0 / 4096.0);
  EXPECT_EQ(exactpairedttest(d, 12, true), 1590.0 / 4096.0);
}

// Zero variance of the differences refuses the t test, the permutation test
// and the Bayes factor; 23 pairs or differences: no exact tests.
TEST(Twosamplepaired, ZeroVarianceAndNoExactTests) {
  const Tpairedsamples constant = pairedfixture({3, 4, 5, 6}, {2, 3, 4, 5});
  EXPECT_EQ(pairedttest(constant, sequentialpaired()).refusal, "Zero variance in difference - t test aborted");
  // Differences of 0.1 in decimals round to 0.09999999999999964 ..
  // 0.10000000000000053: a spread of rounding, not of the data (it gave t
  // 4E14, p 0). In any unit.
  for (const double unit : {1.0, 1e-6, 1e6}) {
    const auto times = [unit](std::vector<double> v) {
      for (double& x : v) x *= unit;
      return v;
    };
    const Tpairedsamples tenth = pairedfixture(times({1.2, 2.3, 3.1, 4.7}), times({1.1, 2.2, 3.0, 4.6}));
    EXPECT_EQ(pairedttest(tenth, sequentialpaired()).refusal, "Zero variance in difference - t test aborted")
        << unit;
  }
  // Differences that part in the 13th significant digit of values near 1E4
  // are data, not rounding (1E-9 against a rounding of 2E-12): the test runs.
  const Tpairedsamples fine =
      pairedfixture({10000.000000001, 10000.000000002, 10000.000000004, 10000.000000003}, {10000, 10000, 10000, 10000});
  EXPECT_TRUE(pairedttest(fine, sequentialpaired()).refusal.isEmpty());
  std::vector<double> a, b;
  for (int i = 1; i <= 23; ++i) {
    a.push_back(i * 1.5);
    b.push_back(i % 3 == 0 ? i * 1.5 + i : i);
  }
  const Tpairedsamples many = pairedfixture(a, b);
  const Tpairedttest t = pairedttest(many, sequentialpaired());
  EXPECT_TRUE(t.refusal.isEmpty());
  EXPECT_FALSE(t.exact);
  const Tpairedwilcoxon w = pairedwilcoxontest(many, sequentialpaired());
  EXPECT_EQ(w.n0, 23);
  EXPECT_FALSE(w.exact);
}

// A pair equal within rounding, 0.3 beside 0.1 + 0.2, has a difference of
// 0, as a pair 5, 5 has: the sign and Wilcoxon tests leave it out (it was
// counted as the smallest difference, with its sign of rounding).
TEST(Twosamplepaired, APairEqualWithinRoundingHasNoDifference) {
  const Tpairedtests own =
      pairedtests(pairedfixture({10, 12, 14, 16, 18, 5}, {9, 10, 13, 14, 15, 5}), sequentialpaired());
  const Tpairedtests t =
      pairedtests(pairedfixture({10, 12, 14, 16, 18, 0.3}, {9, 10, 13, 14, 15, 0.1 + 0.2}), sequentialpaired());
  EXPECT_EQ(t.sign.n0, 5);
  EXPECT_EQ(t.wilcoxon.n0, 5);
  for (auto [value, reference] : {std::pair{t.sign.r, own.sign.r}, {t.sign.p, own.sign.p}, {t.wilcoxon.w, own.wilcoxon.w},
                                  {t.wilcoxon.p, own.wilcoxon.p}, {t.wilcoxon.exactp, own.wilcoxon.exactp}})
    EXPECT_EQ(value, reference);
}

// Differences equal in exact arithmetic differ by the rounding of the
// values they were taken from (1000.7 - 1000 and 6000.7 - 6000 part in
// their 13th digit): they are tied, as the differences 0.5 of 1000.5 - 1000
// are, and the Wilcoxon test gives the same numbers.
TEST(Twosamplepaired, DifferencesEqualWithinTheRoundingOfTheirValuesAreTied) {
  std::vector<double> before, half, after;
  for (const double v : {1000.0, 2000.0, 3000.0, 4000.0, 5000.0, 6000.0, 3.0, 9.0}) {
    before.push_back(v);
    half.push_back(v + 0.5 * (v > 10 ? 1 : 5));
    after.push_back(v + 0.7 * (v > 10 ? 1 : 5));
  }
  const Tpairedwilcoxon exact = pairedwilcoxontest(pairedfixture(half, before), sequentialpaired());
  const Tpairedwilcoxon twin = pairedwilcoxontest(pairedfixture(after, before), sequentialpaired());
  EXPECT_EQ(twin.w, exact.w);
  EXPECT_EQ(twin.z, exact.z);
  EXPECT_EQ(twin.exactp, exact.exactp);
}

// Every number, as the window shows them in order.
std::vector<double> pairednumbers(const Tpairedtests& r) {
  const Tpairedttest& t = r.ttest;
  const Tpairedwilcoxon& w = r.wilcoxon;
  return {r.mean1, r.mean2, r.median1, r.median2, t.meandifference, t.lower, t.upper, t.t, t.p, t.exactp,
          t.bayesfactor, r.sign.p, w.w, w.z, w.p, w.montecarlop, w.exactp, w.varghadelaneya};
}

// The results are the same on one thread and on all cores from the same
// generator state.
TEST(Twosamplepaired, ParallelEqualsSequential) {
  std::vector<double> a, b;
  for (int i = 1; i <= 22; ++i) {
    a.push_back(std::sin(i) * 10);
    b.push_back(std::cos(i) * 3);
  }
  const Tpairedsamples s = pairedfixture(a, b);
  setruntimeseed(9);
  const std::vector<double> sequential = pairednumbers(pairedtests(s, sequentialpaired()));
  setruntimeseed(9);
  EXPECT_EQ(pairednumbers(pairedtests(s, Tpairedoptions{})), sequential);
}

// Monte Carlo: near the exact p of the five pairs (2/32), and never below
// 1/100000 where no round reaches W (22 positive differences: exact 2/2^22).
TEST(Twosamplepaired, MonteCarloP) {
  setruntimeseed(3);
  const Tpairedsamples five = pairedfixture({10, 12, 14, 16, 18}, {9, 10, 13, 14, 15});
  EXPECT_NEAR(pairedwilcoxontest(five, sequentialpaired()).montecarlop, 0.0625, 0.005);
  std::vector<double> a, b;
  for (int i = 1; i <= 22; ++i) {
    a.push_back(i);
    b.push_back(0);
  }
  EXPECT_EQ(pairedwilcoxontest(pairedfixture(a, b), sequentialpaired()).montecarlop, 1.0 / 100000);
}

// The whole text of the five pairs; a refused t test as its line between the
// header and the sign test.
TEST(Twosamplepairedtexts, FivePairs) {
  const QChar point = QLatin1Char('.');
  setruntimeseed(5);
  EXPECT_EQ(pairedtext(pairedtests(pairedfixture({10, 12, 14, 16, 18}, {9, 10, 13, 14, 15}), sequentialpaired()), point),
            "<i><b>before</b></i><ind x=\"200\"><i><b>after</b></i><br>"
            "<b>N:</b><ind x=\"110\">5<br>"
            "<b>Mean:</b><ind x=\"110\">14<ind x=\"200\"><b>Mean:</b><ind x=\"320\">12.2<br>"
            "<b>Median:</b><ind x=\"110\">14<ind x=\"200\"><b>Median:</b><ind x=\"320\">13<br><br>"
            "<b><font color=\"gcBrown\">t test</font></b><br>"
            "<b>Mean difference:</b><ind x=\"110\">1.8<ind x=\"200\"><b>95% conf.:</b><ind x=\"320\">(0.76115 2.8389)<br>"
            "<i><b>t :</b></i><ind x=\"110\">4.8107<ind x=\"200\"><b><i>p</i> (same mean):</b><ind x=\"320\">0.0085809<br>"
            "<b>Exact permutation:</b><ind x=\"200\"><b><i>p</i> (same mean):</b><ind x=\"320\">0.0625<br><br>"
            "<b>Bayes factor:</b><ind x=\"110\">7.873<br>Substantial evidence for unequal means<br><br>"
            "<b><font color=\"gcBrown\">Sign test</font></b><br><i><b>r :</b></i><ind x=\"110\">5"
            "<ind x=\"200\"><b><i>p</i> (same median):</b><ind x=\"320\">0.0625<br><br>"
            "<b><font color=\"gcBrown\">Wilcoxon test for stochastic equality</font> (normal approximation "
            "inaccurate) :</b><br><b><i>W :</i></b><ind x=\"110\">0<br>"
            "<b>Normal appr. <i>z :</i></b><ind x=\"110\">-2.0412<ind x=\"200\"><b><i>p</i> (equal):</b>"
            "<ind x=\"320\">0.041227<br>"
            "<b>Monte Carlo (n=99999):</b><ind x=\"200\"><b><i>p</i> (equal):</b><ind x=\"320\">0.06244<br>"
            "<b>Exact:</b><ind x=\"200\"><b><i>p</i> (equal):</b><ind x=\"320\">0.0625<br><br>"
            "<b>Vargha-Delaney <i>A</i> effect size:</b><ind x=\"320\">1 (large)<br>");
  const QString refused = pairedtext(pairedtests(pairedfixture({3, 4, 5, 6}, {2, 3, 4, 5}), sequentialpaired()), point);
  EXPECT_TRUE(refused.contains(QStringLiteral("<br><br>Zero variance in difference - t test aborted<br><br><b><font "
                                              "color=\"gcBrown\">Sign test")));
}

}  // namespace
}  // namespace vemra
