#pragma once
// Indicator species analysis (IndVal; Dufrene and Legendre 1997). For group k
// and column (taxon) j, with a[k][j] the mean of column j over the n_k rows
// of group k and c[k][j] the number of those rows with a value above 0:
// specificity A = a[k][j] / sum_k a[k][j] (0 when the sum is 0), fidelity
// B = c[k][j] / n_k and IndVal = 100 A B (labdsv's indval x 100, for every
// group rather than the maximum). Each group and column gets its own
// permutation p from 9999 Fisher-Yates shuffles of the rows' groups; a
// permuted IndVal within a relative 1e-12 below the observed one counts as
// a tie. No widgets.

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// The permutations of every test: the window has no count box.
inline constexpr std::int32_t indvalpermutations = 9999;

struct Tindval {
  std::int32_t g = 0, N = 0;  // groups and columns
  TarrayDD A, B, IV, p;       // [1..g][1..N]
};

// The values and p of the selection's rows (complete data) grouped by its
// first group column (no unknown group), with `permutations` shuffles; the
// permutations of each block are evaluated on all cores,
// and progress(percent) runs at every 1000th.
Tindval indval(const Tmyarray& selection, std::int32_t permutations = indvalpermutations,
               const std::function<void(int percent)>& progress = {});

}  // namespace vemra
