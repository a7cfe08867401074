#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/timeseries/redfit.h>
#include <analyses/timeseries/redfittau.h>
#include <numerics/runtimerandom.h>
#include <numerics/series.h>

#include "../../numerics/numericstesting.h"

#include "../../support/scripteddialogs.h"

namespace vemra {
namespace {

// Scaled times and persistent values for the least-squares criterion.
struct Tlsfixture {
  TarrayD t = test::vec1({0.0, 0.56, 1.52, 1.92, 3.04, 3.28, 4.4, 4.96, 6.32, 6.64, 7.68, 8.32});
  TarrayD x = test::vec1({1.2, 0.9, 0.8, 0.2, -0.5, -0.3, -0.9, -1.1, 0.2, 0.6, 0.9, 1.1});
};

TEST(Tredfittau, SmallHelpers) {
  double ave, var;
  avevar(test::vec1({1.2, -0.4, 0.8, 2.1, -1.5}), ave, var);
  EXPECT_NEAR(ave, 0.44, 1e-15);
  EXPECT_NEAR(var, 1.983, 1e-14);
  EXPECT_DOUBLE_EQ(rhoest(3, test::vec1({1, 2, 3})), 8.0 / 13.0);  // first square not in the denominator
  // sign(0) = 0 leaves the sum of squares of x[2..n]; a negative a flips the sign.
  const TarrayD t = test::vec1({0, 1, 3}), x = test::vec1({1, 2, -1});
  EXPECT_DOUBLE_EQ(ls(0, t, x, 3), 5.0);
  EXPECT_DOUBLE_EQ(ls(-0.5, t, x, 3), std::pow(2 + 0.5, 2) + std::pow(-1 + 2 * 0.25, 2));
}

TEST(Tredfittau, BrentMatchesScipy) {
  // scipy.optimize.brent(ls, brack=(-2, 0.367879441, 2), tol=3e-8,
  // full_output=True) -> (0.6221905048304555, 2.622350706621033); the same
  // minimum from (0.367879441, 0.6839397205, 2).
  const Tlsfixture f;
  Tredfitflags flags;
  double xmin = 0;
  EXPECT_NEAR(brent(-2, 0.367879441, 2, 3e-8, xmin, f.t, f.x, 12, flags), 2.622350706621033, 1e-12);
  EXPECT_NEAR(xmin, 0.6221905048304555, 1e-7);
  EXPECT_NEAR(brent(0.367879441, 0.6839397205, 2, 3e-8, xmin, f.t, f.x, 12, flags), 2.622350706621033, 1e-12);
  EXPECT_NEAR(xmin, 0.6221905048304555, 1e-7);
  double amin = 0;
  std::int32_t nmu = -1;
  minls(12, f.t, f.x, amin, nmu, flags);
  EXPECT_NEAR(amin, 0.6221905048304555, 1e-7);
  EXPECT_EQ(flags.ierr, 0);
}

TEST(Tredfittau, FailedMinimizationReportsEveryStep) {
  const Tlsfixture f;
  test::TdialogScope scope;
  Tredfitflags flags;
  double xmin = 0;
  brent(-2, 0.367879441, 2, 0.0, xmin, f.t, f.x, 12, flags);  // a tolerance never met
  EXPECT_EQ(flags.ierr, 1);
  EXPECT_NEAR(xmin, 0.6221905048304555, 1e-7);  // the best point so far
  EXPECT_EQ(flags.warnings, QStringList{"brent: exceed maximum iterations"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST(Tredfittau, AlternatingSegmentsWarnOnceAndGiveNoEstimate) {
  // Both segments alternate in sign: rho < 0 is replaced on each, one warning
  // in all, and without any segment estimate the persistence fails.
  const std::int32_t n = 30;
  TarrayD t(n + 1), x(n + 1);
  for (int i = 1; i <= n; ++i) {
    t[i] = i + 0.3 * std::sin(i);
    x[i] = (i % 2 ? 1.0 : -1.0) * (1 + 0.1 * std::cos(3.0 * i));
  }
  test::TdialogScope scope;
  Tredfitflags flags;
  double tau = 0;
  EXPECT_FALSE(gettau(t, x, n, 2, tau, flags));
  EXPECT_EQ(flags.warnings, QStringList{"Warning: rho estimation: < 0"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
  // Segments of 4 points or fewer give no estimate.
  Tredfitflags fresh;
  EXPECT_FALSE(gettau(t, x, 6, 2, tau, fresh));
}

// The values in another unit (times 1E-298, whose squares underflow, or
// 1E160, whose squares overflow): the same persistence.
TEST(Tredfittau, TheSamePersistenceInAnyUnit) {
  const std::int32_t n = 400;
  TarrayD t(n + 1);
  setruntimeseed(20261214);
  for (int i = 1; i <= n; ++i) t[i] = (i > 1 ? t[i - 1] : 0) + 0.5 + runtimerandom();
  Tgasdev g;
  TarrayD x;
  makear1(t, n, 4.0, x, g);
  Tredfitflags flags;
  double own = 0;
  ASSERT_TRUE(gettau(t, x, n, 3, own, flags));
  for (const double unit : {1e-298, 1e160}) {
    Tredfitflags scaledflags;
    double tau = 0;
    EXPECT_TRUE(gettau(t, test::timesunit(x, unit), n, 3, tau, scaledflags)) << unit;
    EXPECT_NEAR(tau, own, 1e-6 * own) << unit;
  }
}

TEST(Tredfittau, RecoversKnownPersistenceOnUnevenTimes) {
  // AR(1) series of tau = 4 on 400 uneven times (mean step 1): the mean of
  // 50 estimates lies within 5 % of tau, with one segment and with three.
  const std::int32_t n = 400;
  TarrayD t(n + 1);
  test::TdialogScope scope;
  setruntimeseed(20261214);
  for (int i = 1; i <= n; ++i) t[i] = (i > 1 ? t[i - 1] : 0) + 0.5 + runtimerandom();
  for (std::int32_t n50 : {1, 3}) {
    Tgasdev g;
    double sum = 0;
    for (int r = 0; r < 50; ++r) {
      TarrayD x;
      makear1(t, n, 4.0, x, g);
      Tredfitflags flags;
      double tau = 0;
      ASSERT_TRUE(gettau(t, x, n, n50, tau, flags));
      sum += tau;
    }
    EXPECT_NEAR(sum / 50 / 4.0, 1.0, 0.05) << n50;
  }
}

}  // namespace
}  // namespace vemra
