#pragma once
// A scatter of sheet rows with its group overlays: the points of one pair of
// columns in their rows' symbols and colours, the rows' names at the points,
// and per group of the first group column its convex hull, its confidence
// ellipse and its name, the minimum spanning tree of the points, and the
// group legend. The XY graphs draw each pair of columns with it.
//
//   Trowseries s = rowseries(*columns, 1, 2);
//   plotrowscatter(g, s, *columns, options, flip);

#include <QString>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "rowattributes.h"

namespace vemra {

// One pair of columns: x and y [1..n] (n the x column's number of values,
// y as far as it reaches) and the attributes of the x column's rows.
struct Trowseries {
  TarrayD x, y;
  Trowattributes rows;
};
// Columns xcolumn and ycolumn (from 1) of the record.
Trowseries rowseries(const Tcolumns& columns, int xcolumn, int ycolumn);
// "No complete points in the selection" when no group of `width`
// consecutive columns has a row whose first two columns (its x and y) both
// hold a value, so that a scatter would draw nothing; else empty.
QString nocompletepoint(const Tcolumns& columns, int width);

struct Trowscatteroptions {
  bool points = true;        // the point symbols
  bool labels = false;       // the row names shown (they are added all the same)
  bool hulls = false, ellipses = false;
  bool spanningtree = false;
  bool grouplabels = false;  // each group's name at its centroid
  bool grouplegend = false;  // the group legend's entries (the caller shows the legend)
};

// A series drawn as a group of its own: its points in one symbol and colour
// without labels, one hull and one ellipse in that colour.
struct Townstyle {
  QString symbol;
  TalphaColor color = 0;
};

// Adds, in this order: the points (layer 1), the row names in blue (layer
// 2), the hulls and the ellipses at the graph's ellipselevel (layer 0), the
// spanning tree with Euclidean lengths (layer 1), the group names (layer 3)
// and the group legend's entries, as the options ask. Groups, their names
// and the legend come from the first group column of `columns`; with own,
// the points, hulls and ellipses take the series' own style instead.
void plotrowscatter(grcontext& g, const Trowseries& s, const Tcolumns& columns, const Trowscatteroptions& o,
                    bool flip, const Townstyle* own = nullptr);

}  // namespace vemra
