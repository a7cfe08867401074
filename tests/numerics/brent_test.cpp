#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include <numerics/brent.h>

namespace vemra {
namespace {

struct Tbrentcase {
  const char* name;
  Tobjective f;
  double a, b;    // where mnbrak starts
  double xmin;    // the minimum it must reach
  double fmin;
};

// Bracketing then minimising reaches the minimum within the tolerance,
// whether mnbrak has to turn round (the first case starts uphill), to
// extrapolate far (the third), or meets a function that is 1e100 outside its
// domain (the last, as the Box-Cox criterion is).
TEST(Brent, BracketsAndReachesTheMinimum) {
  const Tbrentcase cases[] = {
      {"parabola", [](double x) { return (x - 2) * (x - 2) + 1; }, 0, -1, 2, 1},
      {"cosine", [](double x) { return std::cos(x); }, 0, 1, std::numbers::pi, -1},
      {"far", [](double x) { return std::pow(x - 500, 2); }, 0, 1, 500, 0},
      {"bounded", [](double x) { return x < -4 || x > 4 ? 1e100 : (x - 3.5) * (x - 3.5); }, -4, 0, 3.5, 0},
  };
  for (const Tbrentcase& c : cases) {
    double a = c.a, b = c.b, cc = 0, fa = 0, fb = 0, fc = 0;
    mnbrak(a, b, cc, fa, fb, fc, c.f);
    EXPECT_TRUE((a < b && b < cc) || (a > b && b > cc)) << c.name;
    EXPECT_LT(fb, fa) << c.name;
    EXPECT_LE(fb, fc) << c.name;
    EXPECT_EQ(fa, c.f(a)) << c.name;
    EXPECT_EQ(fc, c.f(cc)) << c.name;
    const Tbrentminimum m = brent(a, b, cc, c.f, 1e-6);
    EXPECT_TRUE(m.converged) << c.name;
    EXPECT_NEAR(m.x, c.xmin, 2e-6 * std::fabs(c.xmin) + 1e-9) << c.name;
    EXPECT_NEAR(m.f, c.fmin, 1e-9) << c.name;
    EXPECT_EQ(m.f, c.f(m.x)) << c.name;
  }
}

// A bracket of 2e100 takes far more than 100 steps to shrink to the
// tolerance: brent says so in its result, writes nothing, and returns the
// best point found, here still the middle point of the bracket.
TEST(Brent, StopsAfterAHundredIterations) {
  const Tobjective kink = [](double x) { return std::fabs(x - 0.25); };
  testing::internal::CaptureStdout();
  const Tbrentminimum m = brent(-1e100, 1, 1e100, kink, 1e-6);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(m.converged);
  EXPECT_EQ(m.x, 1);
  EXPECT_EQ(m.f, 0.75);
}

}  // namespace
}  // namespace vemra
