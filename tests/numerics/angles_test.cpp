#include <gtest/gtest.h>

#include <numerics/angles.h>

#include <cmath>
#include <numbers>

namespace vemra {
namespace {

// The loops the helpers stand for, as the circular windows describe them.
double intoturnloop(double v, double turn) {
  while (v > turn) v -= turn;
  while (v < 0) v += turn;
  return v;
}

double belowturnloop(double x, double turn) {
  while (x >= turn) x -= turn;
  return x;
}

TEST(Angles, OrdinaryAnglesGiveTheLoopsBits) {
  const double twopi = 2 * std::numbers::pi;
  for (double v = -7000.3; v < 7000; v += 13.7) {
    EXPECT_EQ(intoturn(v, 360), intoturnloop(v, 360)) << v;
    EXPECT_EQ(intoturn(v, 180), intoturnloop(v, 180)) << v;
    const double x = v / 180 * std::numbers::pi;
    EXPECT_EQ(belowturn(x, twopi), belowturnloop(x, twopi)) << x;
  }
  EXPECT_EQ(intoturn(360, 360), 360);  // a whole turn stays
  EXPECT_EQ(intoturn(-360, 360), 0);
  EXPECT_EQ(belowturn(-1, twopi), -1);  // below 0: left as it is
}

// Far beyond a turn the loops would never end; the exact remainder takes
// their place and lands in the same interval.
TEST(Angles, AnglesOfManyTurnsEnd) {
  struct Tcase {
    double v, turn, expected;
  };
  const Tcase cases[] = {
      {360.0 * 1000 + 12.5, 360, 12.5},
      {-360.0 * 1000 + 12.5, 360, 12.5},
      {360.0 * 1000, 360, 360},
      {-360.0 * 1000, 360, 0},
      {180.0 * 5000 + 0.25, 180, 0.25},
  };
  for (const Tcase& c : cases) EXPECT_EQ(intoturn(c.v, c.turn), c.expected) << c.v;
  for (const double v : {1e140, -1e140, 7.3e200, 1e20}) {
    const double r = intoturn(v, 360);
    EXPECT_GE(r, 0) << v;
    EXPECT_LE(r, 360) << v;
    const double x = belowturn(v, 2 * std::numbers::pi);
    if (v > 0) {
      EXPECT_GE(x, 0) << v;
      EXPECT_LT(x, 2 * std::numbers::pi) << v;
    }
  }
}

}  // namespace
}  // namespace vemra
