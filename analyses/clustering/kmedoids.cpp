#include "kmedoids.h"

#include <limits>
#include <vector>

#include <numerics/parallel.h>

namespace vemra {

namespace {

constexpr double pamnone = std::numeric_limits<double>::infinity();
constexpr std::int32_t pammaxswaps = 99;

struct Tpamstate {
  const TarrayDD& d;
  std::int32_t m, nc;
  TarrayI mm;
  std::vector<char> selected;  // [1..m] the row is a medoid
};

void pambuild(Tpamstate& p) {
  const TarrayDD& d = p.d;
  double best = pamnone;
  for (std::int32_t i = 1; i <= p.m; ++i) {
    double sum = 0;
    for (std::int32_t j = 1; j <= p.m; ++j)
      if (j != i) sum += d[j][i];
    if (sum < best) {
      best = sum;
      p.mm[1] = i;
    }
  }
  p.selected[p.mm[1]] = 1;
  TarrayD D(p.m + 1);
  for (std::int32_t j = 1; j <= p.m; ++j) D[j] = d[p.mm[1]][j];
  for (std::int32_t slot = 2; slot <= p.nc; ++slot) {
    best = pamnone;
    for (std::int32_t i = 1; i <= p.m; ++i) {
      if (p.selected[i]) continue;
      double gain = 0;
      for (std::int32_t j = 1; j <= p.m; ++j)
        if (!p.selected[j] && j != i && d[j][i] - D[j] < 0) gain += d[j][i] - D[j];
      if (gain < best) {
        best = gain;
        p.mm[slot] = i;
      }
    }
    const std::int32_t added = p.mm[slot];
    p.selected[added] = 1;
    for (std::int32_t j = 1; j <= p.m; ++j)
      if (!p.selected[j] && d[j][added] < D[j]) D[j] = d[j][added];
  }
}

// The change of the total distance when medoid i gives way to row h, over
// the rows that are not medoids and i itself; D and E are each row's
// nearest and second nearest medoid distance.
double pamswapcost(const Tpamstate& p, std::int32_t i, std::int32_t h, const TarrayD& D, const TarrayD& E) {
  const TarrayDD& d = p.d;
  double cost = 0;
  for (std::int32_t k = 1; k <= p.m; ++k) {
    if (p.selected[k] && k != i) continue;
    const double dkh = d[k][h], dki = d[k][i];
    if (dkh > D[k] && dki > D[k]) continue;
    if (dki == D[k] && dkh < E[k])
      cost += dkh - dki;
    else if (dki == D[k] && dkh >= E[k])
      cost += E[k] - D[k];
    else if (dki > D[k] && dkh < D[k])
      cost += dkh - D[k];
  }
  return cost;
}

// One pass of the swap phase; false when no swap lowers the total.
bool pamswap(Tpamstate& p) {
  const TarrayDD& d = p.d;
  TarrayD D(p.m + 1), E(p.m + 1);
  for (std::int32_t k = 1; k <= p.m; ++k) {
    D[k] = E[k] = pamnone;
    for (std::int32_t s = 1; s <= p.nc; ++s)
      if (d[k][p.mm[s]] < D[k]) D[k] = d[k][p.mm[s]];
    for (std::int32_t s = 1; s <= p.nc; ++s)
      if (d[k][p.mm[s]] > D[k] && d[k][p.mm[s]] < E[k]) E[k] = d[k][p.mm[s]];
  }
  // The costs of all pairs in parallel, then the first least one in slot
  // and row order.
  TarrayDD cost(p.nc + 1, p.m + 1);
  parallelfor(1, p.m, [&](std::int64_t row) {
    const auto h = static_cast<std::int32_t>(row);
    if (p.selected[h]) return;
    for (std::int32_t s = 1; s <= p.nc; ++s) cost[s][h] = pamswapcost(p, p.mm[s], h, D, E);
  });
  double best = 0;
  std::int32_t bests = 0, besth = 0;
  for (std::int32_t s = 1; s <= p.nc; ++s)
    for (std::int32_t h = 1; h <= p.m; ++h)
      if (!p.selected[h] && cost[s][h] < best) {
        best = cost[s][h];
        bests = s;
        besth = h;
      }
  if (!(best < 0)) return false;
  p.selected[p.mm[bests]] = 0;
  p.selected[besth] = 1;
  p.mm[bests] = besth;
  return true;
}

}  // namespace

Tkmedoidsresult kmedoids(const TarrayDD& d, std::int32_t m, std::int32_t nc) {
  Tpamstate p{d, m, nc, TarrayI(nc + 1), std::vector<char>(m + 1, 0)};
  pambuild(p);
  for (std::int32_t pass = 1; pass <= pammaxswaps; ++pass)
    if (!pamswap(p)) break;
  Tkmedoidsresult r;
  r.clustering = TarrayI(m + 1);
  for (std::int32_t i = 1; i <= m; ++i) {
    double best = pamnone;
    for (std::int32_t j = 1; j <= nc; ++j)
      if (d[i][p.mm[j]] < best) {
        best = d[i][p.mm[j]];
        r.clustering[i] = j;
      }
    r.totaldeviation += d[i][p.mm[r.clustering[i]]];
  }
  r.mm = std::move(p.mm);
  return r;
}

}  // namespace vemra
