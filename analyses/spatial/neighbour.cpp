#include "neighbour.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include <numerics/dataunit.h>
#include <numerics/geometry.h>
#include <numerics/mathfunctions.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

#include "pointpattern.h"

namespace vemra {

double convexarea(const TarrayD& x, const TarrayD& y, std::int32_t n) {
  TarrayD px(n + 1), py(n + 1), hx, hy;
  for (std::int32_t i = 1; i <= n; ++i) {
    px[i] = x[i];
    py[i] = y[i];
  }
  convexhull(px, py, hx, hy, sheethulltolerance);
  const std::ptrdiff_t v = hx.length() - 1;
  double sum = 0;
  for (std::ptrdiff_t j = 1; j <= v; ++j) {
    const std::ptrdiff_t k = j == v ? 1 : j + 1;
    sum += hx[j] * hy[k] - hx[k] * hy[j];
  }
  return sum / 2;
}

namespace {

// The analysis of nearestneighbours, all in the unit of x and y; the density
// left to the caller.
bool neighboursinunit(const TarrayD& x, const TarrayD& y, std::int32_t n, Tneighbourarea area, Tneighbouredge edge,
                      Tneighbour& result) {
  const Tpointextent e = pointextent(x, y, n);
  const double W = pointrange(e.xmin, e.xmax), H = pointrange(e.ymin, e.ymax);
  // Points of one x or one y lie on a line, whatever the rounding of their
  // hull.
  const double A = !(W > 0 && H > 0) ? 0.0 : area == Tneighbourarea::rectangle ? W * H : convexarea(x, y, n);
  // Points on one line leave a hull whose area is the rounding of their
  // coordinates: zero relative to the square of the longer side (the
  // rectangle of a vertical or horizontal line has no area to compare with).
  const double side = std::max(W, H);
  if (!(A > 0) || zerowithinrounding(A, side * side)) return false;
  Tneighbour r;
  r.n = n;
  r.A = A;
  const double N = n;
  r.delta = std::sqrt(A / N) / 2;
  r.s = std::sqrt(A * 0.8584073464102068 / (4 * std::numbers::pi * N * N));
  if (edge == Tneighbouredge::donnelly) {
    const double P = 2 * (W + H);
    float n5 = float(n);
    n5 = n5 * n5 * n5 * n5 * n5;
    r.delta = std::sqrt(A / N) / 2 + (0.0514 + 0.0412 / std::sqrt(N)) * P / N;
    r.s = std::sqrt(0.07 * A / (N * N) + 0.037 * P * std::sqrt(A / double(n5)));
  }
  r.nndists.setlength(n + 1);
  r.nndirs.setlength(n + 1);
  const bool wrap = edge == Tneighbouredge::wraparound;
  double sum = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    // The first of the nearest, searched from the first other point rather
    // than from a bound such as 1e10, which points far apart (coordinates
    // near 1E140) all exceed. Coordinates equal within rounding (pointrange)
    // are the same: points at one place are at distance 0 in direction 0,
    // whether or not their decimals round alike.
    double best = 0;
    std::int32_t nearest = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == i) continue;
      double dx = std::fabs(pointrange(x[j], x[i])), dy = std::fabs(pointrange(y[j], y[i]));
      if (wrap) {
        dx = std::min(dx, W - dx);
        dy = std::min(dy, H - dy);
      }
      const double d = std::sqrt(dx * dx + dy * dy);
      if (nearest == 0 || d < best) {
        best = d;
        nearest = j;
      }
    }
    double dir = std::atan2(pointrange(y[nearest], y[i]), pointrange(x[nearest], x[i])) * 180 / std::numbers::pi;
    while (dir < 0) dir += 180;
    while (dir > 180) dir -= 180;
    r.nndists[i] = best;
    r.nndirs[i] = dir;
    sum += best;
  }
  r.dmean = sum / N;
  r.R = r.dmean / r.delta;
  r.Z = (r.dmean - r.delta) / r.s;
  r.p = erfcomp(std::fabs(r.Z) / std::sqrt(2.0));
  result = std::move(r);
  return true;
}

}  // namespace

bool nearestneighbours(const TarrayD& x, const TarrayD& y, std::int32_t n, Tneighbourarea area,
                       Tneighbouredge edge, Tneighbour& result) {
  const double unit = pointunit(x, y, n);
  TarrayD xs(n + 1), ys(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    xs[i] = x[i] * unit;
    ys[i] = y[i] * unit;
  }
  Tneighbour r;
  if (!neighboursinunit(xs, ys, n, area, edge, r)) return false;
  r.density = n / r.A;
  todataunit(r, unit);
  result = std::move(r);
  return true;
}

void neighbourcurve(const Tneighbour& r, double startbin, double endbin, std::int32_t bins, TarrayD& cx,
                    TarrayD& cy) {
  const double unit = ordinaryunitscale(std::max(std::fabs(endbin), r.delta));
  const double delta = r.delta * unit, binwidth = (endbin - startbin) * unit / bins;
  const double lambda = 1 / ((2 * delta) * (2 * delta));
  cx.setlength(102);
  cy.setlength(102);
  for (std::int32_t k = 1; k <= 101; ++k) {
    const double xk = (k - 1) * endbin * 1.1 / 100;
    cx[k] = xk;
    cy[k] = r.n * binwidth * 2 * std::numbers::pi * lambda * (xk * unit) *
            std::exp(-std::numbers::pi * lambda * (xk * unit) * (xk * unit));
  }
}

}  // namespace vemra
