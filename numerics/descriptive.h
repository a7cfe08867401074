#pragma once
// Descriptive statistics of vectors used from index 1. Unless a routine says
// otherwise, n is the vector's length minus 1. vecsum, vecmean, vecvariance,
// vecstdev and veccovariance skip missing values; the other routines take
// every element as a value, so callers hand them complete vectors.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// Sum of the non-missing elements; 0 when there are none.
double vecsum(const TarrayD& a);
// Mean of the non-missing elements; 0 when there are none.
double vecmean(const TarrayD& a);
// Sample variance about the mean, divisor k - 1 (k non-missing elements);
// 0 below two values, and exactly 0 for values all equal (about their
// value, not the rounded mean 0.10000000000000002 of 0.1 three times). The
// deviations are scaled by a power of two (exact) before they are squared,
// so that the variance is right wherever it is a number, and the standard
// deviation wherever the data are (values near 1E-200 have a standard
// deviation but a variance of 1E-400, which underflows to 0: test the
// spread with vecstdev or vecallequal).
double vecvariance(const TarrayD& a);
double vecstdev(const TarrayD& a);
// Both from one pass: the standard deviation is not the root of the variance
// where that underflows.
struct Tvecspread {
  double variance = 0.0, stdev = 0.0;
};
Tvecspread vecspread(const TarrayD& a);
// Whether the non-missing elements are all equal (true for none or one): no
// spread, read from the values themselves rather than from a variance that
// rounding leaves above 0 (0.1 repeated) or that underflows to 0 (values
// near 1E-300).
bool vecallequal(const TarrayD& a);
// Whether the non-missing values of v[1..n], or of column j of
// a[1..rows][j], are equal within rounding of their magnitude (true for none
// or one): their range within rounding of the largest |value|
// (rangewithinrounding, roundingzero.h). No spread in any unit and for any
// count, where 0.3 and 0.1 + 0.2 also count as equal; a test of a sum of
// squares about the rounded mean would read spread in 0.7 ten times.
bool equalwithinrounding(const TarrayD& v, std::int32_t n);
bool columnequalwithinrounding(const TarrayDD& a, std::int32_t rows, std::int32_t j);
// Median by selection on a private copy (mean of the two middle values for
// even n); the caller's vector is unchanged. NaN for an empty vector.
double vecmedian(const TarrayD& a);
// Adjusted sample skewness n / ((n-1)(n-2)) * sum z^3, z standardised by the
// mean and standard deviation; 0 for zero spread or n <= 2, and for a sum
// within rounding of 0 relative to sum |z|^3 (a symmetric sample).
double vecskewness(const TarrayD& a);
// Adjusted excess kurtosis n(n+1)/((n-1)(n-2)(n-3)) * sum z^4 - 3(n-1)^2/((n-2)(n-3));
// for n <= 3, sum z^4 / n - 3; 0 for zero spread.
double veckurtosis(const TarrayD& a);
// exp(mean of ln a); 0 when an element is <= 0.
double vecgeomean(const TarrayD& a);
// n / sum(1/a); 0 when an element is <= 0.
double vecharmmean(const TarrayD& a);
// Percentile of the ascending a[1..n] at p in [0, 1): h = (n+1)p, k = floor(h),
// a[k] + (h-k)(a[k+1] - a[k]), clamped to a[1] and a[n] (R's quantile type 6).
double vecpercentile(const TarrayD& a, double p);
// Sample covariance (divisor k - 1) of the k pairs i in 1..n where neither
// x[i] nor y[i] is missing, computed in two passes about the pair means,
// the deviations of each scaled by a power of two as in vecvariance (and 0
// about values all equal).
double veccovariance(const TarrayD& x, const TarrayD& y, std::int32_t n);

// The deviations of the complete x[1..n] from their mean (all 0 for values
// all equal), times the power of two (unitscale) that brings the largest
// into [0.5, 1). The scaling is
// exact: sums of squares and products formed from them are those of the
// deviations, scaled, and they neither underflow for data near 1E-300 nor
// overflow for data near 1E144.
TarrayD scaleddeviations(const TarrayD& x, std::int32_t n);
// sqrt(sum (x - mean)^2 / (k - 1)) over the k non-missing cells of column j
// of a (rows 1..rows); 0 for a column without spread. The deviations are
// scaled by a power of two (exact) before they are squared, so that values
// near 1E-300 do not underflow to a spread of 0.
double columnsd(const TarrayDD& a, std::int32_t rows, std::int32_t j, double mean);
// The means of columns 1..d of the rows i = 1..n with labels[i] = k, into
// means[k][1..d] for each label k in 1..g that has rows (the others keep
// theirs), summed in row order. Where a label's rows are equal in a column
// the mean is that value itself, not their sum over their count, which
// rounds off it (0.7 seven times): their deviations are 0.
void labelmeans(const TarrayDD& x, std::int32_t n, std::int32_t d, const std::int32_t* labels, std::int32_t g,
                TarrayDD& means);
// The deviations x[i][j] - means[labels[i]][j] of the complete rows
// i = 1..n (labels in 1..g) in columns 1..d, into [1..n][1..d]: exactly 0 in
// a column where the rows of a label are equal within rounding
// (Troundingspread, roundingzero.h), whose mean rounds off their value
// (0.7 three times) or which differ by rounding alone (0.3 beside 0.1 + 0.2).
// Sums of squares and products formed from them are exactly 0 where the
// groups have no spread.
TarrayDD labeldeviations(const TarrayDD& x, std::int32_t n, std::int32_t d, const std::int32_t* labels,
                         std::int32_t g, const TarrayDD& means);
// Pearson's r from the sums of squares sxx, syy and of products sxy of
// deviations about the means: sxy / (sqrt(sxx) sqrt(syy)), the roots taken
// apart so that the product of two sums does not overflow or underflow where
// the sums themselves do not, and nothing added that small data would
// swamp. 0 when either sum is 0 (a constant column: no association); exactly
// +-1 within rounding of either (correlationwithoutresidue, roundingzero.h).
double pearsonfromsums(double sxy, double sxx, double syy);
// Pearson's r of the complete x[1..n] and y[1..n] from their scaled
// deviations: the same at any unit of either.
double pearsoncorrelation(const TarrayD& x, const TarrayD& y, std::int32_t n);
// Pearson's r of the pairs i in 1..n where neither x[i] nor y[i] is
// missing, from their deviations about the pair means each scaled by a power
// of two (veccovariance over the standard deviations, in any unit: their
// product underflows for data near 1E-160); 0 when either has no spread.
double veccorrelation(const TarrayD& x, const TarrayD& y, std::int32_t n);

}  // namespace vemra
