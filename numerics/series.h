#pragma once
// Small helpers on data matrices and evenly spaced series: filling missing
// cells with column means, filling the gaps of a series by straight lines,
// removing a least-squares line, and scaling a series near 1. Arrays are
// used from index 1.

#include <cstdint>
#include <limits>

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
// finite; at most 2^1023, which brings a subnormal largest near 2^-40).
double unitscalefor(double largest);
// 1 for a largest magnitude within 2^-64 .. 2^64, else unitscalefor(largest):
// the unit of computations whose thresholds are set in the data's unit,
// which keep that unit at ordinary magnitudes and take this one where powers
// of the data up to the sixth would leave the range of numbers.
double ordinaryunitscale(double largest);
// The same for the largest present |v[1..n]|.
double ordinaryunitscale(const TarrayD& v, std::int32_t n);
// The largest present |v[1..n]|, or |a[i][j]| of rows 1..rows and columns
// 1..cols, over the finite cells that are not missing (0 for none): the
// magnitude from which a unit is chosen.
double largestpresent(const TarrayD& v, std::int32_t n);
double largestpresent(const TarrayDD& a, std::int32_t rows, std::int32_t cols);
// The smallest and largest of some values, searched from the infinities so
// that values of any size are found: without a value lo stays +infinity and
// hi -infinity (any() is false). add takes every value; the data's range is
// that of their finite cells that are not missing (presentrange).
struct Tvaluerange {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();
  bool any() const { return lo <= hi; }
  void add(double x) {
    if (x < lo) lo = x;
    if (x > hi) hi = x;
  }
};
// The range of the present v[1..n], or a[i][j] of rows 1..rows and columns
// 1..cols, over the finite cells that are not missing.
Tvaluerange presentrange(const TarrayD& v, std::int32_t n);
Tvaluerange presentrange(const TarrayDD& a, std::int32_t rows, std::int32_t cols);
// v[1..n] times scale (a power of two: exact), missing values kept, element
// 0 unused: for example the values in their unit, scale = unitscale(v, n).
TarrayD scaledpresent(const TarrayD& v, std::int32_t n, double scale);
// a[i][j] := a[i][j] * scale for the present cells of rows 1..rows, columns
// 1..cols (missing cells stay missing): the table in the unit of a power of
// two, exactly.
void scalepresent(TarrayDD& a, std::int32_t rows, std::int32_t cols, double scale);

// The cells of a[1..rows][1..cols] in the unit of ordinaryunitscale: beyond
// 2^-64 .. 2^64 in magnitude times the power of two that brings the largest
// finite one into [0.5, 1) (exact, missing cells kept), so that squares of
// data near 1E-298 do not underflow to 0 nor those of data near 1E144
// overflow; ordinary data as they are, without a copy. a must outlive it.
class Tunitmatrix {
 public:
  Tunitmatrix(const TarrayDD& a, std::int32_t rows, std::int32_t cols);
  const TarrayDD& data() const { return scale_ == 1.0 ? data_ : scaled_; }
  bool scaled() const { return scale_ != 1.0; }
  // A length (a distance, a score) of the scaled data back in the data's unit.
  double unscaled(double d) const { return d / scale_; }
  // The unit as a power of two: the data were multiplied by 2^exponent().
  std::int32_t exponent() const;

 private:
  const TarrayDD& data_;
  TarrayDD scaled_;
  double scale_ = 1.0;
};

}  // namespace vemra
