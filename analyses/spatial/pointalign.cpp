/*
 * Finds points whose neighbours within a radius lie along one axis. pointalignments passes over
 * points too near the edge of the extents, runs aligntest on the others and keeps those that meet
 * the level, count and distance conditions.
 */
#include "pointalign.h"

#include <cmath>
#include <numbers>

#include <numerics/mathfunctions.h>

#include "pointpattern.h"

namespace vemra {

namespace {

// The thresholds c1, c2, c3 of the small-sample levels for n = 2..7.
constexpr double alignthresholds[6][3] = {{0.988, 0.997, 0.9992}, {0.885, 0.941, 0.97},
                                          {0.768, 0.847, 0.905},  {0.677, 0.754, 0.816},
                                          {0.618, 0.69, 0.753},   {0.572, 0.642, 0.702}};

}  // namespace

Taligntest aligntest(const TarrayD& x, const TarrayD& y, std::int32_t np, std::int32_t i, double R) {
  constexpr double twopi = 2 * std::numbers::pi;
  Taligntest t;
  double C = 0, S = 0, sumdist = 0;
  for (std::int32_t j = 1; j <= np; ++j) {
    if (j == i) continue;
    // Coordinates equal within rounding (pointrange) are the same: a point
    // repeated in decimals lies at the point itself, in direction 0.
    const double dx = pointrange(x[i], x[j]), dy = pointrange(y[i], y[j]);
    const double d = std::hypot(dx, dy);
    if (!(d < R)) continue;
    ++t.n;
    sumdist += d;
    double theta = std::atan2(dy, dx);
    if (theta < 0) theta += twopi;
    // Doubling makes opposite neighbours agree: directions of 30 and 210 degrees become 60 and
    // 420, which wraps to 60.
    theta *= 2;
    while (theta >= twopi) theta -= twopi;
    C += std::cos(theta);
    S += std::sin(theta);
  }
  if (t.n <= 1) return t;
  const double n = t.n;
  t.ratio = sumdist / (n * R);
  t.Rbar = std::sqrt(C * C + S * S) / n;
  t.theta = std::atan2(S, C) / 2;
  const double r2 = t.Rbar * t.Rbar;
  t.p = gammq(1, ((2 * n - 1) * r2 + n * r2 * r2 / 2) / 2);
  if (t.n <= 7) {
    // Row 0 serves two neighbours. There Rbar = 0.998 reaches 0.997 but not 0.9992, so p becomes
    // 0.03; below 0.988 the gammq value stays.
    const double* c = alignthresholds[t.n - 2];
    if (t.Rbar >= c[2])
      t.p = 0;
    else if (t.Rbar >= c[1])
      t.p = 0.03;
    else if (t.Rbar >= c[0])
      t.p = 0.07;
  }
  return t;
}

Tpointalign pointalignments(const TarrayD& x, const TarrayD& y, std::int32_t np, double R, double alpha,
                            bool dispersionfilter) {
  Tpointalign a;
  // A point gives at most one line, so np entries suffice; numlines tells how many are filled.
  a.theta.setlength(np + 1);
  a.alignindex.setlength(np + 1);
  if (np < 1) return a;
  const Tpointextent e = pointextent(x, y, np);
  for (std::int32_t i = 1; i <= np; ++i) {
    // With x from 0 to 10 and R = 1, only x in 1..9 is tested; an R above half of either range
    // leaves no point.
    if (!(e.xmin + R <= x[i] && x[i] <= e.xmax - R && e.ymin + R <= y[i] && y[i] <= e.ymax - R)) continue;
    const Taligntest t = aligntest(x, y, np, i, R);
    // 0.666 lies inside the band tested below, so without the filter that condition holds.
    const double ratio = dispersionfilter ? t.ratio : 0.666;
    if (t.n >= 2 && alpha > t.p && 0.6 < ratio && ratio < 0.74) {
      ++a.numlines;
      a.theta[a.numlines] = t.theta;
      a.alignindex[a.numlines] = i;
    }
  }
  return a;
}

}  // namespace vemra
