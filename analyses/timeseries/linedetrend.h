#pragma once
// Removing the least-squares line from a series whose values may lie on it
// in exact arithmetic but not in binary: a constant 0.3, a column rising by
// 0.7, 0.3 beside 0.1 + 0.2.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// Removes the least-squares line of y on x[1..n] (detrendlinear) and returns
// whether the values lay on it. What the line leaves of such values is the
// rounding of the values and of the line's own values (a slope times the
// times), not a spread: the residues are within rounding (Troundingspread)
// of the largest of those magnitudes and of `size`, the largest magnitude
// the values were formed from when they came out of a subtraction (the
// values less their mean). They are then set to exactly 0, as binary values
// on a line leave them, and true is returned.
bool detrendwithoutresidue(const TarrayD& x, TarrayD& y, std::int32_t n, double size);

}  // namespace vemra
