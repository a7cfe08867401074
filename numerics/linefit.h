#pragma once
// Straight-line least squares y = a + b x, optionally weighted by known
// errors of y and optionally through the origin.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// Fits points 1..n whose x and y are both present (not 2147483647), k of
// them. Weighted (weighted != 0): weights 1/sig[i]^2, siga and sigb from the
// weights alone, chi2 = sum ((y - a - b x)/sig)^2 and q its chi-square upper
// tail with k - 2 degrees of freedom (1 when k <= 2). Unweighted: chi2 is the
// residual sum of squares, q = 1, and the standard errors are scaled by the
// residual standard deviation sqrt(chi2/(k - 2)) (NaN for k = 2). A chi2
// within rounding of the same sum about the (weighted) mean of y, or about 0
// through the origin, is 0: points on a line have no residual. Not through
// the origin, y equal within rounding (Troundingspread, roundingzero.h) has
// b = 0 and chi2 = 0, and an intercept within rounding of mean y and b mean x
// (differencewithoutresidue) is 0: the line of y = x in decimals. Numerical
// Recipes, fit, with centred x (t = x - mean x).
// Through the origin: a = 0, siga = 0, b = sum w x y / sum w x^2 and
// sigb = sqrt(1/sum w x^2), times sqrt(chi2/(k - 1)) unweighted.
// err := false and b := 0 on entry; err := true (other outputs unchanged)
// when no point is usable, all usable x are equal within rounding
// (rangewithinrounding), a usable point has
// sig = 0 in a weighted fit, or the slope lies beyond the range of numbers
// (y near 1E140 over x near 1E-300). x and y are fitted each in the unit of
// a power of two that brings its largest magnitude into [0.5, 1) (exact),
// so that data near 1E-300 or 1E144 are fitted as any other.
void linefit(const TarrayD& x, const TarrayD& y, std::int32_t n, const TarrayD& sig, std::int32_t weighted,
             double& a, double& b, double& siga, double& sigb, double& chi2, double& q, bool origin, bool& err);

}  // namespace vemra
