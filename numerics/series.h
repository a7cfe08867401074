#pragma once
// Small helpers on data matrices and evenly spaced series: filling missing
// cells with column means, filling the gaps of a series by straight lines,
// removing a least-squares line, and scaling a series near 1. Arrays are
// used from index 1.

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
// When all x are equal, b = 0 and only the mean is removed. The sums are
// formed from the deviations of x scaled by unitscale, so that times near
// 1E-300 do not underflow to a slope of 0; this changes no bit otherwise. A
// slope beyond the range of numbers is removed about the means instead:
// y[i] - mean y - b (x[i] - mean x).
void detrendlinear(const TarrayD& x, TarrayD& y, std::int32_t n);

// A power of two that brings the largest present |v[1..n]| into [0.5, 1) (1
// when every value is 0 or missing). Multiplying by it changes no rounding,
// so sums formed from scaled values are those of the values, scaled, while
// squares of values near 1E-300 would underflow to 0 and products of sums
// of squares near 1E140 overflow.
double unitscale(const TarrayD& v, std::int32_t n);
// The same for a known largest magnitude (1 for 0 or a value that is not
// finite).
double unitscalefor(double largest);
// 1 for a largest magnitude within 2^-64 .. 2^64, else unitscalefor(largest):
// the unit of computations whose thresholds are set in the data's unit,
// which keep that unit at ordinary magnitudes and take this one where powers
// of the data up to the sixth would leave the range of numbers.
double ordinaryunitscale(double largest);
// ordinaryunitscale of the largest present magnitude of v[1..n].
double ordinaryunitscale(const TarrayD& v, std::int32_t n);

}  // namespace vemra
