#pragma once
// Contour lines of a matrix of values over a rectangle of the plot, at the
// graph's levels contourmin, contourmin + contourspace, ... below a top level.

#include <vector>

#include <numerics/arrays.h>

#include "grcontext.h"

namespace vemra {

// The most levels plotcontours draws; it draws the lowest ones of a longer run.
inline constexpr int contourlevelcap = 1000;

// The levels h = lowestlevel, h + spacing, ... (the spacing added to the last
// level each time) while h < top, leaving out those below `datamin`, under
// which every cell lies above the level and nothing is drawn; a long run of
// them is stepped over at once. At most the first contourlevelcap of them:
// capped tells whether the run went on beyond them, or stopped at a spacing
// too small to change h (which would never reach top). Empty when the
// spacing is not positive.
std::vector<double> contourlevels(double lowestlevel, double spacing, double top, double datamin, bool& capped);

// The contour lines of matrix[1..M][1..N] over the rectangle (xmin, ymin) to
// (xmax, ymax): row 1 at the ymax end, column 1 at the xmin end, each cell's
// value at the centre of its share of the rectangle. Missing cells take the
// mean of their column; a column without any value is left out (lines stop
// at it as at the matrix's edge). top is the level below which levels are
// drawn, or the missing value for the largest value. With restricted, only
// points inside the convex polygon (hullx, hully) (from index 1,
// counter-clockwise) are kept, and a line leaving it is cut. Each line is a
// polyline on layer 2 in the colour, 0.707 pixels wide. Nothing for fewer
// than 2 rows or columns. When the graph's spacing needs more levels than
// contourlevelcap, the lowest ones are drawn and a message says so, once for
// each graph and spacing (the graph is drawn again on many changes).
void plotcontours(grcontext& g, const TarrayDD& matrix, double xmin, double ymin, double xmax,
                  double ymax, double top, bool restricted, const TarrayD& hullx,
                  const TarrayD& hully, TalphaColor color);

}  // namespace vemra
