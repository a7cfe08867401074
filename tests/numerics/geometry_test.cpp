#include <gtest/gtest.h>

#include <QString>

#include <cmath>

#include <numerics/geometry.h>

#include "numericstesting.h"

namespace vemra {
namespace {

using test::vec1;

TEST(Pcarotate, PutsTheFirstAxisAlongX) {
  TarrayD x = vec1({0, 2, 4, 6});
  TarrayD y = vec1({0, 1, 2, 3});
  pcarotate2d(x, y, 4);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_NEAR(y[i], 0.0, 1e-12) << i;
    EXPECT_NEAR(std::fabs(x[i]), (i - 1) * std::sqrt(5.0), 1e-12) << i;
  }

  // Points near the line (1, 2, 3) t: the first new coordinate carries the
  // length along the line, and lengths from the origin are kept.
  TarrayD a = vec1({1, 2, 3, 4, 5});
  TarrayD b = vec1({2.1, 3.9, 6.05, 8, 9.95});
  TarrayD c = vec1({3, 6.1, 8.9, 12.05, 15});
  TarrayD a0 = a, b0 = b, c0 = c;
  pcarotate3d(a, b, c, 5);
  for (int i = 1; i <= 5; ++i) {
    const double r0 = std::sqrt(a0[i] * a0[i] + b0[i] * b0[i] + c0[i] * c0[i]);
    EXPECT_NEAR(std::sqrt(a[i] * a[i] + b[i] * b[i] + c[i] * c[i]), r0, 1e-12) << i;
    EXPECT_GT(std::fabs(a[i]), 0.99 * r0) << i;
  }
}

TEST(Inconvexpolygon, InsideOnAndOutsideOfACounterClockwiseSquare) {
  const TarrayD xs = vec1({0, 1, 1, 0});
  const TarrayD ys = vec1({0, 0, 1, 1});
  EXPECT_TRUE(inconvexpolygon(0.5, 0.5, xs, ys));
  EXPECT_TRUE(inconvexpolygon(1, 0.5, xs, ys));
  EXPECT_TRUE(inconvexpolygon(0, 0, xs, ys));
  EXPECT_FALSE(inconvexpolygon(1.5, 0.5, xs, ys));
  // In any unit: near 1E-300 every cross product underflowed to 0, and every
  // point was inside.
  for (const double unit : {1e-300, 1e-160, 1e200}) {
    TarrayD us = xs, vs = ys;
    for (std::ptrdiff_t i = 1; i < us.length(); ++i) us[i] *= unit, vs[i] *= unit;
    EXPECT_TRUE(inconvexpolygon(0.5 * unit, 0.5 * unit, us, vs)) << unit;
    EXPECT_FALSE(inconvexpolygon(1.5 * unit, 0.5 * unit, us, vs)) << unit;
    EXPECT_FALSE(inconvexpolygon(0.5 * unit, -0.25 * unit, us, vs)) << unit;
  }
  // Clockwise vertices: nothing is inside.
  EXPECT_FALSE(inconvexpolygon(0.5, 0.5, vec1({0, 0, 1, 1}), vec1({0, 1, 1, 0})));
}

TEST(Convexhull, WrapsCounterClockwiseFromTheLowestPoint) {
  constexpr double mv = missingvalue;
  // A square's corners, its centre, a repeated corner and a point with a missing coordinate.
  const TarrayD x = vec1({1, 0, 0.5, 1, 0, 1, 7});
  const TarrayD y = vec1({1, 0, 0.5, 0, 1, 0, mv});
  TarrayD hx, hy;
  convexhull(x, y, hx, hy);
  ASSERT_EQ(hx.length(), 5);
  const double ex[] = {0, 1, 1, 0}, ey[] = {0, 0, 1, 1};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(hx[i], ex[i - 1]) << i;
    EXPECT_EQ(hy[i], ey[i - 1]) << i;
  }

  // scipy.spatial.ConvexHull(P).vertices, counter-clockwise, rotated to start at the lowest point
  const TarrayD px = vec1({6.25, 7.76, 3.0, 0.05, 7.97, 3.03, 2.55, 5.05, 9.96, 6.22, 2.15, 6.13, 0.36,
                           4.66, 6.29, 4.97, 0.12, 6.92, 3.7, 8.3});
  const TarrayD py = vec1({8.97, 2.25, 8.74, 8.21, 4.68, 2.78, 4.45, 5.53, 7.93, 9.89, 1.6, 0.44, 5.15,
                           9.17, 5.14, 2.48, 1.92, 2.01, 0.04, 1.54});
  convexhull(px, py, hx, hy);
  const int vertices[] = {19, 12, 20, 9, 10, 4, 17};
  ASSERT_EQ(hx.length(), 8);
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(hx[i], px[vertices[i - 1]]) << i;
    EXPECT_EQ(hy[i], py[vertices[i - 1]]) << i;
  }
}

