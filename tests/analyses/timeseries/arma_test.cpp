/*
 * Checks the ARMA likelihood code from its parts up to the full fit: coefficients from partial
 * autocorrelations, autocovariances, the exact likelihood, then the simplex search for its
 * maximum. Arrays are 1-based, so one for k values is made with k + 1 elements. Two sign
 * conventions meet here: wilson and lkhood take AR coefficients as R does and MA coefficients
 * negated, while partar, myarmalk and dtarma use the window's signs, the opposite of both. An ier
 * above 0 means failure; zero or a negative value comes with usable results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include <analyses/timeseries/arma.h>
#include <numerics/descriptive.h>

#include "armaseries.h"

namespace vemra {
namespace {

// Element 0 stays unused: armavec({0.5, -0.2}) has three elements, with the values at 1 and 2.
TarrayD armavec(std::initializer_list<double> v) {
  TarrayD a(static_cast<std::ptrdiff_t>(v.size()) + 1);
  int i = 1;
  for (double x : v) a[i++] = x;
  return a;
}

// The R reference fits subtract the mean and estimate none, so the series must be centred the same
// way for the log likelihoods to match.
TarrayD centredarmaseries() {
  TarrayD y = test::armaseries();
  const double m = vecmean(y);
  for (int i = 1; i <= 80; ++i) y[i] -= m;
  return y;
}

TEST(ArmaLikelihood, PartarTurnsPartialAutocorrelationsIntoWindowCoefficients) {
  TarrayD one = armavec({0.5});
  partar(one, 1);
  EXPECT_EQ(one[1], -0.5);
  // The recursion for order 2 gives 0.5 - 0.5 * 0.5 = 0.25 at lag 1 and 0.5 at lag 2; both come
  // back negated.
  TarrayD two = armavec({0.5, 0.5});
  partar(two, 2);
  EXPECT_EQ(two[1], -0.25);
  EXPECT_EQ(two[2], -0.5);
}

TEST(ArmaLikelihood, WilsonGivesTextbookAutocovariances) {
  // AR(1): g(0) = 1 / (1 - a^2), g(1) = a g(0); MA(1): g(0) = 1 + b^2, g(1) = -b.
  TarrayD acf(4), cvli(4), alph(4);
  std::int32_t ier = 0;
  wilson(armavec({0.5}), 1, TarrayD(1), 0, acf, 2, cvli, 2, alph, 1, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_NEAR(acf[1], 4.0 / 3.0, 1e-14);
  EXPECT_NEAR(acf[2], 2.0 / 3.0, 1e-14);
  wilson(TarrayD(1), 0, armavec({0.4}), 1, acf, 2, cvli, 2, alph, 1, ier);
  EXPECT_NEAR(acf[1], 1.16, 1e-14);
  EXPECT_NEAR(acf[2], -0.4, 1e-14);
  EXPECT_EQ(cvli[2], -0.4);
  // A coefficient of 1 is a unit root: 1 / (1 - a^2) has no finite value.
  wilson(armavec({1.0}), 1, TarrayD(1), 0, acf, 2, cvli, 2, alph, 1, ier);
  EXPECT_EQ(ier, 5);
  wilson(armavec({0.5}), 1, TarrayD(1), 0, acf, 3, cvli, 3, alph, 2, ier);
  EXPECT_EQ(ier, 2);  // mxpq is not max(p, q)
}

// R: arima(x - mean(x), order = c(2, 0, 1), include.mean = FALSE, method = "ML",
// fixed = c(0.5, -0.2, 0.4), transform.pars = FALSE): loglik -109.0025831782,
// sigma2 0.8837226160 (R's MA sign is ours negated: beta = -0.4).
TEST(ArmaLikelihood, ExactLikelihoodAgreesWithR) {
  const TarrayD y = centredarmaseries();
  TarrayD e(81);
  Tarmawork work(2, 1);
  double sumsq = 0.0, fact = 0.0;
  std::int32_t ier = 0;
  lkhood(armavec({0.5, -0.2}), 2, armavec({-0.4}), 1, y, e, 80, sumsq, fact, work, 0.0001, ier);
  EXPECT_LT(ier, 0);
  const double rv = sumsq / 80;
  // With the variance replaced by its estimate sumsq / n, the quadratic term of the Gaussian
  // likelihood sums to n, hence the 1 in the bracket.
  const double loglik = -0.5 * 80 * (std::log(2 * M_PI) + 1 + std::log(rv) + std::log(fact));
  EXPECT_NEAR(loglik, -109.0025831782, 1e-4 * 109);
  EXPECT_NEAR(rv, 0.8837226160, 1e-5);
}

// For a pure AR(p) the expected ier is -(p + 1), -2 for order 1 and -3 for order 2. Its size is
// the sample from which the residuals are the plain AR recursion, so the order 2 check starts at t
// = 3.
TEST(ArmaLikelihood, PureAutoregressionSwitchesAtOrderPlusOne) {
  const TarrayD y = centredarmaseries();
  TarrayD e(81), alpha(3), beta(1);
  Tarmawork work(2, 0);
  double rv = 0.0;
  std::int32_t ier = 0;
  // theta = 0: coefficient 0, the white-noise likelihood.
  const TarrayD zero(2);
  const double m2ll = armalk(zero, 1, 0, 80, y, alpha, beta, e, work, rv, ier);
  EXPECT_EQ(ier, -2);
  double meansquare = 0.0;
  for (int i = 1; i <= 80; ++i) meansquare += y[i] * y[i] / 80;
  EXPECT_NEAR(rv, meansquare, 1e-14);
  EXPECT_NEAR(m2ll, 80 * (std::log(2 * M_PI) + 1 + std::log(meansquare)), 1e-10);
  for (int i = 1; i <= 80; ++i) ASSERT_NEAR(e[i], y[i], 1e-14) << i;

  double sumsq = 0.0, fact = 0.0;
  lkhood(armavec({0.6, -0.3}), 2, beta, 0, y, e, 80, sumsq, fact, work, 0.0001, ier);
  EXPECT_EQ(ier, -3);
  for (int t = 3; t <= 80; ++t) ASSERT_NEAR(e[t], y[t] - 0.6 * y[t - 1] + 0.3 * y[t - 2], 1e-14) << t;

  lkhood(armavec({0.6}), 1, beta, 0, y, e, 0, sumsq, fact, work, 0.0001, ier);
  EXPECT_EQ(ier, 9);
}

// The window's -1.0 is +1 in the convention of wilson, the unit root refused above with code 5.
// The caller's alpha must hold its own sign again even on this path.
TEST(ArmaLikelihood, MyarmalkKeepsWindowSignsOnFailure) {
  const TarrayD y = centredarmaseries();
  TarrayD e(81), alpha = armavec({-1.0}), beta(1);
  Tarmawork work(1, 0);
  std::int32_t ier = 0;
  myarmalk(1, 0, 80, y, alpha, beta, e, work, ier);
  EXPECT_EQ(ier, 5);
  EXPECT_EQ(alpha[1], -1.0);
}

// R: arima(x - mean(x), order = c(p, 0, q), include.mean = FALSE, method = "ML");
// statsmodels ARIMA(x - mean(x), order = (p, 0, q), trend = "n") agrees to 1e-4.
// Window convention: a = -phi_R, b = +theta_R.
TEST(ArmaSimplex, MaximumLikelihoodAgreesWithR) {
  struct Case {
    std::int32_t p, q;
    double a[2], b[2], loglik;
  };
  const Case cases[] = {
      {2, 0, {-0.936040, 0.318481}, {}, -106.29996780},
      {1, 1, {-0.543511}, {0.382478}, -106.75983431},
      {0, 2, {}, {0.924941, 0.402996}, -107.32304206},
      {1, 0, {-0.708407}, {}, -110.60127686},
  };
  const TarrayD y = centredarmaseries();
  for (const Case& c : cases) {
    // The search starts from all zeros, one element per coefficient plus the unused element 0.
    TarrayD start(c.p + c.q + 1), e(81), alpha(c.p + 1), beta(c.q + 1);
    double rv = 0.0, am2ll = 0.0, vvar = 0.0;
    std::int32_t ier = 0;
    dtarma(start, 0.001, 1000000, y, 80, e, c.p, c.q, alpha, beta, rv, am2ll, ier, vvar);
    EXPECT_LE(ier, 0);
    for (int i = 1; i <= c.p; ++i) EXPECT_NEAR(alpha[i], c.a[i - 1], 3e-3) << c.p << c.q;
    for (int i = 1; i <= c.q; ++i) EXPECT_NEAR(beta[i], c.b[i - 1], 3e-3) << c.p << c.q;
    // am2ll is minus twice the log likelihood, and the tolerance is relative: about 0.011 for
    // -106.3.
    EXPECT_NEAR(-0.5 * am2ll, c.loglik, 1e-4 * std::abs(c.loglik)) << c.p << c.q;
  }
}

TEST(ArmaSimplex, EmptySeriesAndLargeOrdersFailCleanly) {
  TarrayD y(1), e(1), start(3), alpha(2), beta(2);
  double rv = 0.0, am2ll = -1.0, vvar = 0.0;
  std::int32_t ier = 0;
  // No samples gives code 9, and am2ll keeps its preset -1.0, which shows that the failed call did
  // not write it.
  dtarma(start, 0.001, 1000000, y, 0, e, 1, 1, alpha, beta, rv, am2ll, ier, vvar);
  EXPECT_EQ(ier, 9);
  EXPECT_EQ(am2ll, -1.0);
  // ARMA(9, 9) on five values converges; on a series of zeros (a constant
  // one, centred) the innovation variance is zero: code 8 at once.
  const TarrayD five = armavec({1, -2, 0.5, 3, -2.5}), flat(6);
  for (const auto& [series, expected] : {std::pair{&five, 0}, std::pair{&flat, 8}}) {
    TarrayD s(19), e5(6), a9(10), b9(10);
    dtarma(s, 0.001, 1000000, *series, 5, e5, 9, 9, a9, b9, rv, am2ll, ier, vvar);
    // Negative codes count as success, so they are folded to 0 before the comparison; only a
    // failure code such as 8 passes through max unchanged.
    EXPECT_EQ(std::max(ier, 0), expected);
  }
}

}  // namespace
}  // namespace vemra
