#include "dbscan.h"

#include <algorithm>
#include <vector>

#include <numerics/parallel.h>
#include <numerics/sorting.h>

namespace vemra {

namespace {

constexpr double dbscanfar = 2147483647.0;

void dbscanneighbours(const TarrayDD& d, std::int32_t m, double eps, std::int32_t p,
                      std::vector<std::int32_t>& found) {
  found.clear();
  for (std::int32_t q = 1; q <= m; ++q)
    if (d[p][q] <= eps) found.push_back(q);
}

}  // namespace

std::int32_t dbscanminpts(std::int32_t m, std::int32_t n) { return std::min(2 * n, m / 4); }

double maxdist(const TarrayDD& d, std::int32_t m) {
  double best = -2147483647.0;
  for (std::int32_t i = 1; i <= m; ++i)
    for (std::int32_t j = 1; j <= m - 1; ++j)
      if (d[i][j] > best) best = d[i][j];
  return best;
}

Tdbscanresult dbscan(const TarrayDD& d, std::int32_t m, double eps, std::int32_t minpts) {
  Tdbscanresult r;
  r.labels = TarrayI(m + 1);
  TarrayI& labels = r.labels;
  // A row already waiting in the cluster's list, or labelled by the time its
  // copy would be reached, is not listed again: its second visit would change
  // nothing.
  TarrayI listed(m + 1);
  std::vector<std::int32_t> walk, found;
  for (std::int32_t p = 1; p <= m; ++p) {
    if (labels[p] != 0) continue;
    dbscanneighbours(d, m, eps, p, found);
    if (static_cast<std::int32_t>(found.size()) < minpts) {
      labels[p] = -1;
      continue;
    }
    const std::int32_t c = ++r.clusters;
    labels[p] = c;
    walk.clear();
    const auto list = [&](const std::vector<std::int32_t>& rows) {
      for (std::int32_t q : rows)
        if (listed[q] != c && labels[q] <= 0) {
          listed[q] = c;
          walk.push_back(q);
        }
    };
    list(found);
    for (std::size_t next = 0; next < walk.size(); ++next) {
      const std::int32_t q = walk[next];
      if (labels[q] == -1) {
        labels[q] = c;
      } else if (labels[q] == 0) {
        labels[q] = c;
        dbscanneighbours(d, m, eps, q, found);
        if (static_cast<std::int32_t>(found.size()) >= minpts) list(found);
      }
    }
  }
  for (std::int32_t p = 1; p <= m; ++p)
    if (labels[p] == -1) ++r.noise;
  return r;
}

TarrayD kdistances(const TarrayDD& d, std::int32_t m, std::int32_t minpts) {
  const std::int32_t k = minpts - 1;
  TarrayD kdist(m + 1);
  parallelfor(1, m, [&](std::int64_t row) {
    const auto i = static_cast<std::int32_t>(row);
    TarrayD near(m + 1);
    std::int32_t count = 0;
    for (std::int32_t j = 1; j <= m; ++j)
      if (d[i][j] < dbscanfar) near[++count] = d[i][j];
    kdist[i] = k >= 1 && count >= k ? selectkth(k, count, near) : dbscanfar;
  });
  heapsort(m, kdist);
  return kdist;
}

}  // namespace vemra
