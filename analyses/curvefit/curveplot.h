#pragma once
// The data of a curve-fit window's plot.

#include <graph/grcontext.h>
#include <numerics/records.h>

namespace vemra {

// The graph of a fitting window with a confidence band: axes, and the band
// drawn as a filled polygon.
void bandgraphsetup(grcontext& g);

// The axis titles: the names of the x and y columns (the first two),
// exchanged when flipped.
void curveaxistitles(grcontext& g, const Tcolumns& columns, bool flip);

// The axis titles (curveaxistitles) and the points of the two selected columns (pairs with a missing value
// left out) on `layer`, each with its own row's symbol, name and colour, and
// the row names as blue labels, shown when `labels`.
void curveplotdata(grcontext& g, const Tcolumns& columns, int layer, bool labels, bool flip);

}  // namespace vemra
