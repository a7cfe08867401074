#pragma once
// Histograms: the number of bins, the Gaussian kernel bandwidth and the
// histogram builder with its count intervals, fitted normal curve and kernel
// density curve. Vectors are used from index 1; missing values are skipped.

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>

#include "grcontext.h"

namespace vemra {

// The largest number of bins histbins proposes.
inline constexpr int histbinscap = 10000;

// The number of bins by the rule of Freedman and Diaconis with the smaller of
// the standard deviation s and the quartile spread iqr (the quartiles of the
// sorted copy c of the m values at c[floor(m/4 + 1)] and c[floor(3m/4 + 1)],
// divided by 1.349, 0 for quartiles equal within rounding): width
// h = 3.49 min(s, iqr) m^(-1/3), bins = range / h rounded half to even. At
// least 2 (also when h = 0 or there is no value) and at most histbinscap.
int histbins(const TarrayD& values);

// The counts of k equal bins from start to end (bin j at index j - 1): a
// value x counts in bin floor(k (x - start) / (end - start)) + 1 when
// start <= x <= end, end itself in the last bin, a value within rounding of
// a bin's start in that bin (binwithinrounding); missing values count
// nowhere. All zero unless k >= 1 and start < end, start and end not equal
// within rounding (rangewithinrounding: no range, as when they are equal).
std::vector<std::int64_t> bincounts(const TarrayD& values, int k, double start, double end);

// The exact (Clopper-Pearson) 95 % limits of a count c out of n, as counts:
// lower = n / (1 + (n - c + 1) / (c F1)), F1 = finv(2c, 2(n - c + 1), 0.975),
// 0 for c = 0; upper = n / (1 + (n - c) / ((c + 1) F2)),
// F2 = finv(2(c + 1), 2(n - c), 0.025), n for c = n.
void countlimits(double c, double n, double& lower, double& upper);

// The Gaussian kernel bandwidth by Silverman's rule of thumb,
// 0.9 min(s, iqr) m^(-1/5) with iqr the quartile spread (as in histbins)
// divided by 1.34, and s alone when that spread is 0 (quartiles equal within
// rounding included); 0 without values and for values equal within rounding
// (rangewithinrounding), whose s is rounding.
double kernelbandwidth(const TarrayD& values);

// The bars of series s of m (s from 0) over k bins from start to end, on
// layer 1: start or end given as the missing value becomes the smallest or
// largest value and is handed back. A value counts when start <= x <= end,
// end in the last bin. The bars take the colour, or the series' colour of the
// graph's group colour scheme when it is 0, and are shifted by s 0.2 b / m (b
// the bin width) so that series drawn together stand apart; downward draws
// them below the axis (no shift), horizontal along y. Optionally, for every
// bin, the exact (Clopper-Pearson) 95 % interval of its count out of the n
// values as a bar line (layer 1); the normal curve of the values' mean and
// variance scaled to counts; and the Gaussian kernel density scaled to the
// bars' area, each as a closed 201-point polygon on layer 2 in the series'
// colour; neither curve for values equal within rounding
// (equalwithinrounding). start = end, within rounding (rangewithinrounding),
// shows "No spread in data" and adds nothing, as does start > end or k < 1
// without a message.
void plothistogram(grcontext& g, const TarrayD& values, int series, int seriescount,
                   TalphaColor color, int k, double& start, double& end, bool normal, bool kernel,
                   bool horizontal, bool intervals, bool downward);

}  // namespace vemra
