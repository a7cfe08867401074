#pragma once
// Ranked distances (ANOSIM).

#include <cstdint>

#include "arrays.h"

namespace vemra {

// Replaces the lower triangle of d (entries [i][j], j < i <= n, taken row by
// row) by the ranks of its entries, ties sharing their mean rank (heapsort2
// and rankidenticalties: distances of different pairs are ties of their
// own, not within rounding). The diagonal and the upper triangle are not
// touched.
void rankdistances(TarrayDD& d, std::int32_t n);

}  // namespace vemra
