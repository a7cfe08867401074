#pragma once
// The residual plot of the several-sample tests: the residuals of the
// one-way analysis of variance as a normal probability plot, against their
// sample means, or as a histogram.

#include <QStringList>

#include <cstdint>

#include <graph/grcontext.h>
#include <numerics/arrays.h>

namespace vemra {

// The plot types, in the order of the window's list.
enum Tresidualplot : int { residualnormal, residualmeans, residualhistogram };

// The histogram's settings: the bin count and the range, which plothistogram
// hands back when given as the missing value, and the two curves.
struct Tresidualhistogram {
  std::int32_t bins = 1;
  double start = 0, end = 0;
  bool normal = false, kernel = false;
};

// Clears the graph and draws the residuals r[1..N] (with the means of their
// samples m[1..N]) as the type asks, the axes exchanged with flip, then fits
// the viewport to the objects and renders:
// normal probability: x_j = invnormapprox(normplotpos(j, N)) against the
// sorted residuals (black dots) with the red line through (mean x, mean r)
// of slope sd(r)/sd(x); a zero standard deviation of x or of r leaves out
// the line and gives the warning "Zero variance on X" or "Zero variance on
// Y" (both in that order when both are zero); residuals against means: black
// dots; histogram: blue bars by plothistogram. Returns the warnings.
QStringList residualplot(grcontext& g, const TarrayD& r, const TarrayD& m, Tresidualplot type, bool flip,
                         Tresidualhistogram& histogram);

}  // namespace vemra
