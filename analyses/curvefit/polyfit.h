#pragma once
// Polynomial least squares y = a0 + a1 x + ... + ak x^k (k = 1..5) on
// standardised x, and its pairs bootstrap with intervals and a band.

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

inline constexpr std::int32_t polybootreplicates = 1999;
inline constexpr std::int32_t polybootattempts = 9999;
inline constexpr std::int32_t polybandpoints = 200;

struct Tpolyfit {
  TarrayD a;             // [1..order + 1]: a0 .. ak in the units of x
  double chisq = 0.0;    // residual sum of squares
  double r2 = 0.0;
  double F = 0.0;        // 0 with n <= order + 1
  bool err = false;      // the decomposition did not converge
};

// Fits the polynomial of `order` to x[1..n], y[1..n] (n >= 2, x not all
// equal): t = (x - mean x)/sd x, z = y - mean y, z fitted on 1, t, .., t^k by
// svdfit (singular values below 1e-5 of the largest zeroed), the coefficients
// converted back to powers of x by the binomial expansion, mean y added to a0.
// quiet: no message when the decomposition fails.
Tpolyfit polynomialfit(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t order, bool quiet);

// a[1] + a[2] x + ... + a[order + 1] x^order by Horner's rule.
double polynomialvalue(const TarrayD& a, std::int32_t order, double x);

// The plot point p = 1..200 over [minx, maxx].
double polyplotpoint(double minx, double maxx, std::int32_t p);

struct Tpolyboot {
  bool ok = false;   // all 1999 replicates were made
  TarrayD lo, hi;    // [1..order + 1] the percentile limits of a0 .. ak
  TarrayD conflo, confhi;  // [1..200] the band at the plot points
};

using Tpolyprogress = std::function<void(int percent)>;

// 1999 replicates of the pairs, in at most 9999 tries: a try draws N pair
// numbers from runtimerandom(N) in order and refits quietly; a failed fit or
// a resample whose x are all equal is a failed try. Tries are drawn in blocks
// of 200 in stream order and fitted on all cores, so the replicates are those
// of one try after the other. Limits are the order statistics 50 and 1950
// (bootpositions) of each coefficient and of the curve at each plot point.
// progress receives trunc(100 (j - 1)/1999) as replicate j = 200, 400, ... is
// reached.
Tpolyboot polynomialbootstrap(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t order, double minx,
                              double maxx, const Tpolyprogress& progress = {});

}  // namespace vemra