TEST(Convexhull, ToleranceOfNearlyStraightEdges) {
  // (1, 1e-14) lies within rounding of the bottom edge of the square: exactly
  // it is inside; with a tolerance of 1e-12 of the y range it is on the edge
  // and, coming before (2, 0), a vertex.
  const TarrayD x = vec1({0, 1, 2, 2, 0}), y = vec1({0, 1e-14, 0, 2, 2});
  TarrayD hx, hy;
  convexhull(x, y, hx, hy);
  EXPECT_EQ(hx.length(), 5);
  convexhull(x, y, hx, hy, 1e-12);
  ASSERT_EQ(hx.length(), 6);
  EXPECT_EQ(hx[2], 1.0);
  EXPECT_EQ(hy[2], 1e-14);
}

// The corners of a unit square and its centre in any unit: the four corners.
// Near 1E-300 every cross product underflowed to 0 (two vertices), near 1E200
// they overflowed.
TEST(Convexhull, TheSameInEveryUnit) {
  for (const double unit : {1.0, 1e-300, 1e-160, 1e-6, 1e6, 1e200}) {
    const TarrayD x = vec1({0, unit, unit, 0, 0.5 * unit}), y = vec1({0, 0, unit, unit, 0.5 * unit});
    for (const double tolerance : {0.0, 1e-12}) {
      TarrayD hx, hy;
      convexhull(x, y, hx, hy, tolerance);
      ASSERT_EQ(hx.length(), 5) << unit << " " << tolerance;
      const double ex[] = {0, 1, 1, 0}, ey[] = {0, 0, 1, 1};
      for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(hx[i], ex[i - 1] * unit) << unit << " " << i;
        EXPECT_EQ(hy[i], ey[i - 1] * unit) << unit << " " << i;
      }
    }
  }
}

// Twenty points on a lattice of whole numbers and halves, three of them on
// each of two hull edges (scipy.spatial.ConvexHull(p): 7 vertices), in units
// where a sheet rounds them to 15 digits: compared exactly, the walk found no
// next vertex after two to five of them.
TEST(Convexhull, SheetToleranceKeepsTheWholeHullOfRoundedCoordinates) {
  for (const double unit : {0.1, 1e-3, 1e-6, 1e-298, 1e100}) {
    TarrayD x(21), y(21), hx, hy;
    for (int row = 3; row < 23; ++row) {
      x[row - 2] = QString::number(((row * 7 + 52) % 17 + 2.0) * unit, 'g', 15).toDouble();
      y[row - 2] = QString::number(((row * 7 + 65) % 17 + 2.5) * unit, 'g', 15).toDouble();
    }
    convexhull(x, y, hx, hy, sheethulltolerance);
    EXPECT_EQ(hx.length(), 8) << unit;
  }
}

// A triangle whose corners are each listed twice, every second point one
// unit in its last place higher (0.3 beside 0.1 + 0.2): with the sheet's
// tolerance the three corners, as when each is repeated exactly. The walk
// went from the lowest corner to its twin and round the triangle twice.
TEST(Convexhull, SheetToleranceTakesPointsEqualWithinRoundingAsOne) {
  const double cx[] = {0.9, 1.5, 1.8}, cy[] = {1.35, 1.05, 1.95};
  for (const bool bumped : {false, true}) {
    TarrayD x(7), y(7), hx, hy;
    for (int k = 0; k < 6; ++k) {
      x[k + 1] = bumped && k % 2 ? std::nextafter(cx[k % 3], HUGE_VAL) : cx[k % 3];
      y[k + 1] = bumped && k % 2 ? std::nextafter(cy[k % 3], HUGE_VAL) : cy[k % 3];
    }
    convexhull(x, y, hx, hy, sheethulltolerance);
    ASSERT_EQ(hx.length(), 4) << bumped;
    const int corners[] = {2, 3, 1};  // from the lowest, counter-clockwise
    for (int i = 1; i <= 3; ++i) {
      EXPECT_NEAR(hx[i], cx[corners[i - 1] - 1], 1e-15) << bumped << ' ' << i;
      EXPECT_NEAR(hy[i], cy[corners[i - 1] - 1], 1e-15) << bumped << ' ' << i;
    }
  }
}

TEST(Convexhull, FewPoints) {
  TarrayD hx, hy;
  convexhull(vec1({}), vec1({}), hx, hy);
  EXPECT_EQ(hx.length(), 1);
  convexhull(vec1({2, 2}), vec1({3, 3}), hx, hy);
  ASSERT_EQ(hx.length(), 2);
  EXPECT_EQ(hx[1], 2.0);
}

}  // namespace
}  // namespace vemra
