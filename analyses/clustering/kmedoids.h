#pragma once
// k-medoids clustering by partitioning around medoids (Kaufman and
// Rousseeuw 1990, PAM): a greedy build of nc medoid rows, then swaps of a
// medoid with a row that is not one while a swap lowers the total distance
// of the rows to their nearest medoid.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

struct Tkmedoidsresult {
  TarrayI mm;                 // [1..nc] the medoid row of each cluster
  TarrayI clustering;         // [1..m] the cluster of each row
  double totaldeviation = 0;  // sum over the rows of the distance to their medoid
};

// PAM on the distances d(i, j) = d[i][j] of rows 1..m. Build: the first
// medoid is the row with the smallest sum of distances from the other rows;
// each further medoid the row whose choice lowers the rows' distances to
// their nearest medoid most. Swap (at most 99 passes): the replacement of a
// medoid i by a row h of least cost, summed over the rows that are not
// medoids and i itself with the cases of PAM's swap step (nearest distance
// D[k], second nearest E[k]); a swap is made while that cost is below 0,
// the first pair in slot and row order winning among equal costs. Every
// minimum search starts from +infinity and takes the first of equal values,
// so ties go to the lower row or cluster number.
Tkmedoidsresult kmedoids(const TarrayDD& d, std::int32_t m, std::int32_t nc);

}  // namespace vemra
