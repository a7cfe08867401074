#pragma once
// The small table of the partitioning and embedding tests: 15 rows of two
// columns in three loose groups (rows 1-5, 6-10, 11-14) and a row between
// them (15), with no two pairs of rows at the same distance.

#include <vector>

#include <numerics/distances.h>

#include "../../numerics/numericstesting.h"

namespace vemra::test {

inline TarrayDD clustertable() {
  return mat1(15, 2, {1.0, 2.0, 1.5, 1.8, 0.8, 2.6, 1.9, 2.4, 1.2, 1.1, 5.0, 6.1, 5.6, 5.4, 6.3, 6.8,
                      4.7, 5.3, 5.9, 7.4, 9.1, 1.2, 8.4, 0.6, 9.8, 2.1, 8.8, 2.7, 3.3, 4.2});
}

// The chosen rows of the table, in that order.
inline TarrayDD clusterrows(const std::vector<int>& rows) {
  const TarrayDD all = clustertable();
  TarrayDD part(static_cast<std::ptrdiff_t>(rows.size()) + 1, 3);
  for (std::size_t k = 0; k < rows.size(); ++k)
    for (int j = 1; j <= 2; ++j) part[k + 1][j] = all[rows[k]][j];
  return part;
}

inline TarrayDD euclideanmatrix(const TarrayDD& data) {
  TarrayDD d;
  std::int32_t err = 0;
  disteuclidean(data, d, static_cast<std::int32_t>(data.length() - 1), static_cast<std::int32_t>(data.cols() - 1),
                err);
  return d;
}

// The labels read as a partition: each label replaced by the order of its
// first appearance (1, 2, ...), negative labels (noise) kept.
inline std::vector<int> firstseen(const TarrayI& labels) {
  std::vector<int> seen, out;
  for (std::ptrdiff_t i = 1; i < labels.length(); ++i) {
    if (labels[i] < 0) {
      out.push_back(labels[i]);
      continue;
    }
    std::size_t k = 0;
    while (k < seen.size() && seen[k] != labels[i]) ++k;
    if (k == seen.size()) seen.push_back(labels[i]);
    out.push_back(static_cast<int>(k) + 1);
  }
  return out;
}

}  // namespace vemra::test
