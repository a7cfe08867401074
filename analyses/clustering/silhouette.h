#pragma once
// Silhouette widths of a partition (Rousseeuw 1987): for each row, how much
// nearer it lies to the rows of its own cluster than to those of the nearest
// other cluster.

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

// Fills distances[1..n] with the distances from row i to every row.
using Trowdistances = std::function<void(std::int32_t i, TarrayD& distances)>;

// The silhouette width of rows 1..n in the clusters c[1..n] (1..nc). With a
// the mean distance from row i to the other rows of its cluster and b the
// smallest mean distance to the rows of another cluster that has rows
// (+infinity when there is none, with one cluster, so that s = 1):
// s = 1 - a/b when b > a, 0 when b = a (within rounding:
// differencewithoutresidue), b/a - 1 when b < a, and 0 for a row alone in
// its cluster. Sums run in row order; rows are evaluated in parallel, each
// independently.
TarrayD silhouettes(std::int32_t n, const TarrayI& c, std::int32_t nc, const Trowdistances& rowdistances);

// The mean of s[1..n].
double averagesilhouette(const TarrayD& s, std::int32_t n);

}  // namespace vemra
