#pragma once
// Ties within rounding among sorted values: x equal in exact arithmetic (0.3
// beside 0.1 + 0.2) that binary holds a few units of their last place apart.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// x[1..n], sorted ascending: each run of values equal within rounding of the
// run's first (rangewithinrounding) takes that first value, so that ties in
// exact arithmetic are ties in binary. The smoothers merge or skip tied x
// and divide by the distances between the others: a distance of 5.5E-17
// between 0.3 and 0.1 + 0.2 is rounding, which they would read as a break
// or a local line of its own. Values as typed that differ in a digit of
// their own keep their spread.
void joinroundingties(TarrayD& x, std::int32_t n);

}  // namespace vemra
