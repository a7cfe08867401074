#pragma once
// Ranked distances and the mean ranks within and between groups (ANOSIM).

#include <cstdint>

#include "arrays.h"

namespace vemra {

// Replaces the lower triangle of d (entries [i][j], j < i <= n, taken row by
// row) by the ranks of its entries, ties sharing their mean rank (heapsort2
// and rankties). The diagonal and the upper triangle are not touched.
void rankdistances(TarrayDD& d, std::int32_t n);

// From ranked distances: rw := the mean rank of the nw lower-triangle pairs
// within a group (0 when nw = 0), rb := (total - sum of those ranks) / nb, the
// mean rank of the nb pairs between groups. total is the sum of all ranks,
// m (m + 1) / 2 for m ranked pairs.
void anosimmeanranks(const TarrayDD& d, const TarrayI& groups, std::int32_t n, std::int32_t nw,
                     std::int32_t nb, double& rb, double& rw, double total);

}  // namespace vemra
