#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/regression/residualstats.h>
#include <numerics/linefit.h>

#include "../../numerics/numericstesting.h"
#include "../../support/scripteddialogs.h"
#include "regressiontesting.h"

namespace vemra {
namespace {

using test::vec1;

const std::vector<double> x20 = {1.2,  2.5,  2.9,  4.1,  5.3,  5.8,  7.0,  8.4,  9.1,  9.9,
                                 11.2, 12.6, 13.1, 14.4, 15.0, 16.7, 17.2, 18.8, 19.5, 20.3};
const std::vector<double> y20 = {3.1,  4.0,  5.2,  5.1,  6.9,  7.7,  7.2,  9.8,  10.9, 10.1,
                                 12.8, 14.9, 14.1, 15.2, 17.9, 18.8, 18.1, 20.9, 22.8, 21.7};

test::Tpairs firstpairs(std::int32_t n) {
  const test::Tpairs all = test::readpairs(QStringLiteral("dw401.txt"));
  std::vector<double> x, y;
  for (std::int32_t i = 1; i <= n; ++i) {
    x.push_back(all.x[i]);
    y.push_back(all.y[i]);
  }
  return test::pairs(x, y);
}

// References (Python): statsmodels OLS for the line, durbin_watson(e),
// het_breuschpagan(e, [1, x], robust=True) for the studentized statistic and
// its p; the exact p from the eigenvalues of M D M (numpy.linalg.eigvalsh,
// the n - 2 largest) by Imhof's integral in scipy.integrate.quad. The p of
// the eigenvalues that an eigen-decomposition reading only the lower triangle
// of M D would give differs: 0.70303 instead of 0.70326 at n = 20.
TEST(ResidualStats, AgreeWithStatsmodelsAndTheExactDistribution) {
  struct Tcase {
    test::Tpairs d;
    bool zero;
    double a, b, see, d_, bp, bpp, p;
  };
  const Tcase cases[] = {
      {test::pairs(x20, y20), false, 1.3074258069174693, 1.0281464365658164, 0.8024070022726839, 2.343302077500462,
       1.0071296455670664, 0.31559147043618274, 0.7032555283013304},
      // through the origin: SEE still over n - 2, M still that of a line with intercept
      {test::pairs(x20, y20), true, 0.0, 1.121729866497986, 1.0400505226423824, 1.4091165628678484,
       4.020926043600652, 0.044939032068967155, 0.04969869290948481},
      {firstpairs(100), false, 3.042508060606063, 0.19301559915991606, 0.28011175567253777, 1.698392285910324,
       0.011226561636445975, 0.9156176829726546, 0.052145887843568106},
      {firstpairs(400), false, 2.9710951691729353, 0.2008132235576472, 0.28238641380507046, 1.9807731186474882,
       1.1612709808491495, 0.2812021060898613, 0.4040939254849901},
      // above 400 points d only
      {firstpairs(401), false, 2.970214973815452, 0.2008394980459299, 0.28216929937924834, 1.9901146970996635,
       1.2742148560275874, 0.25897746249592546, missingvalue},
  };
  for (const Tcase& c : cases) {
    double a = 0.0, b, sa, sb, chi2, q;
    bool err;
    TarrayD nosig;
    linefit(c.d.x, c.d.y, c.d.n, nosig, 0, a, b, sa, sb, chi2, q, c.zero, err);
    ASSERT_NEAR(a, c.a, 1e-10);
    ASSERT_NEAR(b, c.b, 1e-12);
    const Tresidualstats r = residualstats(c.d.x, c.d.y, b, a);
    EXPECT_NEAR(r.see, c.see, 1e-12) << c.d.n;
    EXPECT_NEAR(r.durbin, c.d_, 1e-12) << c.d.n;
    EXPECT_NEAR(r.breusch, c.bp, 1e-10) << c.d.n;
    EXPECT_NEAR(r.breuschp, c.bpp, 1e-6) << c.d.n;  // gammq's tolerance
    if (ismissing(c.p))
      EXPECT_EQ(r.durbinp, missingvalue);
    else
      EXPECT_NEAR(r.durbinp, c.p, 1e-10) << c.d.n;
  }
}

TEST(ResidualStats, UndefinedStatistics) {
  // Residuals +-1 alternating: e^2 has no spread, no Breusch-Pagan test.
  const std::vector<double> x = {1, 2, 3, 4, 5, 6};
  Tresidualstats r = residualstats(vec1(x), vec1({1, -1, 1, -1, 1, -1}), 0, 0);
  EXPECT_EQ(r.breusch, missingvalue);
  EXPECT_EQ(r.breuschp, missingvalue);
  EXPECT_DOUBLE_EQ(r.durbin, 20.0 / 6.0);
  // The same from a fit in any unit: y = 4, 4, 6, 10 on x = 1..4 leaves
  // residuals +-1 times the unit, whose squares differ by rounding alone.
  for (const double unit : {1.0, 1e-6, 0.1, 1e-3, 3.7, 1e6}) {
    const TarrayD ux = vec1({1, 2, 3, 4}), uy = vec1({4 * unit, 4 * unit, 6 * unit, 10 * unit});
    double a, b, sa, sb, chi2, q;
    bool err;
    TarrayD nosig;
    linefit(ux, uy, 4, nosig, 0, a, b, sa, sb, chi2, q, false, err);
    const Tresidualstats s = residualstats(ux, uy, b, a);
    EXPECT_EQ(s.breusch, missingvalue) << unit;
    EXPECT_EQ(s.breuschp, missingvalue) << unit;
  }
  // A perfect fit: SEE 0, d = 0/0 undefined and so its p.
  r = residualstats(vec1(x), vec1({3, 5, 7, 9, 11, 13}), 2, 1);
  EXPECT_EQ(r.see, 0.0);
  EXPECT_EQ(r.durbin, missingvalue);
  EXPECT_EQ(r.durbinp, missingvalue);
  EXPECT_EQ(r.breusch, missingvalue);
  EXPECT_TRUE(r.warnings.isEmpty());
  // x without spread has no residual maker: the inversion's failure is a
  // warning, d is found without its p.
  test::TdialogScope scope;
  r = residualstats(vec1({2, 2, 2, 2}), vec1({1, 3, 2, 4}), 0, 2.5);
  EXPECT_DOUBLE_EQ(r.durbin, (4.0 + 1.0 + 4.0) / 5.0);
  EXPECT_EQ(r.durbinp, missingvalue);
  EXPECT_EQ(r.warnings, QStringList{"Error in Gauss - ill conditioned matrix"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// x in two groups whose residuals have equal sums of squares: e^2 is
// uncorrelated with x and the Breusch-Pagan statistic is 0 in exact
// arithmetic, with halves and in any decimal unit (where it was 4E-31).
TEST(ResidualStats, BreuschPaganOfNoCorrelationIsZero) {
  const std::vector<double> y = {1.5, 8.5, 15.5, 5.5, 12.5, 2.5, 9.5, 16.5, 6.5, 13.5,
                                 3.5, 10.5, 0.5, 7.5, 14.5, 4.5, 11.5, 1.5, 8.5, 15.5};
  for (const double unit : {1.0, 0.1, 0.7, 1.4}) {
    const auto typed = [unit](double v) { return QString::number(v * unit, 'g', 12).toDouble(); };
    TarrayD ux(21), uy(21);
    for (int i = 1; i <= 20; ++i) {
      ux[i] = typed(i % 2 ? 1.5 : 3.25);
      uy[i] = typed(y[i - 1]);
    }
    double a, b, sa, sb, chi2, q;
    bool err;
    linefit(ux, uy, 20, TarrayD(), 0, a, b, sa, sb, chi2, q, false, err);
    const Tresidualstats s = residualstats(ux, uy, b, a);
    EXPECT_EQ(s.breusch, 0.0) << unit;
    EXPECT_EQ(s.breuschp, 1.0) << unit;
  }
}

TEST(ResidualStats, DurbinWatsonProbabilityBounds) {
  const TarrayD up = vec1({0.5, 1.2, 2.0, 3.1, 3.7}), down = vec1({3.7, 3.1, 2.0, 1.2, 0.5});
  for (const double d : {0.3, 0.9, 1.9, 2.5, 3.5}) EXPECT_EQ(durbinwatsonp(up, 5, d), durbinwatsonp(down, 5, d));
  EXPECT_EQ(durbinwatsonp(up, 5, 3.8), 1.0);  // above every value
  EXPECT_EQ(durbinwatsonp(up, 5, 0.5), 0.0);  // at the smallest
  EXPECT_EQ(durbinwatsonp(up, 5, 0.2), 0.0);
  EXPECT_EQ(durbinwatsonp(up, 5, 3.7), 1.0);  // at the largest the others are all below
  // Two values -1 and 2 about d: P(2 z2^2 < z1^2) = 1 - 2 atan(sqrt 2)/pi.
  EXPECT_NEAR(durbinwatsonp(vec1({0.0, 3.0}), 2, 1.0), 1.0 - 2.0 * std::atan(std::sqrt(2.0)) / M_PI, 1e-13);
}

// R: anova(lm(y ~ x)) on the 20 points.
TEST(ResidualStats, AnovaSums) {
  const Tanovasums s = anovastats(vec1(x20), vec1(y20), 1.0281464365658164, 1.3074258069174693);
  EXPECT_NEAR(s.regss, 731.9785740486677, 1e-9);
  EXPECT_NEAR(s.resss, 11.589425951332231, 1e-10);
}

}  // namespace
}  // namespace vemra
