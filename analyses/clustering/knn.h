#pragma once
// The k-nearest neighbours window's computation: each row whose group is "?"
// takes the group with the largest weighted vote of its k nearest training
// rows under a distance matrix, and each training row is classified the same
// way among the other training rows (leave-one-out).

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>

#include "classifierdata.h"

namespace vemra {

// The weight of neighbour i (1..k) at distance d_i, d_1 the nearest and d_k
// the farthest: "None" 1; "Inverse" 1 / (d_i + 0.000001); "Dudani 1976"
// (d_k - d_i) / (d_k - d_1) (Dudani 1976, The distance-weighted k-nearest-
// neighbor rule); "Gou et al." that weight times (d_k + d_1) / (d_k + d_i)
// (Gou et al. 2012, a new distance-weighted k-nearest neighbor classifier);
// the last two are 1 when d_k = d_1 (within rounding, rangewithinrounding).
enum class Tknnweighting { none, inverse, dudani, gou };

struct Tknn {
  std::vector<Tclassified> classifications;  // the "?" rows in row order
  double jackknife = 0.0;                    // % of training rows classified into their own group
};

// Classifies by the distances D[r][c] between the rows 1..m, groups[r] being
// row r's group 1..G or missinggroup. The neighbours of a row are the k
// training rows other than itself nearest to it, among equal distances the
// later row first; a distance that is not a number makes no neighbour, so a
// row may have fewer than k. The largest vote wins, the first group on a tie.
// Rows are classified on all cores when parallel is set, with the same result
// as on one.
Tknn knn(const TarrayDD& D, const TarrayI& groups, std::int32_t m, std::int32_t G, std::int32_t k,
         Tknnweighting weighting, bool parallel = true);

}  // namespace vemra
