#pragma once
// The deformation grid of the thin-plate spline that maps source landmarks
// onto target landmarks (Bookstein 1989, "Principal warps").

#include <numerics/arrays.h>
#include <numerics/thinplatespline.h>

#include "grcontext.h"

namespace vemra {

// Sends an n x n grid over the rectangle (xmin, ymin)-(xmax, ymax) of source
// space through the thin-plate spline f with f(s_i) = t_i, i = 1..count
// (kernel U(r) = r^2 ln r, plus an affine part), and appends each of the
// (n - 1)^2 cells as a blue outlined Polygon on layer 0. With expansion every
// cell is filled through the gradient by its expansion factor |det J| (the
// Jacobian of f at the cell's centre) and the colour bar "Expansion" spans
// their range; without it the colour bar is switched off. A singular system
// (for example two landmarks at one place) adds no grid and switches the
// colour bar off; its error box is shown once for a given source set, not
// again on the replots of the same graph that follow. Nothing for n < 2.
void tpsgrid(grcontext& g, const TarrayD& sx, const TarrayD& sy, const TarrayD& tx,
             const TarrayD& ty, int count, bool expansion, double xmin, double ymin, double xmax,
             double ymax, int n);

// The spline of the grid, fitted for a caller that draws more from it (with
// the bending-energy block when `energy` is set); false on a singular
// system, whose error box is shown as tpsgrid shows it: once for a given
// source set, not again on the replots of the same graph.
bool tpsfit(grcontext& g, Tthinplatespline& s, const TarrayD& sx, const TarrayD& sy, const TarrayD& tx,
            const TarrayD& ty, int count, bool energy = false);
// The box of a fit made elsewhere (on a background task) from the source
// landmarks (sx, sy), shown as tpsfit shows it; returns fitted.
bool tpsfitshown(grcontext& g, const Tthinplatespline& s, const TarrayD& sx, const TarrayD& sy, int count,
                 bool fitted);
// The grid cells of a fitted spline, as tpsgrid draws them.
void tpsgridcells(grcontext& g, const Tthinplatespline& s, bool expansion, double xmin, double ymin, double xmax,
                  double ymax, int n);

}  // namespace vemra
