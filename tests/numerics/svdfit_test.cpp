#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <numerics/svdfit.h>

#include "../support/scripteddialogs.h"

namespace vemra {
namespace {

const Tbasisfunction svdfitline = [](double x, TarrayD& f) {
  f[1] = 1;
  f[2] = x;
};

TEST(Svdfit, StraightLineMatchesLeastSquares) {
  const TarrayD x{0, 1, 2, 3, 4, 5}, y{0, 2.1, 3.9, 6.2, 7.8, 10.1};
  const Tsvdfit fit = svdfit(x, y, 5, 2, svdfitline);
  // numpy.linalg.lstsq of [1, x] against y; F = (SStot - SSres) / (SSres / 3).
  EXPECT_NEAR(fit.a[1], 0.049999999999996575, 1e-12);
  EXPECT_NEAR(fit.a[2], 1.9900000000000002, 1e-12);
  EXPECT_NEAR(fit.chisq, 0.10700000000000025, 1e-12);
  EXPECT_NEAR(fit.r2, 0.9973053289009771, 1e-12);
  EXPECT_NEAR(fit.F, 1110.3084112149506, 1e-8);
  EXPECT_FALSE(fit.toofew);
}

// Points on a parabola (x and y no binary fractions): residuals of rounding
// make no sum of squares, and F is infinite.
TEST(Svdfit, PointsOnTheModelLeaveNoResiduals) {
  const TarrayD x{0, 0.3, 0.7, 1.1, 0.3, 0.7, 1.1}, y{0, 1.3, 0.9, 2.7, 1.3, 0.9, 2.7};
  const Tsvdfit fit = svdfit(x, y, 6, 3, [](double v, TarrayD& f) {
    f[1] = 1;
    f[2] = v;
    f[3] = v * v;
  });
  EXPECT_EQ(fit.chisq, 0.0);
  EXPECT_EQ(fit.r2, 1.0);
  EXPECT_EQ(fit.F, std::numeric_limits<double>::infinity());
}

// R^2 is not a number for y without spread, read from the values (0.7
// throughout, 0.3 beside 0.1 + 0.2), and a number for y with a spread of
// its own however large their offset: the line of the first test, in
// hundredths, on 1E7 (its R^2 to the digits 1E7 leaves them).
TEST(Svdfit, DeterminationFollowsTheSpreadOfY) {
  const TarrayD x{0, 1, 2, 3, 4, 5};
  for (const TarrayD& y : {TarrayD{0, 0.7, 0.7, 0.7, 0.7, 0.7}, TarrayD{0, 0.3, 0.1 + 0.2, 0.3, 0.1 + 0.2, 0.3}})
    EXPECT_TRUE(std::isnan(svdfit(x, y, 5, 2, svdfitline).r2)) << y[2];
  const TarrayD offset{0, 1e7 + 0.021, 1e7 + 0.039, 1e7 + 0.062, 1e7 + 0.078, 1e7 + 0.101};
  EXPECT_NEAR(svdfit(x, offset, 5, 2, svdfitline).r2, 0.9973053289009771, 1e-6);
}

TEST(Svdfit, TooFewPointsStillFitsAndSaysSoWithoutABox) {
  test::TdialogScope scope;
  const TarrayD x{0, 1, 3}, y{0, 2, 8};
  const Tsvdfit fit = svdfit(x, y, 2, 2, svdfitline);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  EXPECT_TRUE(fit.toofew);
  EXPECT_EQ(fit.F, 0);
  EXPECT_NEAR(fit.a[1], -1, 1e-12);  // the line through both points
  EXPECT_NEAR(fit.a[2], 3, 1e-12);
}

}  // namespace
}  // namespace vemra
