#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <tuple>

#include <numerics/linefit.h>

#include "numericstesting.h"

namespace vemra {
namespace {

using test::vec1;

struct Tfit {
  double a = -1, b = -1, siga = -1, sigb = -1, chi2 = -1, q = -1;
  bool err = true;
};

Tfit fit(const TarrayD& x, const TarrayD& y, const TarrayD& sig, bool weighted, bool origin) {
  Tfit f;
  linefit(x, y, static_cast<std::int32_t>(x.length() - 1), sig, weighted ? 1 : 0, f.a, f.b, f.siga, f.sigb, f.chi2,
          f.q, origin, f.err);
  return f;
}

void expectrelative(double value, double expected, double tolerance) {
  EXPECT_NEAR(value, expected, tolerance * std::fabs(expected));
}

// NIST StRD certified values: estimates, their standard deviations and the
// residual sum of squares.
TEST(LineFit, NistStraightLineAndThroughTheOrigin) {
  TarrayD x, y;
  test::readlinreg(QStringLiteral("Norris.dat"), x, y);
  ASSERT_EQ(x.length(), 37);
  Tfit f = fit(x, y, TarrayD(), false, false);
  EXPECT_FALSE(f.err);
  expectrelative(f.a, -0.262323073774029, 1e-12);
  expectrelative(f.b, 1.00211681802045, 1e-13);
  expectrelative(f.siga, 0.232818234301152, 1e-12);
  expectrelative(f.sigb, 0.429796848199937e-03, 1e-12);
  expectrelative(f.chi2, 26.6173985294224, 1e-10);
  EXPECT_EQ(f.q, 1.0);
  struct Tcase {
    const char* file;
    double b, sigb, rss;
  };
  for (const Tcase& c : {Tcase{"NoInt1.dat", 2.07438016528926, 0.165289256198347e-01, 127.272727272727},
                         Tcase{"NoInt2.dat", 0.727272727272727, 0.420827318078432e-01, 0.272727272727273}}) {
    test::readlinreg(QString::fromLatin1(c.file), x, y);
    f = fit(x, y, TarrayD(), false, true);
    EXPECT_FALSE(f.err);
    EXPECT_EQ(f.a, 0.0);
    EXPECT_EQ(f.siga, 0.0);
    expectrelative(f.b, c.b, 1e-13);
    expectrelative(f.sigb, c.sigb, 1e-12);
    expectrelative(f.chi2, c.rss, 1e-12);
  }
}

// R: lm(y ~ x, weights = 1/s^2) and lm(y ~ x - 1, weights = 1/s^2): coef,
// sqrt(diag(summary(fit)$cov.unscaled)), sum(w * resid^2) and
// pchisq(chi2, 6, lower.tail = FALSE).
TEST(LineFit, WeightedMatchesTheReference) {
  const TarrayD x = vec1({1, 2, 3, 4, 5, 6, 7, 8});
  const TarrayD y = vec1({2.1, 3.9, 6.2, 7.8, 10.1, 12.2, 13.8, 16.1});
  const TarrayD sig = vec1({0.1, 0.2, 0.1, 0.3, 0.2, 0.1, 0.2, 0.3});
  Tfit f = fit(x, y, sig, true, false);
  EXPECT_FALSE(f.err);
  expectrelative(f.a, 0.11322726436123119, 1e-12);
  expectrelative(f.b, 1.9992668561729285, 1e-13);
  expectrelative(f.siga, 0.099286808308537186, 1e-12);
  expectrelative(f.sigb, 0.022943215396779092, 1e-12);
  expectrelative(f.chi2, 6.2052726027117346, 1e-12);
  expectrelative(f.q, 0.40059275675453687, 1e-6);
  f = fit(x, y, sig, true, true);
  expectrelative(f.b, 2.0218446601941751, 1e-13);
  expectrelative(f.sigb, 0.011594338192324671, 1e-12);
  expectrelative(f.chi2, 7.5057982740021725, 1e-12);
  expectrelative(f.q, 0.27658936878012996, 1e-6);  // k - 2 degrees of freedom, as without the origin
}

// x and y in other units: the same line in those units, also where the
// sums of squares of x (near 1E-300: x = 1E-300, 2E-300, ...) or of y
// underflow or overflow.
TEST(LineFit, FollowsTheUnitsOfXAndY) {
  const TarrayD x = vec1({1, 2, 3, 4, 5, 6, 7, 8});
  const TarrayD y = vec1({2.1, 3.9, 6.2, 7.8, 10.1, 12.2, 13.8, 16.1});
  const TarrayD sig = vec1({0.1, 0.2, 0.1, 0.3, 0.2, 0.1, 0.2, 0.3});
  const std::pair<double, double> units[] = {{1e-150, 1e-150}, {1e-298, 1e-298}, {1e100, 1e100},
                                             {1e-300, 1},      {1, 1e-298},       {1e100, 1e-150}};
  for (bool weighted : {false, true})
    for (bool origin : {false, true}) {
      const Tfit own = fit(x, y, sig, weighted, origin);
      for (const auto& [ux, uy] : units) {
        const Tfit f =
            fit(test::timesunit(x, ux), test::timesunit(y, uy), test::timesunit(sig, uy), weighted, origin);
        SCOPED_TRACE(testing::Message() << ux << ' ' << uy << ' ' << weighted << origin);
        ASSERT_FALSE(f.err);
        expectrelative(f.a, own.a * uy, 1e-13);
        expectrelative(f.b, own.b * (uy / ux), 1e-13);
        expectrelative(f.siga, own.siga * uy, 1e-12);
        expectrelative(f.sigb, own.sigb * (uy / ux), 1e-12);
        expectrelative(f.chi2, weighted ? own.chi2 : own.chi2 * uy * uy, 1e-12);
        expectrelative(f.q, own.q, 1e-12);
      }
    }
  // A slope beyond the range of numbers (near 1E440) is no fit.
  const Tfit beyond = fit(test::timesunit(x, 1e-300), test::timesunit(y, 1e140), sig, false, false);
  EXPECT_TRUE(beyond.err);
  EXPECT_EQ(beyond.b, 0.0);
}

TEST(LineFit, ExactLinesMissingPointsAndFailures) {
  Tfit f = fit(vec1({1, 2, 3}), vec1({1, 3, 5}), TarrayD(), false, false);
  EXPECT_DOUBLE_EQ(f.b, 2.0);
  EXPECT_NEAR(f.a, -1.0, 1e-15);
  EXPECT_NEAR(f.chi2, 0.0, 1e-28);
  EXPECT_NEAR(f.siga, 0.0, 1e-13);
  EXPECT_NEAR(f.sigb, 0.0, 1e-13);
  EXPECT_EQ(f.q, 1.0);
  // On a line with decimals the residuals are rounding: chi2 is 0, weighted
  // or not, and so are the unweighted standard errors (not 1.9E-14).
  for (bool weighted : {false, true}) {
    f = fit(vec1({15.3, 14.9, 16.1, 15.0}), vec1({14.3, 13.9, 15.1, 14.0}), vec1({0.1, 0.2, 0.1, 0.3}), weighted, false);
    EXPECT_EQ(f.chi2, 0.0) << weighted;
    if (!weighted) {
      EXPECT_EQ(f.sigb, 0.0);
    }
  }
  // y without spread (0.7 throughout, 0.3 beside 0.1 + 0.2) has a slope of
  // exactly 0 and no residual, weighted or not, as 0.5 throughout has (not a
  // slope of 3E-17 with an error of 8E-18); y = x in decimals has an
  // intercept of exactly 0 (not 7E-16).
  for (bool weighted : {false, true}) {
    const double tie = 0.1 + 0.2;
    for (const TarrayD& y : {vec1({0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}), vec1({0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7}),
                             vec1({0.3, tie, 0.3, tie, 0.3, tie, 0.3})}) {
      f = fit(vec1({1.3, 2.9, 4.1, 7.7, 8.2, 9.9, 12.5}), y, vec1({0.1, 0.2, 0.1, 0.3, 0.1, 0.1, 0.2}), weighted,
              false);
      EXPECT_EQ(f.b, 0.0) << y[1] << ' ' << weighted;
      if (y[1] == y[2]) {
        EXPECT_EQ(f.a, y[1]) << weighted;  // the value itself, not a mean that rounds off it
      } else {
        EXPECT_NEAR(f.a, y[1], 1e-15) << weighted;
      }
      EXPECT_EQ(f.chi2, 0.0) << y[1] << ' ' << weighted;
      if (!weighted) {
        EXPECT_EQ(f.siga, 0.0) << y[1];
        EXPECT_EQ(f.sigb, 0.0) << y[1];
      }
    }
    const TarrayD same = vec1({1.4, 0.4, 1.1, 0.1, 0.8, 1.5, 0.5, 1.2, 0.2, 0.9, 1.6, 0.6, 1.3, 0.3, 1.0, 1.7});
    f = fit(same, same, same, weighted, false);
    EXPECT_EQ(f.a, 0.0) << weighted;
    EXPECT_DOUBLE_EQ(f.b, 1.0) << weighted;
  }
  f = fit(vec1({1, 2, 3}), vec1({2, 4, 6}), TarrayD(), false, true);
  EXPECT_EQ(f.a, 0.0);
  EXPECT_DOUBLE_EQ(f.b, 2.0);
  EXPECT_EQ(f.siga, 0.0);
  EXPECT_EQ(f.sigb, 0.0);
  // A point with x or y missing takes no part: the fit of the other three.
  const Tfit g = fit(vec1({1, 2, missingvalue, 3, 4}), vec1({1, 3, 7, 5, missingvalue}), TarrayD(), false, false);
  EXPECT_DOUBLE_EQ(g.b, 2.0);
  EXPECT_NEAR(g.a, -1.0, 1e-15);
  // Two points: an exact line with no error estimate.
  f = fit(vec1({1, 2}), vec1({1, 3}), TarrayD(), false, false);
  EXPECT_DOUBLE_EQ(f.b, 2.0);
  EXPECT_TRUE(std::isnan(f.siga) && std::isnan(f.sigb));
  // No spread in x (x 0.1 three times gave a slope of rounding noise over
  // the deviations from their rounded mean), no usable point, or an infinite weight: err, b = 0 and
  // the other outputs untouched.
  const TarrayD unit = vec1({1, 1, 1});
  for (const auto& [x, y, weighted] :
       {std::tuple{vec1({2, 2, 2}), vec1({1, 2, 3}), false}, std::tuple{vec1({2, 2, 2}), vec1({1, 2, 3}), true},
        std::tuple{vec1({0.1, 0.1, 0.1}), vec1({1, 2, 3}), false},
        std::tuple{vec1({0.1, 0.1, 0.1}), vec1({1, 2, 3}), true},
        std::tuple{vec1({0.7e-6, 0.7e-6, missingvalue, 0.7e-6}), vec1({1, 2, 3, 4}), false},
        std::tuple{vec1({missingvalue, 1, missingvalue}), vec1({1, missingvalue, 3}), false}}) {
    f = fit(x, y, unit, weighted, false);
    EXPECT_TRUE(f.err);
    EXPECT_EQ(f.b, 0.0);
    EXPECT_EQ(f.a, -1.0);
    EXPECT_EQ(f.sigb, -1.0);
  }
  f = fit(vec1({1, 2, 3}), vec1({1, 3, 5}), vec1({1, 0, 1}), true, false);
  EXPECT_TRUE(f.err);
  EXPECT_EQ(f.b, 0.0);
}

// Data far from the origin for their spread (x near 3.1, y near 11.7, each
// spread over 2E-4 or 4E-5): the slope to its digits, where the sum of
// t y about the rounded mean of x (t = x - mean x) carried that rounding
// times the offset of y, 1.3E-5 of the slope. Reference: the exact slope
// of these doubles, sum (x - mean x)(y - mean y) / sum (x - mean x)^2 in
// Python's fractions.Fraction.
TEST(LineFit, ASlopeFarFromTheOrigin) {
  TarrayD x(21), y(21);
  for (int i = 1; i <= 20; ++i) {
    x[i] = QString::number(3.1 + i * 1e-5, 'g', 12).toDouble();
    y[i] = QString::number(11.7 + 1e-5 * ((i * 7) % 5), 'g', 12).toDouble();
  }
  for (bool weighted : {false, true}) {
    TarrayD sig(21);
    for (double& v : sig) v = 0.5;
    const Tfit f = fit(x, y, sig, weighted, false);
    expectrelative(f.b, -0.03007518797094158, 1e-9);
    expectrelative(f.a, 11.793256240604656, 1e-12);
  }
}

// Coefficients that are 0 in exact arithmetic are 0 with decimals too, as
// with halves: the intercept of y = x, the slope of a y of one value (0.7
// throughout, or 0.3 beside 0.1 + 0.2, where the slope was 6E-17 over the
// rounding of the mean) and of y symmetric about the middle of evenly spaced
// x. A y without spread lies on its own level: no residual, no error.
TEST(LineFit, CoefficientsOfExactArithmeticZeroAreZero) {
  const TarrayD x =
      vec1({0.5, 1.2, 0.2, 0.9, 1.6, 0.6, 1.3, 0.3, 1.0, 0, 0.7, 1.4, 0.4, 1.1, 0.1, 0.8, 1.5, 0.5, 1.2, 0.2});
  const TarrayD halves = vec1({5, 12, 2, 9, 16, 6, 13, 3, 10, 0, 7, 14, 4, 11, 1, 8, 15, 5, 12, 2});
  TarrayD level(x.length()), rounding(x.length());
  for (std::ptrdiff_t i = 1; i < x.length(); ++i) {
    level[i] = 0.7;
    rounding[i] = i % 2 ? 0.3 : 0.1 + 0.2;
  }
  const TarrayD even = vec1({0.7, 1.4, 2.1, 2.8, 3.5, 4.2, 4.9, 5.6, 6.3});
  const TarrayD symmetric = vec1({11.2, 6.3, 2.8, 0.7, 0, 0.7, 2.8, 6.3, 11.2});
  TarrayD sig(x.length()), evensig(even.length());
  for (double& s : sig) s = 0.25;
  for (double& s : evensig) s = 0.25;
  for (bool weighted : {false, true}) {
    SCOPED_TRACE(weighted);
    Tfit f = fit(halves, halves, sig, weighted, false);
    EXPECT_EQ(f.a, 0.0);
    f = fit(x, x, sig, weighted, false);
    EXPECT_EQ(f.a, 0.0);
    EXPECT_EQ(f.chi2, 0.0);
    for (const TarrayD& y : {level, rounding}) {
      f = fit(x, y, sig, weighted, false);
      ASSERT_FALSE(f.err);
      EXPECT_EQ(f.b, 0.0);
      EXPECT_EQ(f.a, y[1]);
      EXPECT_EQ(f.chi2, 0.0);
      if (!weighted) {
        EXPECT_EQ(f.sigb, 0.0);
      }
    }
    f = fit(even, symmetric, evensig, weighted, false);
    EXPECT_EQ(f.b, 0.0);
    EXPECT_NEAR(f.a, 42.0 / 9, 1e-14);
  }
  // Through the origin a level has its slope.
  const Tfit origin = fit(x, level, TarrayD(), false, true);
  EXPECT_GT(origin.b, 0.5);
}

}  // namespace
}  // namespace vemra
