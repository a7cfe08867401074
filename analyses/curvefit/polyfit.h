#pragma once
// Polynomial least squares y = a0 + a1 x + ... + ak x^k (k = 1..5) on
// standardised x, and its pairs bootstrap with intervals and a band.

#include <cstdint>

#include <numerics/arrays.h>

#include "basisfit.h"
#include "curveboot.h"

namespace vemra {

// a[1..order + 1]: a0 .. ak in the units of x; refused when the
// decomposition did not converge or a coefficient is no number.
using Tpolyfit = Tbasisfit;

// Fits the polynomial of `order` to x[1..n], y[1..n] (n >= 2, x not all
// equal within rounding): t = (x - mean x)/sd x, z = y - mean y (0
// throughout for y without spread, centredvalues), z fitted on 1, t, .., t^k
// by svdfit (singular values below 1e-5 of the largest zeroed), the
// coefficients converted back to powers of x by the binomial expansion, mean
// y added to a0; coefficients that add only rounding are 0 (basisfit, and
// interceptwithoutresidue for a0: y = x in decimals). Refused as basisfit refuses, and with "The coefficients lie
// beyond the range of numbers" for coefficients beyond the range of numbers
// (y near 1E140 over x near 1E-300).
Tpolyfit polynomialfit(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t order);

// a[1] + a[2] x + ... + a[order + 1] x^order by Horner's rule.
double polynomialvalue(const TarrayD& a, std::int32_t order, double x);

// The pairs bootstrap (curvebootstrap) of the polynomial: a resample whose x
// are all equal within rounding (equalwithinrounding), or whose
// decomposition fails, is a failed try; the parameters are a0 .. ak, refitted
// quietly.
Tcurveboot polynomialbootstrap(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t order, double minx,
                               double maxx, const Tcurveprogress& progress = {});

}  // namespace vemra
