#pragma once
// Ties within rounding among data values: x equal in exact arithmetic (0.3
// beside 0.1 + 0.2) that binary holds a few units of their last place apart.
// The ranks (rankties), the smoothers and the two-sample tests take such
// values as one value, as they take identical ones.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// x[1..n], sorted ascending: each run of values equal within rounding of the
// run's first (rangewithinrounding, roundingzero.h) takes that first value,
// so that ties in exact arithmetic are ties in binary. A distance of 5.5E-17
// between 0.3 and 0.1 + 0.2 is rounding, which a rank or a smoother's break
// would read as an order of its own.
// Values as typed that differ in a digit of their own keep their spread.
void joinroundingties(TarrayD& x, std::int32_t n);

// The same for x[1..n], sorted ascending, each formed from values of the
// magnitude size[i] (a difference, the larger |value| it was taken from):
// each run whose values are equal within the rounding of their sizes
// (Troundingspread) takes its first value. 1000.7 - 1000 and 6000.7 - 6000
// are both 0.7 in exact arithmetic and part in their 13th digit in binary.
void joinroundingties(TarrayD& x, const TarrayD& size, std::int32_t n);

// The same for x[1..n] in any order: the runs are those of the values
// sorted (heapsort2), and each value keeps its place.
void joinroundingtiesinplace(TarrayD& x, std::int32_t n);

}  // namespace vemra
