#pragma once
// The drawing of the "XY graph" window: pairs of selected columns (x, then
// y) as scatter plots with the rows' symbols and colours, lines,
// silhouettes, row labels and group overlays, the pairs either alike or
// ("Group by columns") each a group of its own colour, symbol and legend
// entry, optionally over the kerogen type curves of a van Krevelen diagram.

#include <QString>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "rowscatter.h"

namespace vemra {

struct Txyoptions {
  Trowscatteroptions scatter;  // points, labels, hulls, ellipses, tree, group labels and legend
  bool line = false;           // a line through each pair's points in row order
  bool silhouette = false;     // the area between each pair's curve and y = 0
  bool logy = false;           // "Log Y" on y
  bool average = false;        // "3-point average" on y, after the logarithm
  bool vankrevelen = false;    // the type curves, and both axes from 0
  bool flip = false;           // x and y exchanged
  bool bycolumns = false;      // "Group by columns", with more than one pair
};

// Why the selection, its pairs lined up row by row (lineuprows with width
// 2), cannot be drawn ("No data selected", "Even number of columns
// required", "No complete points in the selection" when no row of any pair
// has both values), or an empty text.
QString xygraphrefusal(const Tcolumns& columns);

// The first-time settings of the window's graph: axes, no category labels.
void setupxygraph(grcontext& g);
// Adds the pairs' objects to an emptied graph and fits the viewport: the y
// variable's axis rounded, the x variable's to the data; with van Krevelen
// curves both from 0.
void xygraphplot(grcontext& g, const Tcolumns& columns, const Txyoptions& o);

// The kerogen type curves I, II and III of a van Krevelen diagram as red
// polylines on layer 1, each named in red at its end.
void addvankrevelen(grcontext& g, bool flip);

}  // namespace vemra
