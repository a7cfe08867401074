#pragma once
// The row-score scatter plot of the nonlinear ordinations: each row at its
// two coordinates with its symbol and colour, its name, and the overlays of
// the first group column (ellipses, hulls, group labels, legend) and the
// minimum spanning tree over the window's distance matrix.

#include <graph/grcontext.h>
#include <kit/ordinationscatter.h>
#include <numerics/records.h>

namespace vemra {

// The overlays asked for; rowscoreplot draws them in its own order.
using Trowscoreoptions = Tordinationoverlays;

// The axis titles "Coordinate 1" and "Coordinate 2" and the legend flag,
// set before every plot.
void rowscoreaxes(grcontext& g, const Trowscoreoptions& o);

// Adds, in this order, the rows' symbols (layer 1), their names in blue
// (shown with rowlabels), the ellipses, hulls, group labels and legend that
// are asked for, and the spanning tree weighted by dist ((n + 1) x (n + 1));
// then fits both axes and renders. x and y hold the coordinates of rows
// 1..n of data.
void rowscoreplot(grcontext& g, const TarrayD& x, const TarrayD& y, const Tmyarray& data,
                  const Trowscoreoptions& o, const TarrayDD& dist);

}  // namespace vemra
