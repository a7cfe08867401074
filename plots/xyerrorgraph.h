#pragma once
// The drawing of the "XY graph with error bars" window: groups of four
// selected columns (x, y, x error, y error) as scatter plots with a black
// bar of plus and minus the x error across and of the y error up and down
// at every point.

#include <QString>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "rowscatter.h"

namespace vemra {

struct Txyerroroptions {
  Trowscatteroptions scatter;  // points, labels, hulls, ellipses, tree and group labels (no legend)
  bool lines = false;          // a line through each quadruple's points in row order
  bool flip = false;           // x and y exchanged, the bars with them
};

// Why the selection, each quadruple lined up row by row (lineuprows with
// width 4), cannot be drawn ("Multiple of four columns required (x, y, x
// err, y err)", "No complete points in the selection" when no row of any
// quadruple has both x and y), or an empty text.
QString xyerrorrefusal(const Tcolumns& columns);

// The first-time settings of the window's graph: axes.
void setupxyerrorgraph(grcontext& g);
// Adds the quadruples' objects to an emptied graph and fits the viewport
// (the y variable's axis rounded, the x variable's to the data).
void xyerrorplot(grcontext& g, const Tcolumns& columns, const Txyerroroptions& o);

// The error bars of the points (x[i], y[i]): a bar from x - e to x + e at y
// for an x error e > 0 and one from y - f to y + f at x for a y error f > 0,
// black, on layer 1; none where a value or the error is missing.
void adderrorbars(grcontext& g, const TarrayD& x, const TarrayD& y, const TarrayD& xerror, const TarrayD& yerror,
                  bool flip);

}  // namespace vemra
