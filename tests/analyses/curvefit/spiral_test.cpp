#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <analyses/curvefit/spiral.h>
#include <numerics/amoeba.h>

#include "curvefitarrays.h"

namespace vemra {
namespace {

using test::onebased;

// Exact points of r = a e^(b theta) or a + b theta about (cx, cy), taken at
// theta = t0, t0 + step, ... (clockwise when step < 0).
void spiralpoints(Tspiraltype type, double a, double b, double cx, double cy, double t0, double step, std::int32_t n,
                  TarrayD& x, TarrayD& y) {
  x.setlength(n + 1);
  y.setlength(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    const double t = t0 + (i - 1) * step;
    const double r = type == Tspiraltype::logarithmic ? a * std::exp(b * t) : a + b * t;
    x[i] = cx + r * std::cos(t);
    y[i] = cy + r * std::sin(t);
  }
}

TEST(SpiralFit, RecoversExactSpiralsOfBothTypes) {
  struct Tcase {
    Tspiraltype type;
    double a, b, cx, cy, t0, step;
  };
  const Tcase cases[] = {
      {Tspiraltype::logarithmic, 1.5, 0.2, 2, -1, 0.3, 0.4},
      {Tspiraltype::logarithmic, 2.0, -0.15, -5, 3, 0.0, 0.5},
      {Tspiraltype::archimedean, 0.5, 0.8, -3, 4, 0.5, 0.35},
      {Tspiraltype::archimedean, 1.0, 0.6, 10, 20, 12.0, -0.4},  // digitised inwards
  };
  for (const Tcase& c : cases) {
    TarrayD x, y;
    spiralpoints(c.type, c.a, c.b, c.cx, c.cy, c.t0, c.step, 25, x, y);
    const Tspiralfit f = fitspiral(x, y, 25, c.type);
    EXPECT_NEAR(f.xc, c.cx, 1e-6);
    EXPECT_NEAR(f.yc, c.cy, 1e-6);
    EXPECT_NEAR(f.rms, 0, 1e-6);
    // Angles are unwrapped from atan2 of the first point, so theta may be
    // shifted by a whole number of turns: compare the curve, not a itself.
    const double shift = std::round((c.t0 - std::atan2(y[1] - c.cy, x[1] - c.cx)) / (2 * std::numbers::pi));
    const double t1 = c.t0 - shift * 2 * std::numbers::pi;
    const double r1 = std::hypot(x[1] - c.cx, y[1] - c.cy);
    const double fitted = c.type == Tspiraltype::logarithmic ? f.a * std::exp(f.b * t1) : f.a + f.b * t1;
    EXPECT_NEAR(fitted, r1, 1e-6);
    EXPECT_NEAR(f.b, c.b, 1e-6);
    EXPECT_NEAR(f.thmax - f.thmin, 24 * std::fabs(c.step), 1e-6);
  }
}

// SciPy: minimize(crit, [2.3, -0.8], method = "Nelder-Mead", xatol 1e-10,
// fatol 1e-14) on the same criterion (numpy unwrap, polyfit of ln r or r).
TEST(SpiralFit, NoisySpiralReachesScipysOptimum) {
  const TarrayD x = onebased({3.49, 3.294, 2.835, 2.064, 1.126, 0.12, -0.629, -0.907, -0.5, 0.516, 1.966, 3.719, 5.518,
                              6.974, 7.385, 6.646, 4.886, 1.971, -1.435, -4.765});
  const TarrayD y = onebased({-0.725, 0.061, 0.663, 1.015, 1.055, 0.603, -0.441, -1.619, -3.012, -4.15, -4.904, -4.805,
                              -3.904, -2.178, 0.132, 2.705, 4.867, 6.142, 6.128, 4.337});
  const Tspiralfit lg = fitspiral(x, y, 20, Tspiraltype::logarithmic);
  EXPECT_NEAR(lg.xc, 1.98275915, 1e-4);
  EXPECT_NEAR(lg.yc, -1.01810326, 1e-4);
  EXPECT_NEAR(lg.rms, 0.03896072502, 1e-8);
  const Tspiralfit ar = fitspiral(x, y, 20, Tspiraltype::archimedean);
  EXPECT_NEAR(ar.xc, 2.10599448, 1e-4);
  EXPECT_NEAR(ar.yc, -0.64241764, 1e-4);
  EXPECT_NEAR(ar.rms, 0.3707242655, 1e-8);
}

// The same points near 1E-150 and 1E100, and in ordinary units: the fit is
// taken in a power-of-two unit, so the centre, the radii and the residual
// are those of the points at unit 1, scaled, and b of the logarithmic
// spiral the same. At 2^40 the start's bound of 1,000,000 in the data's
// unit had sent the start elsewhere.
TEST(SpiralFit, NoisySpiralInAnotherUnit) {
  const TarrayD x = onebased({3.49, 3.294, 2.835, 2.064, 1.126, 0.12, -0.629, -0.907, -0.5, 0.516, 1.966, 3.719, 5.518,
                              6.974, 7.385, 6.646, 4.886, 1.971, -1.435, -4.765});
  const TarrayD y = onebased({-0.725, 0.061, 0.663, 1.015, 1.055, 0.603, -0.441, -1.619, -3.012, -4.15, -4.904, -4.805,
                              -3.904, -2.178, 0.132, 2.705, 4.867, 6.142, 6.128, 4.337});
  for (const Tspiraltype type : {Tspiraltype::logarithmic, Tspiraltype::archimedean}) {
    const Tspiralfit plain = fitspiral(x, y, 20, type);
    for (const double factor : {1e-150, 1e100, 1e-6, 0x1p-20, 0x1p-40, 0x1p40}) {
      TarrayD xs(21), ys(21);
      for (std::int32_t i = 1; i <= 20; ++i) {
        xs[i] = x[i] * factor;
        ys[i] = y[i] * factor;
      }
      const Tspiralfit f = fitspiral(xs, ys, 20, type);
      EXPECT_NEAR(f.xc / factor, plain.xc, 1e-4) << factor;
      EXPECT_NEAR(f.yc / factor, plain.yc, 1e-4) << factor;
      EXPECT_NEAR(f.rms / factor, plain.rms, 1e-8) << factor;
      const double bunit = type == Tspiraltype::archimedean ? factor : 1;
      EXPECT_NEAR(f.b / bunit, plain.b, 1e-4) << factor;
      EXPECT_NEAR(f.thmax - f.thmin, plain.thmax - plain.thmin, 1e-4) << factor;
    }
  }
}

TEST(SpiralFit, StartingCentre) {
  // Chords of length 2 at 0 and pi/4: rho = 2 tan(pi/4) = 2 along the left
  // normal of the first chord from (0, 0).
  double cx, cy;
  spiralstart(onebased({0, 2, 3}), onebased({0, 0, 1}), 3, cx, cy);
  EXPECT_NEAR(cx, 0, 1e-12);
  EXPECT_NEAR(cy, 2, 1e-12);
  // The same far from the origin: 2,000,000 is no huge radius for points
  // there (the limit, 1,000,000, is in the unit where the points' largest
  // magnitude lies in [0.5, 1)).
  spiralstart(onebased({2e6, 2e6 + 2, 2e6 + 3}), onebased({0, 0, 1}), 3, cx, cy);
  EXPECT_NEAR(cx, 2e6, 1e-6);
  EXPECT_NEAR(cy, 2, 1e-6);
  // Nearly collinear points: the start falls back to the points' mean, in
  // any unit (times 2^-40 their radius of curvature, 2E12 at unit 1, was
  // below 1,000,000 in the data's unit, and kept).
  for (const double factor : {1.0, 0x1p-40, 0x1p40}) {
    TarrayD x = onebased({0, 1, 2, 3}), y = onebased({0, 1e-12, 0, 1e-12});
    for (std::int32_t i = 1; i <= 4; ++i) {
      x[i] *= factor;
      y[i] *= factor;
    }
    spiralstart(x, y, 4, cx, cy);
    EXPECT_DOUBLE_EQ(cx, 1.5 * factor);
    EXPECT_NEAR(cy, 0.5e-12 * factor, 1e-20 * factor);
  }
}

// Points that are no spiral (measurements of 30 specimens, length against
// width): the fit depends on its start, which in another unit was taken
// elsewhere (times 2^40 the start of unit 1, (64, -9.6), passed 1,000,000 in
// the data's unit and became the points' mean). The start is chosen alike
// in every unit, and so is the fit.
TEST(SpiralFit, PointsThatAreNoSpiralFitAlikeInAnyUnit) {
  const TarrayD x = onebased({60.42, 52.59, 64.52, 50.97, 55.26, 68.48, 67.67, 47.32, 66.21, 61.01,
                              48.93, 76.57, 50.59, 60.88, 86.39, 66.7,  53.4,  72.96, 53.6,  61.58,
                              71.52, 70.23, 51.58, 77.31, 60.58, 53.58, 67.24, 56.76, 51.42, 69.35});
  const TarrayD y = onebased({24.546, 22.725, 26.552, 20.149, 23.622, 28.931, 28.781, 20.286, 26.092, 24.565,
                              22.446, 29.049, 20.442, 27.903, 35.005, 26.093, 23.426, 32.534, 22.816, 30.383,
                              28.039, 29.733, 23.543, 29.57,  24.939, 23.662, 26.219, 22.52,  24.945, 28.241});
  for (const Tspiraltype type : {Tspiraltype::logarithmic, Tspiraltype::archimedean}) {
    const Tspiralfit plain = fitspiral(x, y, 30, type);
    for (const double factor : {0x1p-40, 0x1p40}) {
      TarrayD xs(31), ys(31);
      for (std::int32_t i = 1; i <= 30; ++i) {
        xs[i] = x[i] * factor;
        ys[i] = y[i] * factor;
      }
      const Tspiralfit f = fitspiral(xs, ys, 30, type);
      EXPECT_NEAR(f.xc / factor, plain.xc, 1e-6 * std::fabs(plain.xc)) << factor;
      EXPECT_NEAR(f.yc / factor, plain.yc, 1e-6 * std::fabs(plain.yc)) << factor;
      EXPECT_NEAR(f.rms / factor, plain.rms, 1e-8 * plain.rms) << factor;
      EXPECT_NEAR(f.thmax - f.thmin, plain.thmax - plain.thmin, 1e-6) << factor;
    }
  }
}

// Three points taken again and again lie on the circle through them: a
// spiral without exponent and without residual, with halves and in tenths
// (the exponent was 2E-18, the MSE 1E-31).
TEST(SpiralFit, ThreePointsRepeatedLieOnACircle) {
  const double points[3][2] = {{1.5, 2.25}, {2.5, 1.75}, {3, 3.25}};
  for (const double unit : {1.0, 0.1, 0.7}) {
    SCOPED_TRACE(unit);
    TarrayD x(21), y(21);
    for (std::int32_t i = 1; i <= 20; ++i) {
      x[i] = QString::number(points[(i - 1) % 3][0] * unit, 'g', 12).toDouble();
      y[i] = QString::number(points[(i - 1) % 3][1] * unit, 'g', 12).toDouble();
    }
    const Tspiralfit f = fitspiral(x, y, 20, Tspiraltype::logarithmic);
    EXPECT_EQ(f.b, 0.0);
    EXPECT_EQ(f.rms, 0.0);
  }
}

// Points on a straight line, in any direction and unit, have no spiral (its
// centre lies at infinity); others do.
TEST(SpiralFit, PointsOnAStraightLine) {
  const TarrayD tenths = onebased({0.5, 1.2, 0.2, 0.9, 1.6, 0.6}), level = onebased({0.7, 0.7, 0.7, 0.7, 0.7, 0.7});
  const TarrayD line = onebased({2, 3.4, 1.4, 2.8, 4.2, 2.2});  // 2x + 1
  const TarrayD rounding = onebased({0.3, 0.1 + 0.2, 0.3, 0.1 + 0.2, 0.3, 0.1 + 0.2});
  for (const auto& [x, y] : {std::pair{tenths, tenths}, std::pair{tenths, line}, std::pair{tenths, level},
                             std::pair{level, tenths}, std::pair{rounding, tenths}, std::pair{tenths, rounding}})
    EXPECT_TRUE(onstraightline(x, y, 6)) << x[2] << ' ' << y[2];
  const TarrayD off = onebased({0.5, 1.2, 0.2, 0.9, 1.6, 0.7});
  EXPECT_FALSE(onstraightline(tenths, off, 6));
  // Near 1E-298, where the sum of squares about the line underflows in the
  // data's unit, and with y a million times x.
  for (const auto& [ux, uy] : {std::pair{1e-298, 1e-298}, std::pair{1.0, 1e6}, std::pair{1e-150, 1e150}}) {
    TarrayD x(7), y(7);
    for (std::int32_t i = 1; i <= 6; ++i) {
      x[i] = tenths[i] * ux;
      y[i] = off[i] * uy;
    }
    EXPECT_FALSE(onstraightline(x, y, 6)) << ux << ' ' << uy;
  }
}

TEST(SpiralFit, ZeroStartCoordinateIsStillFitted) {
  // Centre (0, 3): the start's x is 0 from the circle-like first turn.
  TarrayD x, y;
  spiralpoints(Tspiraltype::archimedean, 2, 0.3, 0, 3, 0.0, 0.3, 30, x, y);
  const Tspiralfit f = fitspiral(x, y, 30, Tspiraltype::archimedean);
  EXPECT_NEAR(f.xc, 0, 1e-6);
  EXPECT_NEAR(f.yc, 3, 1e-6);
  // A point on the centre makes the criterion infinite.
  double a, b;
  EXPECT_TRUE(std::isinf(spiralcriterion(x, y, 30, Tspiraltype::logarithmic, x[4], y[4], a, b)));
}

TEST(SpiralFit, ExtrapolationInwards) {
  Tspiralfit f;
  f.a = 1;
  f.b = 0.5;
  f.thmin = 1;
  f.thmax = 3;
  TarrayD cx, cy;
  spiralcurve(f, Tspiraltype::archimedean, true, cx, cy);
  EXPECT_NEAR(std::hypot(cx[1], cy[1]), 0, 1e-12);  // starts where r = 0, theta = -2
  EXPECT_NEAR(std::atan2(cy[201], cx[201]), 3, 1e-12);
  f.b = -0.5;
  spiralcurve(f, Tspiraltype::logarithmic, true, cx, cy);  // theta to 3 + 1.5 * 2
  EXPECT_NEAR(std::hypot(cx[201], cy[201]), std::exp(-0.5 * 6), 1e-12);
  EXPECT_NEAR(std::hypot(cx[1], cy[1]), std::exp(-0.5), 1e-12);
}

TEST(Amoeba, ZeroAtBestAndWorstRunsToTheLimit) {
  TarrayDD p(4, 3);
  p[2][1] = 1;
  p[3][2] = 1;
  TarrayD y(4);
  const std::int32_t n = amoeba(p, y, 2, 1e-8, [](const TarrayD&) { return 0.0; });
  EXPECT_GT(n, 5000);
  EXPECT_LE(n, 5003);
}

}  // namespace
}  // namespace vemra
