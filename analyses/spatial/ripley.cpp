#include "ripley.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <numerics/sorting.h>

namespace vemra {

namespace {

// The eight corner angles of a point, each the angle at the point between an
// edge's normal through it and the direction of a corner.
struct Tripleycorners {
  double LT, LB, RT, RB, BL, BR, TL, TR;
};

Tripleycorners ripleycorners(double x, double y, const Tpointpattern& p) {
  return {std::atan((p.maxy - y) / (x - p.minx)), std::atan((y - p.miny) / (x - p.minx)),
          std::atan((p.maxy - y) / (p.maxx - x)), std::atan((y - p.miny) / (p.maxx - x)),
          std::atan((x - p.minx) / (y - p.miny)), std::atan((p.maxx - x) / (y - p.miny)),
          std::atan((x - p.minx) / (p.maxy - y)), std::atan((p.maxx - x) / (p.maxy - y))};
}

double ripleyweight(double x, double y, double r, const Tripleycorners& c, const Tpointpattern& p) {
  double a = 2 * std::numbers::pi;
  if (x - r < p.minx) {
    const double phi = std::acos((x - p.minx) / r), s = r * std::sin(phi);
    a -= (y + s > p.maxy ? c.LT : phi) + (y - s < p.miny ? c.LB : phi);
  }
  if (x + r > p.maxx) {
    const double phi = std::acos((p.maxx - x) / r), s = r * std::sin(phi);
    a -= (y + s > p.maxy ? c.RT : phi) + (y - s < p.miny ? c.RB : phi);
  }
  if (y - r < p.miny) {
    const double phi = std::acos((y - p.miny) / r), s = r * std::sin(phi);
    a -= (x - s < p.minx ? c.BL : phi) + (x + s > p.maxx ? c.BR : phi);
  }
  if (y + r > p.maxy) {
    const double phi = std::acos((p.maxy - y) / r), s = r * std::sin(phi);
    a -= (x - s < p.minx ? c.TL : phi) + (x + s > p.maxx ? c.TR : phi);
  }
  return 2 * std::numbers::pi / a;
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
  TarrayD r(n + 1), w(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    const Tripleycorners corners = ripleycorners(x[i], y[i], p);
    std::int32_t m = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == i) continue;
      const double s = std::sqrt((x[i] - x[j]) * (x[i] - x[j]) + (y[i] - y[j]) * (y[i] - y[j]));
      if (!(s < dmax)) continue;
      ++m;
      r[m] = s;
      w[m] = ripleyweight(x[i], y[i], s, corners, p);
    }
    heapsort2(m, r, w);
    double sum = 0;
    std::int32_t next = 1;
    for (std::int32_t l = 1; l <= bins; ++l) {
      while (next <= m && r[next] < dist[l]) sum += w[next++];
      k[l] += sum;
    }
  }
  const double scale = A / (double(n) * n);
  for (std::int32_t l = 1; l <= bins; ++l) k[l] *= scale;
}

Tripleyenvelope ripleyenvelope(const Tpointpattern& p, double A, const TarrayD& dist, std::int32_t bins,
                               const std::function<void(int)>& progress, bool parallel) {
  TarrayDD all(ripleypatterns + 1, bins + 1);
  simulatepatterns(
      p, ripleypatterns,
      [&](std::int32_t i, const TarrayD& x, const TarrayD& y) {
        TarrayD k;
        ripleyk(x, y, p.n, p, A, dist, bins, k);
        for (std::int32_t l = 1; l <= bins; ++l) all[i][l] = k[l];
      },
      progress, parallel);
  Tripleyenvelope e;
  patternenvelopes(all, ripleypatterns, bins, 10, 390, e.kdlo, e.kdhi);
  return e;
}

}  // namespace vemra
