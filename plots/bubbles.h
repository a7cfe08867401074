#pragma once
// What the bubble plots share: the bubble-size control's scale and the order
// in which bubbles are drawn, largest first so that smaller ones lie on top.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// The factor 10^((S - 50)/25) of bubble size S (0 gives 0.01, 50 gives 1,
// 100 gives 100).
double bubblefactor(double size);

// The rows 1..n in drawing order: the keys -v[i] (a missing value included)
// sorted ascending with the row numbers by heapsort2, so equal values keep
// the heap sort's order. From index 1.
TarrayI bubbleorder(const TarrayD& v, std::int32_t n);

}  // namespace vemra
