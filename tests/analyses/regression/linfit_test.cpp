#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <analyses/regression/linfit.h>
#include <analyses/regression/linfittexts.h>
#include <analyses/regression/slopecompare.h>
#include <numerics/random.h>

#include "../../support/scripteddialogs.h"
#include "regressiontesting.h"

namespace vemra {
namespace {

const std::vector<double> linfitx = {1.2, 2.3, 3.1, 4.8, 5.0, 6.7, 7.1, 8.4, 9.9, 10.5};
const std::vector<double> linfity = {2.1, 3.9, 5.2, 8.8, 8.1, 12.9, 12.2, 16.5, 18.4, 20.9};

Tlinfit fitlinfit(const std::vector<double>& x, const std::vector<double>& y, Tlinfitmethod method, bool zero,
                  bool loglog = false) {
  const test::Tpairs d = test::pairs(x, y);
  seedrandom(1);
  return oneregress(d.x, d.y, d.n, {method, zero, loglog});
}

// R: summary(lm(y ~ x)), lm(y ~ 0 + x), cor.test(x, y), anova(lm(y ~ x));
// RMA b = sign(r) sd(y)/sd(x) and MA b from eigen(cov(cbind(x, y))), their
// standard errors by hand (|b| sqrt((1 - r^2)/(n - 2)) and the formula of
// the fit, on var(y - b x) and var(b y + x)).
TEST(LinFit, LinesAndTheirTestsAgreeWithR) {
  struct Tcase {
    Tlinfitmethod method;
    bool zero;
    double a, b, siga, sigb;
  };
  const Tcase cases[] = {
      {Tlinfitmethod::ols, false, -0.881073008849562, 1.996792035398230, 0.4948758530714369, 0.0747328361982196},
      {Tlinfitmethod::ols, true, 0.0, 1.87824401368301, 0.0, 0.0378017791467619},
      {Tlinfitmethod::rma, false, -0.946897954757713, 2.00794880589114, 0.489302889509588, 0.074732836198219},
      {Tlinfitmethod::ma, false, -0.986807859672524, 2.01471319655466, 0.492716093793893, 0.0753366477948967},
  };
  for (const Tcase& c : cases) {
    test::TdialogScope scope;
    const Tlinfit f = fitlinfit(linfitx, linfity, c.method, c.zero);
    ASSERT_TRUE(f.fitted);
    EXPECT_NEAR(f.a, c.a, 1e-10) << static_cast<int>(c.method);
    EXPECT_NEAR(f.b, c.b, 1e-10);
    EXPECT_NEAR(f.siga, c.siga, 1e-10);
    EXPECT_NEAR(f.sigb, c.sigb, 1e-10);
    // The correlation is the centred one, also through the origin.
    EXPECT_NEAR(f.r, 0.994443697737624, 1e-12);
    EXPECT_NEAR(f.t, 26.7190720569202, 1e-9);
    EXPECT_NEAR(f.p, 4.14212186024736e-09, 1e-14);
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  }
  const Tlinfit ols = fitlinfit(linfitx, linfity, Tlinfitmethod::ols, false);
  EXPECT_NEAR(ols.at, 26.71907205692000, 1e-9);
  EXPECT_NEAR(ols.ap, 4.14212186024767e-09, 1e-14);
  EXPECT_NEAR(ols.sums.anova.regss, 360.4409303097, 1e-9);
  EXPECT_NEAR(ols.sums.anova.resss, 4.0390696903, 1e-9);
  EXPECT_NEAR(ols.sums.s2, 0.5048837113, 1e-9);
  const Tlinfit zero = fitlinfit(linfitx, linfity, Tlinfitmethod::ols, true);
  EXPECT_NEAR(zero.at, 49.6866564505047, 1e-9);
  EXPECT_NEAR(zero.ap, 2.71798834079894e-12, 1e-16);
  // Through the origin the variances and covariance are sums about 0 over n - 1.
  double sxx = 0, syy = 0, sxy = 0;
  for (std::size_t i = 0; i < linfitx.size(); ++i) {
    sxx += linfitx[i] * linfitx[i];
    syy += linfity[i] * linfity[i];
    sxy += linfitx[i] * linfity[i];
  }
  EXPECT_NEAR(zero.sums.s2x, sxx / 9, 1e-12);
  EXPECT_NEAR(zero.sums.s2y, syy / 9, 1e-12);
  EXPECT_NEAR(zero.sums.sxy, sxy / 9, 1e-12);
  EXPECT_NEAR(zero.sums.sumxy, sxy, 1e-12);
}

TEST(LinFit, SignsLogsRobustFitsAndShortSeries) {
  test::TdialogScope scope;
  // RMA through the origin takes its sign from the centred r (negative here)
  // although sum x y is positive.
  const Tlinfit rma = fitlinfit({1, 2, 3, 4}, {4.5, 4, 3.2, 3}, Tlinfitmethod::rma, true);
  EXPECT_LT(rma.b, 0.0);
  EXPECT_NEAR(rma.b, -std::sqrt((4.5 * 4.5 + 16 + 3.2 * 3.2 + 9) / 30.0), 1e-12);
  // Log-log fits the logarithms.
  const Tlinfit lg = fitlinfit({1, 10, 100, 1000}, {2, 30, 200, 5000}, Tlinfitmethod::ols, false, true);
  const Tlinfit direct =
      fitlinfit({0, 1, 2, 3}, {std::log10(2), std::log10(30), std::log10(200), std::log10(5000)}, Tlinfitmethod::ols,
                false);
  EXPECT_NEAR(lg.b, direct.b, 1e-12);
  EXPECT_NEAR(lg.maxx, 3.0, 1e-15);
  EXPECT_NEAR(lg.yout[4], std::log10(5000), 1e-15);
  // Robust fits carry no standard errors and no slope test.
  const Tlinfit lts = fitlinfit(linfitx, linfity, Tlinfitmethod::robust, false);
  ASSERT_TRUE(lts.fitted);
  EXPECT_EQ(lts.sigb, 0.0);
  EXPECT_EQ(lts.at, 0.0);
  EXPECT_EQ(lts.ap, 0.0);
  // A perfect correlation has a finite t.
  const Tlinfit perfect = fitlinfit({1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}, Tlinfitmethod::ma, false);
  EXPECT_TRUE(std::isfinite(perfect.t));
  EXPECT_GE(perfect.ppermut, 0.0001);
  // Points exactly on a line (up to the rounding of their decimals) leave
  // no residual: error 0, the diagnostics undefined, the ANOVA F not finite
  // and written N/A rather than 2.4E27.
  const Tlinfit online = fitlinfit({15.3, 14.9, 16.1, 15.0}, {14.3, 13.9, 15.1, 14.0}, Tlinfitmethod::ols, false);
  ASSERT_TRUE(online.fitted);
  EXPECT_EQ(online.sums.s2, 0.0);
  EXPECT_EQ(online.sigb, 0.0);
  EXPECT_EQ(online.resid.see, 0.0);
  EXPECT_EQ(online.sums.anova.resss, 0.0);
  EXPECT_EQ(online.resid.durbin, missingvalue);
  EXPECT_EQ(online.resid.breusch, missingvalue);
  EXPECT_TRUE(linfitanovatext(online, {}, "x-y", '.').contains("<ind x=\"340\">N/A<ind x=\"430\">"));
  // Two points are fitted; what divides by n - 2 is not finite, silently.
  const Tlinfit two = fitlinfit({1, 2}, {1, 3}, Tlinfitmethod::ols, false);
  EXPECT_TRUE(two.fitted);
  EXPECT_DOUBLE_EQ(two.b, 2.0);
  EXPECT_FALSE(std::isfinite(two.sums.s2));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// Without residual degrees of freedom (two points; three for Prais-Winsten,
// which spends one on rho) the t tests of the slope and of r are not
// available, as the standard errors are not: "N/A", never t 0 with p 0 or 1.
TEST(LinFit, NoDegreesOfFreedomLeaveTAndPNotAvailable) {
  for (const Tlinfitmethod method : {Tlinfitmethod::ols, Tlinfitmethod::rma, Tlinfitmethod::ma}) {
    const Tlinfit two = fitlinfit({1, 2}, {1, 3}, method, false);
    ASSERT_TRUE(two.fitted) << static_cast<int>(method);
    for (const double v : {two.at, two.ap, two.t, two.p}) EXPECT_TRUE(std::isnan(v)) << static_cast<int>(method);
    const QString text = linfitstatstext(two, {method, false, false}, "x-y", '.');
    EXPECT_TRUE(text.contains("<b><i>t</i>:</b><ind x=\"100\">N/A<ind x=\"200\"><b><i>p</i> (slope):</b><ind "
                              "x=\"300\">N/A<br>")) << text.toStdString();
    EXPECT_TRUE(text.contains("<b><i>t</i>:</b><ind x=\"100\">N/A<br><b><i>p</i> (uncorr.):</b><ind "
                              "x=\"100\">N/A<br>")) << text.toStdString();
  }
  // Through the origin the slope keeps one degree of freedom, r none.
  const Tlinfit origin = fitlinfit({1, 2}, {1, 3}, Tlinfitmethod::ols, true);
  EXPECT_TRUE(std::isfinite(origin.at) && std::isfinite(origin.ap));
  EXPECT_TRUE(std::isnan(origin.t) && std::isnan(origin.p));
  const Tlinfit prais = fitlinfit({1, 2, 3}, {1, 3, 2}, Tlinfitmethod::prais, false);
  ASSERT_TRUE(prais.fitted);
  EXPECT_TRUE(std::isnan(prais.at) && std::isnan(prais.ap));
}

// Twenty points on a falling line, in halves and quarters and in the same
// times 1.4, decimals that no binary fraction holds: r is exactly -1 in
// both, and t and p are those of r = -1 under the guard against dividing by
// 1 - r^2 = 0, not of the rounding that left r a few eps short.
TEST(LinFit, PointsOnALineHaveACorrelationOfOne) {
  std::vector<double> x, y;
  for (int i = 0; i < 20; ++i) {
    x.push_back(std::vector<double>{1.5, 2.5, 3}[i % 3]);
    y.push_back(std::vector<double>{3.5, 2, 1.25}[i % 3]);
  }
  const Tlinfit halves = fitlinfit(x, y, Tlinfitmethod::ols, false);
  for (double& v : x) v = std::nearbyint(v * 14) / 10;
  for (double& v : y) v = std::nearbyint(v * 140) / 100;
  const Tlinfit decimals = fitlinfit(x, y, Tlinfitmethod::ols, false);
  EXPECT_EQ(halves.r, -1.0);
  EXPECT_EQ(decimals.r, -1.0);
  EXPECT_EQ(decimals.t, halves.t);
  EXPECT_EQ(decimals.p, halves.p);
}

// y = x and y = 1.4 x in tenths: the intercept is 0 by every method, and
// so are the limits of its bootstrap interval, as for y = x in whole
// numbers (they were near 1E-15).
TEST(LinFit, TheInterceptOfYProportionalToXIsZero) {
  const std::vector<double> tenths = {0.5, 1.2, 0.2, 0.9, 1.6, 0.6, 1.3, 0.3, 1.0, 0.0,
                                      0.7, 1.4, 0.4, 1.1, 0.1, 0.8, 1.5, 0.5, 1.2, 0.2};
  const std::vector<double> times14 = {0.7, 1.68, 0.28, 1.26, 2.24, 0.84, 1.82, 0.42, 1.4, 0.0,
                                       0.98, 1.96, 0.56, 1.54, 0.14, 1.12, 2.1, 0.7, 1.68, 0.28};
  for (const Tlinfitmethod method : {Tlinfitmethod::ols, Tlinfitmethod::rma, Tlinfitmethod::ma, Tlinfitmethod::robust})
    for (const std::vector<double>& y : {tenths, times14}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(method) << ' ' << y[1]);
      const Tlinfit f = fitlinfit(tenths, y, method, false);
      ASSERT_TRUE(f.fitted);
      EXPECT_EQ(f.a, 0.0);
      EXPECT_EQ(f.boot.alo, 0.0);
      EXPECT_EQ(f.boot.ahi, 0.0);
    }
}

// The texts of a refused pair, in the order they are shown: the fitting
// routine's own in place of "Error in regression"; the fit shows none itself.
TEST(LinFit, RefusedPairsGiveTheirTexts) {
  struct Tcase {
    std::vector<double> x, y;
    Tlinfitmethod method;
    bool loglog;
    QStringList texts;
  };
  const Tcase cases[] = {
      {{1, 2, 3}, {1, 0, 2}, Tlinfitmethod::ols, true, {"Cannot logplot zero or negative values"}},
      {{2, 2, 2}, {1, 5, 2}, Tlinfitmethod::rma, false, {"Zero variance on X"}},
      {{1, 2, 3}, {4, 4, 4}, Tlinfitmethod::ma, false, {"Zero variance on Y"}},
      // Values equal within rounding (0.1 + 0.2 is 0.30000000000000004).
      {{0.3, 0.1 + 0.2, 0.3}, {1, 5, 2}, Tlinfitmethod::ols, false, {"Zero variance on X"}},
      {{1, 2, 3}, {0.3, 0.1 + 0.2, 0.3}, Tlinfitmethod::rma, false, {"Zero variance on Y"}},
      {{1, 2, 3}, {1, 3, 2}, Tlinfitmethod::robust, false, {"The number of rows must be at least 5"}},
      {{1, 2}, {1, 3}, Tlinfitmethod::robust, false, {"The number of rows must be at least 5"}},
      // A slope near 1E440 is no number.
      {{1e-300, 2e-300, 3e-300}, {1e140, 3e140, 2e140}, Tlinfitmethod::ols, false, {"Error in regression"}},
  };
  for (const Tcase& c : cases) {
    test::TdialogScope scope;
    const Tlinfit f = fitlinfit(c.x, c.y, c.method, false, c.loglog);
    EXPECT_FALSE(f.fitted);
    EXPECT_EQ(f.warnings + QStringList{f.refusal}, c.texts);
    EXPECT_TRUE(scope.dialogs.shown().empty());
  }
  // The transformed fit's Z'Z of x near 1E-17 (sum x^2 near 1E-33 beside n)
  // is no singular matrix: the slope of x = 1..6, in x's unit.
  const std::vector<double> y = {2, 1, 4, 3, 6, 5};
  const Tlinfit small = fitlinfit({1e-17, 2e-17, 3e-17, 4e-17, 5e-17, 6e-17}, y, Tlinfitmethod::prais, false);
  const Tlinfit own = fitlinfit({1, 2, 3, 4, 5, 6}, y, Tlinfitmethod::prais, false);
  ASSERT_TRUE(small.fitted && own.fitted);
  EXPECT_NEAR(small.b * 1e-17, own.b, 1e-9 * std::fabs(own.b));
  EXPECT_NEAR(small.a, own.a, 1e-9 * std::fabs(own.a));
}

// R: predict(lm(y ~ x), new, interval = "confidence") for the regression
// band, interval = "prediction" for the prediction rows and forecast band,
// and predict(lm(y ~ 0 + x), ...); the intervals of new observations about
// x far from 0 (101..110) are as wide as R's.
TEST(LinFit, IntervalsAgreeWithRPredict) {
  // The quantile of t is good to about 1e-5 relative (tquantile), hence 5e-5.
  test::TdialogScope scope;
  const Tlinfit f = fitlinfit(linfitx, linfity, Tlinfitmethod::ols, false);
  const double t = linfitquantile(f, false);
  struct Tcase {
    double X, lo, hi;
  };
  for (const Tcase& c : {Tcase{0, -2.02225877244498, 0.260112754745861}, Tcase{12, 21.90843194713571, 24.252430884722688}}) {
    const Tlinfitinterval i = lineinterval(f, c.X, false, t);
    EXPECT_NEAR(i.lo, c.lo, 5e-5);
    EXPECT_NEAR(i.hi, c.hi, 5e-5);
  }
  for (const Tcase& c : {Tcase{0, -2.87784599917555, 1.11569998147642}, Tcase{5, 7.37739204186977, 10.82838229441341}}) {
    const Tlinfitinterval i = predictioninterval(f, c.X, false, t);
    EXPECT_NEAR(i.lo, c.lo, 5e-5);
    EXPECT_NEAR(i.hi, c.hi, 5e-5);
  }
  const Tlinfit z = fitlinfit(linfitx, linfity, Tlinfitmethod::ols, true);
  const Tlinfitinterval iz = predictioninterval(z, 12, true, linfitquantile(z, true));
  EXPECT_NEAR(iz.lo, 20.47505511720785, 5e-5);
  EXPECT_NEAR(iz.hi, 24.6028012111844, 5e-5);
  std::vector<double> x2, y2 = {3.1, 3.9, 5.2, 5.8, 7.1, 7.4, 8.9, 9.2, 10.8, 11.1};
  for (int i = 101; i <= 110; ++i) x2.push_back(i);
  const Tlinfit far = fitlinfit(x2, y2, Tlinfitmethod::ols, false);
  const Tlinfitinterval ifar = predictioninterval(far, 111, false, linfitquantile(far, false));
  EXPECT_NEAR(ifar.lo, 11.44813931701693, 5e-5);
  EXPECT_NEAR(ifar.hi, 13.0451940163164, 5e-5);
}

// The exact permutation p of n = 7 over all 5040 orders of y; the 9999
// shuffles land within four binomial standard errors of it.
TEST(LinFit, PermutationPAgreesWithTheExactP) {
  test::TdialogScope scope;
  const std::vector<double> x = {1, 2, 3, 4, 5, 6, 7}, y = {2.3, 1.9, 3.8, 3.1, 5.2, 3.9, 4.4};
  std::vector<double> perm = y;
  std::sort(perm.begin(), perm.end());
  auto cov = [&x](const std::vector<double>& v) {
    double s = 0;
    for (std::size_t i = 0; i < x.size(); ++i) s += (x[i] - 4.0) * v[i];
    return s;
  };
  const double observed = cov(y);
  int reach = 0, orders = 0;
  do {
    ++orders;
    if (cov(perm) * cov(perm) >= observed * observed - 1e-12) ++reach;
  } while (std::next_permutation(perm.begin(), perm.end()));
  ASSERT_EQ(orders, 5040);
  const double exact = static_cast<double>(reach) / orders;
  const Tlinfit f = fitlinfit(x, y, Tlinfitmethod::ols, false);
  EXPECT_NEAR(f.ppermut, exact, 4 * std::sqrt(exact * (1 - exact) / 9999));
  // The shuffles accumulate and draw n - 1 uniforms each, in stream order.
  const test::Tpairs d = test::pairs(x, y);
  seedrandom(5);
  TarrayD yy = d.y;
  const std::int32_t count = permutationcount(d.x, yy, d.n, 3);
  seedrandom(5);
  TarrayD yz = d.y;
  int manual = 0;
  for (int s = 0; s < 3; ++s) {
    for (int i = 7; i >= 2; --i) std::swap(yz[static_cast<int>(randomuniform() * i) + 1], yz[i]);
    if (std::pow(cov({yz[1], yz[2], yz[3], yz[4], yz[5], yz[6], yz[7]}), 2) >= observed * observed) ++manual;
  }
  EXPECT_EQ(count, manual);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(yy[i], yz[i]);
}

// Against evenly spaced x, y reversed negates the covariance, summed in the
// other order: it reaches the observed square although it rounds 2E-15
// below it. The exact p of increasing y is then 2 of the 24 orders.
TEST(LinFit, APermutationEqualToTheObservedOneReachesIt) {
  const Tlinfit f = fitlinfit({1, 2, 3, 4}, {0.3, 3.8, 5.4, 9.4}, Tlinfitmethod::ols, false);
  const double exact = 2.0 / 24.0;
  EXPECT_NEAR(f.ppermut, exact, 4 * std::sqrt(exact * (1 - exact) / 9999));
}

TEST(LinFitTexts, StatisticsAnovaAndPredictionCells) {
  test::TdialogScope scope;
  const QChar dot = QLatin1Char('.');
  Tlinfit f = fitlinfit(linfitx, linfity, Tlinfitmethod::ols, false);
  // The ANOVA p of least squares with an intercept is the p of the slope.
  const QString anova = linfitanovatext(f, {}, QStringLiteral("x-y"), dot);
  EXPECT_TRUE(anova.contains(QStringLiteral("<ind x=\"340\">713.91<ind x=\"430\">4.1421E-09<br>"))) << anova.toStdString();
  EXPECT_TRUE(anova.contains(QStringLiteral("<b>Residual</b><ind x=\"90\">4.0391<ind x=\"180\">8<ind x=\"250\">0.50488<br>")));
  // Too few bootstrap replicates leave the intervals "N/A".
  f.boot = Tregbootstrap{};
  EXPECT_TRUE(linfitstatstext(f, {}, QStringLiteral("x-y"), dot)
                  .contains(QStringLiteral("<b>Slope <i>a</i>:</b><ind x=\"100\">(N/A, N/A)<br>")));
  // Robust fits show no standard errors; Prais-Winsten shows rho and no bootstrap.
  const QString robust = linfitstatstext(f, {Tlinfitmethod::robust}, QStringLiteral("x-y"), dot);
  EXPECT_FALSE(robust.contains(QStringLiteral("Std. error")));
  const QString prais = linfitstatstext(f, {Tlinfitmethod::prais}, QStringLiteral("x-y"), dot);
  EXPECT_TRUE(prais.contains(QStringLiteral("<b><i>rho</i>:</b>")));
  EXPECT_FALSE(prais.contains(QStringLiteral("bootstrapped")));
  f.fitted = false;
  EXPECT_EQ(linfitstatstext(f, {}, QStringLiteral("x-y"), dot), QString());

  // A p far below the double's resolution of 1 keeps its digits. R, trees:
  // anova(lm(Volume ~ Girth, trees)) F 419.36, p 8.64433421177022e-19;
  // anova(lm(Volume ~ 0 + Girth, trees)) F 373.12, p 1.78130039720415e-18.
  const std::vector<double> girth = {8.3,  8.6,  8.8,  10.5, 10.7, 10.8, 11.0, 11.0, 11.1, 11.2, 11.3,
                                     11.4, 11.4, 11.7, 12.0, 12.9, 12.9, 13.3, 13.7, 13.8, 14.0, 14.2,
                                     14.5, 16.0, 16.3, 17.3, 17.5, 17.9, 18.0, 18.0, 20.6};
  const std::vector<double> volume = {10.3, 10.3, 10.2, 16.4, 18.8, 19.7, 15.6, 18.2, 22.6, 19.9, 24.2,
                                      21.0, 21.4, 21.3, 19.1, 22.2, 33.8, 27.4, 25.7, 24.9, 34.5, 31.7,
                                      36.3, 38.3, 42.6, 55.4, 55.7, 58.3, 51.5, 51.0, 77.0};
  for (const auto& [zero, fp] : {std::pair{false, QStringLiteral("419.36<ind x=\"430\">8.6443E-19")},
                                 std::pair{true, QStringLiteral("373.12<ind x=\"430\">1.7813E-18")}}) {
    const Tlinfit trees = fitlinfit(girth, volume, Tlinfitmethod::ols, zero);
    const QString text = linfitanovatext(trees, {Tlinfitmethod::ols, zero}, QStringLiteral("Girth-Volume"), dot);
    EXPECT_TRUE(text.contains(QStringLiteral("<ind x=\"340\">") + fp + QStringLiteral("<br>"))) << text.toStdString();
  }

  struct Tcase {
    Tlinfitforecast m;
    bool loglog;
    QStringList cells;
  };
  const Tcase cases[] = {
      {{2.5, 1, true, 1.0 / 3.0, 0.25, 0.5}, false, {"2.5", "0.333333333333333", "0.25", "0.5"}},
      {{100, 1, true, 1, 0.5, 1.5}, true, {"2", "1", "0.5", "1.5", "100", "10", "3.16228", "31.6228"}},
      {{-1, 1, false}, true, {"", "", "", "", "-1", "", "", ""}},
  };
  for (const Tcase& c : cases) EXPECT_EQ(linfitpredictioncells(c.m, c.loglog, dot), c.cells);
}

std::vector<const Tlinfit*> linfitpointers(const std::vector<Tlinfit>& fits) {
  std::vector<const Tlinfit*> p;
  for (const Tlinfit& f : fits) p.push_back(&f);
  return p;
}

// R: anova(lm(Y ~ X + g), lm(Y ~ X * g)) for two groups.
TEST(LinFitCompare, OrdinaryLeastSquaresFTestAgreesWithR) {
  test::TdialogScope scope;
  std::vector<Tlinfit> fits = {
      fitlinfit({1, 2, 3, 4, 5, 6, 7, 8}, {1.1, 2.3, 2.8, 4.2, 5.1, 5.8, 7.3, 7.9}, Tlinfitmethod::ols, false),
      fitlinfit({1, 2, 3, 4, 5, 6, 7}, {2.0, 3.9, 6.2, 7.8, 10.1, 12.2, 13.8}, Tlinfitmethod::ols, false)};
  const Tslopesftest t = slopesftest(linfitpointers(fits));
  EXPECT_NEAR(t.f, 408.8553, 1e-4);
  EXPECT_EQ(t.df2, 11);
  EXPECT_NEAR(t.p, 4.7519e-10, 1e-13);
  // Identical pairs share their slope exactly.
  fits[1] = fits[0];
  const Tslopesftest same = slopesftest(linfitpointers(fits));
  EXPECT_EQ(same.f, 0.0);
  EXPECT_NEAR(same.p, 1.0, 1e-12);
  const Tslopecomparison twins = compareslopes(linfitpointers(fits), Tlinfitmethod::ols, false);
  EXPECT_EQ(compareslopestext(twins, QLatin1Char('.')).left(23), QStringLiteral("<b><i>F</i></sup>:</b> "));
  // The same lines near 1e140: the same F (the squared products overflowed).
  std::vector<Tlinfit> huge = {
      fitlinfit({1e140, 2e140, 3e140, 4e140, 5e140, 6e140, 7e140, 8e140},
                {1.1e140, 2.3e140, 2.8e140, 4.2e140, 5.1e140, 5.8e140, 7.3e140, 7.9e140}, Tlinfitmethod::ols, false),
      fitlinfit({1e140, 2e140, 3e140, 4e140, 5e140, 6e140, 7e140},
                {2.0e140, 3.9e140, 6.2e140, 7.8e140, 10.1e140, 12.2e140, 13.8e140}, Tlinfitmethod::ols, false)};
  EXPECT_NEAR(slopesftest(linfitpointers(huge)).f, 408.8553, 1e-4);
  // Two pairs of two points: no degrees of freedom, no test and no message
  // (the incomplete beta function was called with 0 df: "Error in betacf").
  const std::vector<Tlinfit> pairs = {fitlinfit({1, 2}, {3, 5}, Tlinfitmethod::ols, false),
                                      fitlinfit({2, 4}, {7, 1}, Tlinfitmethod::ols, false)};
  EXPECT_EQ(compareslopestext(compareslopes(linfitpointers(pairs), Tlinfitmethod::ols, false), QLatin1Char('.')),
            "<b><i>F</i></sup>:</b> N/A<br><b>p(same slope):</b> N/A<br>");
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// The lines, their standard errors and the comparison of slopes in another
// unit: sum xy^2 / (sum x^2 sum y^2) (RMA through the origin) and the
// product of two variances (common slope) overflowed for data near 1E80, and
// so did the squares under the major axis's root.
TEST(LinFit, ReducedAndMajorAxesInAnyUnit) {
  const auto times = [](std::vector<double> v, double f) {
    for (double& e : v) e *= f;
    return v;
  };
  const std::vector<double> xb = {1, 2, 3, 4, 5, 6, 7}, yb = {2.0, 3.9, 6.2, 7.8, 10.1, 12.2, 13.8};
  for (const auto& [method, zero] : {std::pair{Tlinfitmethod::rma, true}, std::pair{Tlinfitmethod::ma, false}}) {
    test::TdialogScope scope;
    const Tlinfit unit = fitlinfit(linfitx, linfity, method, zero);
    const std::vector<Tlinfit> units = {fitlinfit(linfitx, linfity, method, false), fitlinfit(xb, yb, method, false)};
    const Tcommonslope common = commonslope(linfitpointers(units), method);
    for (double f : {1e80, 1e100}) {
      const Tlinfit scaled = fitlinfit(times(linfitx, f), times(linfity, f), method, zero);
      EXPECT_NEAR(scaled.b, unit.b, 1e-12) << f;
      EXPECT_NEAR(scaled.sigb, unit.sigb, 1e-12) << f;
      const std::vector<Tlinfit> fits = {fitlinfit(times(linfitx, f), times(linfity, f), method, false),
                                         fitlinfit(times(xb, f), times(yb, f), method, false)};
      const Tcommonslope c = commonslope(linfitpointers(fits), method);
      EXPECT_NEAR(c.slope, common.slope, 1e-10) << f;
      EXPECT_NEAR(c.chi2, common.chi2, 1e-8 * common.chi2) << f;
    }
  }
}

// The whole fit in another unit: the same tests, diagnostics and texts, the
// line, its errors, range and intervals in the new unit, and no message. Near
// 1E-150 the Durbin-Watson matrix's pivot fell below 1E-30 ("Error in
// Gauss"), near 1E-298 the sums of squares underflowed (r, t, p and F not
// numbers) and near 1E100 the range of x began at the missing value (the
// line was not drawn).
TEST(LinFit, TheSameFitInEveryUnit) {
  const auto times = [](std::vector<double> v, double f) {
    for (double& e : v) e *= f;
    return v;
  };
  const std::vector<double> xb = {1, 2, 3, 4, 5, 6, 7}, yb = {2.0, 3.9, 6.2, 7.8, 10.1, 12.2, 13.8};
  // The F and p of the ANOVA text: the sums of squares below 1E-300 show as 0.
  const auto ftest = [](const QString& anova) { return anova.section("<ind x=\"340\">", 2).section("<br>", 0, 0); };
  const auto near = [](double scaled, double own, double unit, double tolerance) {
    EXPECT_NEAR(scaled / unit, own, tolerance * std::max(1.0, std::fabs(own)));
  };
  for (const auto& [method, zero] : {std::pair{Tlinfitmethod::ols, false}, std::pair{Tlinfitmethod::ols, true},
                                     std::pair{Tlinfitmethod::rma, false}, std::pair{Tlinfitmethod::ma, false}}) {
    const Tlinfit own = fitlinfit(linfitx, linfity, method, zero);
    const std::vector<Tlinfit> ownpairs = {own, fitlinfit(xb, yb, method, zero)};
    const double t = linfitquantile(own, zero);
    const QString anova = ftest(linfitanovatext(own, {method, zero}, "x-y", '.'));
    for (double unit : {1e-150, 1e-298, 1e100}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(method) << zero << " " << unit);
      test::TdialogScope scope;
      const Tlinfit f = fitlinfit(times(linfitx, unit), times(linfity, unit), method, zero);
      ASSERT_TRUE(f.fitted);
      EXPECT_TRUE(scope.dialogs.errors().isEmpty());
      for (const auto& [scaled, unscaled] : {std::pair{f.r, own.r}, {f.t, own.t}, {f.p, own.p}, {f.at, own.at},
                                            {f.ap, own.ap}, {f.ppermut, own.ppermut}, {f.b, own.b}, {f.sigb, own.sigb},
                                            {f.resid.durbin, own.resid.durbin}, {f.resid.durbinp, own.resid.durbinp},
                                            {f.resid.breusch, own.resid.breusch}})
        near(scaled, unscaled, 1.0, 1e-9);
      for (const auto& [scaled, unscaled] : {std::pair{f.a, own.a}, {f.siga, own.siga}, {f.minx, own.minx},
                                            {f.maxx, own.maxx}, {f.resid.see, own.resid.see}})
        near(scaled, unscaled, unit, 1e-12);
      EXPECT_EQ(ftest(linfitanovatext(f, {method, zero}, "x-y", '.')), anova);
      for (const double X : {0.0, 5.0, 12.0}) {
        const Tlinfitinterval own1 = lineinterval(own, X, zero, t), own2 = predictioninterval(own, X, zero, t);
        const Tlinfitinterval i1 = lineinterval(f, X * unit, zero, t), i2 = predictioninterval(f, X * unit, zero, t);
        for (const auto& [scaled, unscaled] : {std::pair{i1.lo, own1.lo}, {i1.hi, own1.hi}, {i2.lo, own2.lo},
                                              {i2.hi, own2.hi}})
          near(scaled, unscaled, unit, 1e-12);
      }
      const std::vector<Tlinfit> pairs = {f, fitlinfit(times(xb, unit), times(yb, unit), method, zero)};
      EXPECT_EQ(compareslopestext(compareslopes(linfitpointers(pairs), method, zero), '.'),
                compareslopestext(compareslopes(linfitpointers(ownpairs), method, zero), '.'));
    }
  }
}

TEST(LinFitCompare, CommonSlopeAndTexts) {
  test::TdialogScope scope;
  const std::vector<double> xa = {1, 2, 3, 4, 5, 6, 7, 8}, ya = {1.1, 2.3, 2.8, 4.2, 5.1, 5.8, 7.3, 7.9};
  const std::vector<double> xb = {1, 2, 3, 4, 5, 6, 7}, yb = {2.0, 3.9, 6.2, 7.8, 10.1, 12.2, 13.8};
  auto mirror = [](std::vector<double> v) {
    for (double& e : v) e = -e;
    return v;
  };
  // R: a transcription of the 500 iterations on var() and cov() of each pair,
  // pchisq(chi2, K - 1, lower.tail = FALSE).
  struct Tcommoncase {
    Tlinfitmethod method;
    double initial, slope, chi2, p;
  };
  for (const Tcommoncase& c : {Tcommoncase{Tlinfitmethod::rma, 1.47637950018667, 1.991859275191, 24.4127509366862,
                                           7.7752367457609e-07},
                               Tcommoncase{Tlinfitmethod::ma, 1.51157464031649, 1.99513668645137, 21.9342441914335,
                                           2.82153867918587e-06}}) {
    const Tlinfitmethod m = c.method;
    const std::vector<Tlinfit> up = {fitlinfit(xa, ya, m, false), fitlinfit(xb, yb, m, false)};
    const std::vector<Tlinfit> down = {fitlinfit(xa, mirror(ya), m, false), fitlinfit(xb, mirror(yb), m, false)};
    const Tcommonslope cu = commonslope(linfitpointers(up), m), cd = commonslope(linfitpointers(down), m);
    EXPECT_TRUE(cu.warnings.isEmpty());
    EXPECT_NEAR(cu.initial, c.initial, 1e-12);
    EXPECT_NEAR(cu.slope, c.slope, 1e-10);
    EXPECT_NEAR(cu.chi2, c.chi2, 1e-8);
    EXPECT_NEAR(cu.p, c.p, 1e-6 * c.p);
    // Mirrored data mirror the slope and keep the chi-square.
    EXPECT_NEAR(cd.slope, -cu.slope, 1e-9);
    EXPECT_NEAR(cd.chi2, cu.chi2, 1e-7);
    const QString text = compareslopestext(compareslopes(linfitpointers(up), m, false), QLatin1Char('.'));
    EXPECT_TRUE(text.startsWith(QStringLiteral("<b>Common slope, initial estimate:</b> ")));
    EXPECT_TRUE(text.contains(QStringLiteral("<b>chi<sup>2</sup>:</b> ")));
  }
  // y in another unit, x as it is: the common slope converges, and the
  // reduced major axis's is in y's unit over x's. The last change of the iterations, a rounding residue of the
  // slope, was compared with 1e-4 in the slope's unit: times 2^40 the common
  // slope fell back to its initial estimate ("Iteration did not converge").
  for (const Tlinfitmethod m : {Tlinfitmethod::rma, Tlinfitmethod::ma}) {
    const std::vector<Tlinfit> own = {fitlinfit(xa, ya, m, false), fitlinfit(xb, yb, m, false)};
    const Tcommonslope c = commonslope(linfitpointers(own), m);
    for (const double u : {0x1p-40, 0x1p40, 1e-6, 1e6, 1e12}) {
      std::vector<double> ua = ya, ub = yb;
      for (double& v : ua) v *= u;
      for (double& v : ub) v *= u;
      const std::vector<Tlinfit> scaled = {fitlinfit(xa, ua, m, false), fitlinfit(xb, ub, m, false)};
      const Tcommonslope cs = commonslope(linfitpointers(scaled), m);
      EXPECT_TRUE(cs.warnings.isEmpty()) << static_cast<int>(m) << ' ' << u;
      // The major axis is not that of y in another unit: its slope is only
      // to converge.
      if (m == Tlinfitmethod::rma) {
        EXPECT_NEAR(cs.slope / u, c.slope, 1e-9 * c.slope) << u;
      }
    }
  }
  const std::vector<Tlinfit> one = {fitlinfit(xa, ya, Tlinfitmethod::ols, false)};
  const std::vector<Tlinfit> two = {one[0], one[0]};
  struct Tcase {
    const std::vector<Tlinfit>* fits;
    Tlinfitmethod method;
    bool zero;
    QString text;
  };
  const Tcase cases[] = {
      {&one, Tlinfitmethod::ma, false, "Only one x-y pair given"},
      {&two, Tlinfitmethod::ols, true, "Comparison of slopes not implemented for OLS with zero intercept"},
      {&two, Tlinfitmethod::robust, false, "Comparison of slopes not implemented for robust regression"},
      {&two, Tlinfitmethod::prais, false, "Comparison of slopes not implemented for Prais-Winsten regression"},
  };
  for (const Tcase& c : cases)
    EXPECT_EQ(compareslopestext(compareslopes(linfitpointers(*c.fits), c.method, c.zero), QLatin1Char('.')), c.text);
}

}  // namespace
}  // namespace vemra
