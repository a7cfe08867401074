/*
 * Measures how densely axes crowd around each point of a square grid over the net, and traces and
 * clips lines of equal density. GridKamb sends each grid point through the inverse projection and
 * weighs the data around that direction. ContourGrid later walks the cells of such a grid, taking
 * its edge crossings from Interpolate, and returns unclipped segments. The caller passes these to
 * ClipLineCircle, which relies on LineCircleInt.
 */
#include "sphericaldensity.h"

#include <algorithm>
#include <cmath>

#include <numerics/parallel.h>
#include <numerics/series.h>

#include "spherical.h"

namespace vemra {

namespace {

struct Tkambweights {
  double f = 0, b = 0, c = 0;
};

// For n = 100 and sigma = 3, a is 0.083 and f 0.917, so a datum counts within about 23 degrees of
// the grid point; b is 2.75 and the inverse area c 24.2. A datum exactly on the grid point then
// adds c (1 - f) = 2, or 3 with the squared weight.
Tkambweights kambweights(std::int32_t n, double sigma, int smoothing) {
  const double a = sigma * sigma / (n + sigma * sigma);
  Tkambweights k;
  k.f = 1 - a;
  k.b = std::sqrt(n * a * (1 - a));
  if (smoothing == inversearea) k.c = 2 / (1 - k.f);
  if (smoothing == inverseareasquared) k.c = 3 / ((1 - k.f) * (1 - k.f));
  if (smoothing == exponentialsmoothing) {
    k.c = 2 * (n / (sigma * sigma) + 1);
    k.b = std::sqrt(n * (k.c / 2 - 1) / (k.c * k.c));
  }
  return k;
}

double kambcount(const std::array<double, 3>& u, const std::vector<std::array<double, 3>>& data, const Tkambweights& k,
                 int smoothing) {
  double sum = 0;
  for (const std::array<double, 3>& v : data) {
    // The absolute value makes both ends of an axis count alike. The exponential weight has no
    // cutoff, so there even distant data add a little.
    const double d = std::fabs(u[0] * v[0] + u[1] * v[1] + u[2] * v[2]);
    if (smoothing == exponentialsmoothing)
      sum += std::exp(k.c * (d - 1));
    else if (d >= k.f)
      sum += smoothing == inversearea ? k.c * (d - k.f) : k.c * (d - k.f) * (d - k.f);
  }
  // The result can be negative: with no datum in reach, n = 100 and sigma = 3 give -0.5 / 2.75 =
  // -0.18.
  return (sum - 0.5) / k.b;
}

double segmentlength(const QPointF& a, const QPointF& b) { return std::hypot(b.x() - a.x(), b.y() - a.y()); }

}  // namespace

Tkambgrid GridKamb(const std::vector<std::array<double, 3>>& data, double sigma, int smoothing, int projection,
                   std::int32_t size) {
  const Tkambweights k = kambweights(static_cast<std::int32_t>(data.size()), sigma, smoothing);
  Tkambgrid r;
  r.grid = TarrayDD(size + 1, size + 1);
  // Each i writes only its own row and the data are just read, so the rows need no locking. size
  // must be at least 2, or the spacing divides by 0.
  parallelfor(1, size, [&](std::int64_t i) {
    const double x = -1 + 2.0 * static_cast<double>(i - 1) / (size - 1);
    for (std::int32_t j = 1; j <= size; ++j) {
      const double y = -1 + 2.0 * (j - 1) / (size - 1);
      r.grid[static_cast<std::int32_t>(i)][j] = kambcount(spherebproject(x, y, projection), data, k, smoothing);
    }
  });
  const Tvaluerange range = presentrange(r.grid, size, size);
  r.minimum = range.lo;
  r.maximum = range.hi;
  return r;
}

bool Interpolate(double x1, double y1, double z1, double x2, double y2, double z2, double level, double& x, double& y) {
  // The ends are tested in this order so that an edge lying wholly on the level still yields its
  // first end. After both tests, equal z values fall on the same side and are refused, which keeps
  // the division below from meeting 0.
  if (level == z1) {
    x = x1;
    y = y1;
    return true;
  }
  if (level == z2) {
    x = x2;
    y = y2;
    return false;
  }
  if ((level - z1 > 0) == (level - z2 > 0)) return false;
  const double t = (level - z1) / (z2 - z1);
  x = x1 + t * (x2 - x1);
  y = y1 + t * (y2 - y1);
  return true;
}

std::vector<QLineF> ContourGrid(const TarrayDD& grid, std::int32_t size, double xfrom, double yfrom, double xto,
                                double yto, double level) {
  const double dx = (xto - xfrom) / (size - 1), dy = (yto - yfrom) / (size - 1);
  std::vector<QLineF> segments;
  for (std::int32_t i = 1; i < size; ++i)
    for (std::int32_t j = 1; j < size; ++j) {
      const double xa = xfrom + (i - 1) * dx, xb = xa + dx, ya = yfrom + (j - 1) * dy, yd = ya + dy;
      const double za = grid[i][j], zb = grid[i + 1][j], zc = grid[i + 1][j + 1], zd = grid[i][j + 1];
      QPointF P[4];
      double px = 0, py = 0;
      int bits = 0;
      // The edges run round the cell, each starting where the one before ends, so a corner exactly
      // on the level is reported once, by the edge that starts there. Bit e of bits marks a
      // crossing on edge e.
      const struct {
        double x1, y1, z1, x2, y2, z2;
      } edges[4] = {
          {xa, ya, za, xb, ya, zb}, {xb, ya, zb, xb, yd, zc}, {xb, yd, zc, xa, yd, zd}, {xa, yd, zd, xa, ya, za}};
      for (int e = 0; e < 4; ++e)
        if (Interpolate(edges[e].x1, edges[e].y1, edges[e].z1, edges[e].x2, edges[e].y2, edges[e].z2, level, px, py)) {
          P[e] = QPointF(px, py);
          bits |= 1 << e;
        }
      // Edges 0 and 1 give 1 + 2 = 3, and so on for each pair. A single bit, as when the level
      // only touches a corner, draws nothing.
      switch (bits) {
        case 3:
          segments.emplace_back(P[0], P[1]);
          break;
        case 5:
          segments.emplace_back(P[0], P[2]);
          break;
        case 6:
          segments.emplace_back(P[1], P[2]);
          break;
        case 9:
          segments.emplace_back(P[0], P[3]);
          break;
        case 10:
          segments.emplace_back(P[1], P[3]);
          break;
        case 12:
          segments.emplace_back(P[2], P[3]);
          break;
        case 15:
          if (segmentlength(P[1], P[2]) + segmentlength(P[3], P[0]) >
              segmentlength(P[0], P[1]) + segmentlength(P[2], P[3])) {
            segments.emplace_back(P[0], P[1]);
            segments.emplace_back(P[2], P[3]);
          } else {
            segments.emplace_back(P[1], P[2]);
            segments.emplace_back(P[3], P[0]);
          }
          break;
        default:
          break;
      }
    }
  return segments;
}

// Solves B t^2 + 2 C t + (x1^2 + y1^2 - r^2) = 0. From (-2, 0) to (2, 0) with r = 1, B is 16, C -8
// and D 16, so t1 = 0.25 and t2 = 0.75. A line that only touches the circle has D = 0 and is
// refused.
bool LineCircleInt(double x1, double y1, double x2, double y2, double r, double& t1, double& t2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double B = dx * dx + dy * dy, C = dx * x1 + dy * y1;
  const double D = C * C - B * (x1 * x1 + y1 * y1 - r * r);
  if (!(D > 0) || !(std::fabs(B) > 1e-6)) return false;
  t1 = (-C - std::sqrt(D)) / B;
  t2 = (-C + std::sqrt(D)) / B;
  return true;
}

bool ClipLineCircle(double& x1, double& y1, double& x2, double& y2, double r) {
  if ((x1 < -r && x2 < -r) || (x1 > r && x2 > r) || (y1 < -r && y2 < -r) || (y1 > r && y2 > r)) return false;
  double t1 = 0, t2 = 0;
  if (!LineCircleInt(x1, y1, x2, y2, r, t1, t2) || t2 < 0 || t1 > 1) return false;
  // The first point is saved because it may be moved before the second is worked out from it.
  const double dx = x2 - x1, dy = y2 - y1, ox = x1, oy = y1;
  if (t1 > 0) {
    x1 = ox + t1 * dx;
    y1 = oy + t1 * dy;
  }
  if (t2 < 1) {
    x2 = ox + t2 * dx;
    y2 = oy + t2 * dy;
  }
  return true;
}

}  // namespace vemra
