#pragma once
// Density-based clustering of rows (DBSCAN; Ester, Kriegel, Sander and Xu
// 1996) on a distance matrix, and the sorted k-distances that help to choose
// its radius.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// The preset of MinPts for m rows and n columns: 2n, or m div 4 when that
// is smaller.
std::int32_t dbscanminpts(std::int32_t m, std::int32_t n);

// The largest d[i][j] over rows i = 1..m and columns j = 1..m - 1 (from
// -2147483647): for a symmetric matrix its largest entry.
double maxdist(const TarrayDD& d, std::int32_t m);

struct Tdbscanresult {
  TarrayI labels;         // [1..m] -1 noise, else the cluster 1..clusters
  std::int32_t clusters = 0;
  std::int32_t noise = 0;  // rows labelled -1
};

// Rows p = 1..m in order, each not yet labelled: its neighbours are the rows
// q with d[p][q] <= eps (p itself among them); with fewer than minpts it is
// noise for now, otherwise it starts a new cluster, which grows through the
// neighbours in the order they are found: a noise row reached becomes a
// border row of the cluster, an unlabelled row joins it and, when it has at
// least minpts neighbours itself, adds them to the rows still to visit. So a
// border row within reach of two clusters joins the one numbered lower.
Tdbscanresult dbscan(const TarrayDD& d, std::int32_t m, double eps, std::int32_t minpts);

// Each row's (minpts - 1)-th smallest entry of its row of d, its zero
// distance to itself counted as the first (2147483647 when the row has
// fewer entries below 2147483647), sorted ascending: [1..m].
TarrayD kdistances(const TarrayDD& d, std::int32_t m, std::int32_t minpts);

}  // namespace vemra
