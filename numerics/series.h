#pragma once
// Small helpers on data matrices and evenly spaced series: filling missing
// cells with column means, filling the gaps of a series by straight lines,
// and removing a least-squares line. Arrays are used from index 1.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// Every missing cell of a[1..rows][1..cols] (the size of the matrix) becomes
// the mean of the known cells of its column; known cells are not changed. A
// column without any known cell is left as it is.
void imputecolmeans(TarrayDD& a);

// Fills the missing values of y[1..n], n = length(y) - 1: a leading run takes
// the first known value, a trailing run the last, and an inner run lies on the
// straight line (by index) between its known neighbours. A series without a
// known value is left unchanged.
void interpolategaps(TarrayD& y);

// y[i] := y[i] - (a + b x[i]), i = 1..n, with the least-squares line of y on x:
// b = sum (x - mean x) y / sum (x - mean x)^2, a = (sum y - b sum x) / n.
// When all x are equal, b = 0 and only the mean is removed.
void detrendlinear(const TarrayD& x, TarrayD& y, std::int32_t n);

}  // namespace vemra
