#include "ripley.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

#include "ripleysort.h"

namespace vemra {

namespace {

// What the edge weights of one point's circles need: its distances to the
// four edges and its eight corner angles, each the angle at the point between
// an edge's normal through it and the direction of a corner.
struct Tripleypoint {
  double x, y;
  double left, right, bottom, top;
  double LT, LB, RT, RB, BL, BR, TL, TR;
};

Tripleypoint ripleypoint(double x, double y, const Tpointpattern& p) {
  const double left = x - p.minx, right = p.maxx - x, bottom = y - p.miny, top = p.maxy - y;
  return {x,
          y,
          left,
          right,
          bottom,
          top,
          std::atan(top / left),
          std::atan(bottom / left),
          std::atan(top / right),
          std::atan(bottom / right),
          std::atan(left / bottom),
          std::atan(right / bottom),
          std::atan(left / top),
          std::atan(right / top)};
}

// The two half-arcs of the circle of radius r outside an edge at the distance
// e: each ends where the circle meets the edge, or at the corner (angle clo or
// chi) when the meeting point lies beyond the edge's end lo or hi, pos being
// the point's coordinate along the edge. The meeting point's offset
// s = r sin(phi) never exceeds r, so it is needed only when the circle
// crosses an end's edge too (reacheslo, reacheshi); r sqrt(1 - u^2) equals it
// to a few units in the last place and decides both ends unless one lies
// within a relative 1e-12 of the circle, where the sine itself decides.
double ripleyhalfarcs(double e, double r, double pos, double lo, double hi, double clo, double chi, bool reacheslo,
                      bool reacheshi) {
  const double u = e / r, phi = std::acos(u);
  if (!reacheslo && !reacheshi) return phi + phi;
  double s = r * std::sqrt((1 - u) * (1 + u));
  const double margin = 1e-12 * (std::abs(pos) + s + std::abs(lo) + std::abs(hi));
  if (!(u >= 0 && std::abs(pos + s - hi) > margin && std::abs(pos - s - lo) > margin)) s = r * std::sin(phi);
  return (pos + s > hi ? chi : phi) + (pos - s < lo ? clo : phi);
}

// 2 pi over the angle of the circle of radius r about the point inside p's
// rectangle.
double ripleyweight(const Tripleypoint& c, double r, const Tpointpattern& p) {
  const bool left = c.x - r < p.minx, right = c.x + r > p.maxx;
  const bool bottom = c.y - r < p.miny, top = c.y + r > p.maxy;
  double a = 2 * std::numbers::pi;
  if (left) a -= ripleyhalfarcs(c.left, r, c.y, p.miny, p.maxy, c.LB, c.LT, bottom, top);
  if (right) a -= ripleyhalfarcs(c.right, r, c.y, p.miny, p.maxy, c.RB, c.RT, bottom, top);
  if (bottom) a -= ripleyhalfarcs(c.bottom, r, c.x, p.minx, p.maxx, c.BL, c.BR, left, right);
  if (top) a -= ripleyhalfarcs(c.top, r, c.x, p.minx, p.maxx, c.TL, c.TR, left, right);
  return 2 * std::numbers::pi / a;
}

// The points in ascending order of x, with their numbers, so that a point's
// neighbours closer than some distance are looked for only among those as
// close in x.
struct Tripleystrip {
  std::vector<double> x, y;
  std::vector<std::int32_t> point;
};

Tripleystrip ripleystrip(const TarrayD& x, const TarrayD& y, std::int32_t n) {
  std::vector<std::int32_t> order(std::max(n, 0));
  std::iota(order.begin(), order.end(), 1);
  std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) { return x[a] < x[b]; });
  Tripleystrip strip;
  strip.point = order;
  for (const std::int32_t i : order) {
    strip.x.push_back(x[i]);
    strip.y.push_back(y[i]);
  }
  return strip;
}

}  // namespace

TarrayD ripleydistances(const Tpointpattern& p, std::int32_t bins) {
  const double t = std::min(p.maxx - p.minx, p.maxy - p.miny) / 2;
  TarrayD d(bins + 1);
  for (std::int32_t l = 1; l <= bins; ++l) d[l] = l * t / bins;
  return d;
}

void ripleyk(const TarrayD& x, const TarrayD& y, std::int32_t n, const Tpointpattern& p, double A,
             const TarrayD& dist, std::int32_t bins, TarrayD& k) {
  k.setlength(bins + 1);
  std::fill(&k[0], &k[0] + bins + 1, 0.0);
  const double dmax = dist[bins];
  std::vector<double> r(n + 1);
  Tripleydistancesort sorter;
  const Tripleystrip strip = ripleystrip(x, y, n);
  // A distance never falls below its x difference by more than rounding.
  const double reach = dmax * (1 + 1e-9);
  for (std::int32_t i = 1; i <= n; ++i) {
    const auto begin = strip.x.begin();
    const auto first = std::partition_point(begin, strip.x.end(), [&](double xq) { return x[i] - xq > reach; });
    const auto last = std::partition_point(first, strip.x.end(), [&](double xq) { return xq - x[i] <= reach; });
    // The distances closer than d(bins), gathered without a branch on each.
    std::int32_t m = 0;
    for (auto q = first - begin; q < last - begin; ++q) {
      const double dx = x[i] - strip.x[q], dy = y[i] - strip.y[q];
      const double s = std::sqrt(dx * dx + dy * dy);
      r[m] = s;
      m += (s < dmax) & (strip.point[q] != i);
    }
    sorter.sort(r, m, dmax);
    // Ascending distances keep the edge tests of the weights predictable.
    const Tripleypoint point = ripleypoint(x[i], y[i], p);
    double sum = 0;
    std::int32_t next = 0;
    for (std::int32_t l = 1; l <= bins; ++l) {
      while (next < m && r[next] < dist[l]) sum += ripleyweight(point, r[next++], p);
      k[l] += sum;
    }
  }
  const double scale = A / (double(n) * n);
  for (std::int32_t l = 1; l <= bins; ++l) k[l] *= scale;
}

Tripleyenvelope ripleyenvelope(const Tpointpattern& p, double A, const TarrayD& dist, std::int32_t bins,
                               const std::function<void(int)>& progress, bool parallel) {
  Tripleyenvelope e;
  TarrayDD all(ripleypatterns + 1, bins + 1);
  e.refusal = simulatepatterns(
      p, ripleypatterns,
      [&](std::int32_t i, const TarrayD& x, const TarrayD& y) {
        TarrayD k;
        ripleyk(x, y, p.n, p, A, dist, bins, k);
        for (std::int32_t l = 1; l <= bins; ++l) all[i][l] = k[l];
      },
      progress, parallel);
  if (!e.refusal.isEmpty()) return e;
  patternenvelopes(all, ripleypatterns, bins, 10, 390, e.kdlo, e.kdhi);
  return e;
}

}  // namespace vemra
