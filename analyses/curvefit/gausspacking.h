#pragma once
// Gaussian species packing: a Gaussian response curve
// y = maximum exp(-(x - optimum)^2 / (2 tolerance^2)) fitted to each taxon's
// abundances along an environmental gradient.

#include <cmath>
#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

struct Tspeciespack {
  std::int32_t M = 0;     // rows
  std::int32_t N = 0;     // taxa: the selected columns after the gradient
  TarrayD tvec;           // [1..M] gradient values; missing stays missing
  // The present gradient's range (+infinity and -infinity without one);
  // maxx = minx where its values are equal within rounding.
  double minx = HUGE_VAL, maxx = -HUGE_VAL;
  TarrayD avec, bvec, cvec, r2vec;  // [1..N] maximum, optimum, tolerance, R^2
};

// The curve of a taxon at x; with tolerance 0, maximum at the optimum (and
// at x equal to it within rounding) and 0 elsewhere.
double gaussianresponse(double maximum, double optimum, double tolerance, double x);

// Fits every taxon (columns 2.. of arr against column 1) by Levenberg-Marquardt
// (levmarfit, model 8) from the start values maximum = largest abundance,
// optimum = abundance-weighted mean gradient, tolerance = the unweighted
// spread of the gradient where the taxon is present. A taxon without a
// positive largest abundance (or without a complete pair) gets maximum 0,
// optimum 1, tolerance 1; one with no gradient spread where it is present
// (its gradient values there equal within rounding) keeps its start values
// with the tolerance (maxx - minx)/100. Neither is fitted. R^2 = 1 -
// SSres/SStot over the complete pairs; NaN when SStot is 0. The fits and
// their sums of squares are formed in power-of-two units of the gradient and
// of each taxon where these lie beyond 2^-64 .. 2^64 (ordinaryunitscale), the
// results handed back in the data's units. arr has at least 2 columns.
Tspeciespack speciespack(const Tmyarray& arr);

}  // namespace vemra
