#pragma once
// The scatter of the rows' scores of an ordination (principal components,
// principal coordinates, non-metric scaling, correspondence analyses, the
// nonlinear ordinations of the clustering windows): the
// points in the rows' symbols and colours, the row names in blue, and the
// overlays of the groups of the first group column (95 % ellipses, convex
// hulls, group names, group legend) and the minimum spanning tree of the
// analysis's distance matrix. The windows differ only in the order of the
// overlays, which the options give.
//
//   Tordinationoverlays o;
//   o.order = Toverlayorder::ellipsesfirst;
//   plotordinationrows(g, x, y, *arr, carr, o);

#include <QStringList>

#include <functional>

#include <graph/grcontext.h>
#include <numerics/distances.h>
#include <numerics/records.h>

namespace vemra {

enum class Toverlayorder {
  hullsfirst,     // labels, hulls, ellipses, spanning tree, group names, legend
  ellipsesfirst,  // labels, ellipses, hulls, group names, legend, spanning tree
};

struct Tordinationoverlays {
  bool rowlabels = false;  // the names are added all the same, shown on request
  bool ellipses = false, hulls = false, spanningtree = false, grouplabels = false, grouplegend = false;
  Toverlayorder order = Toverlayorder::hullsfirst;
};

// Adds the points x, y [1..M] of the rows of data, then whatever `after`
// adds (vectors drawn under the labels), then the labels and the overlays in
// the order asked. The spanning tree joins the points along the tree of
// distmat [1..M][1..M] (an empty matrix: of the plotted points).
void plotordinationrows(grcontext& g, const TarrayD& x, const TarrayD& y, const Tmyarray& data,
                        const TarrayDD& distmat, const Tordinationoverlays& o,
                        const std::function<void()>& after = {});
// The same with the tree's distances as a half matrix, asked for only when
// the spanning tree is drawn.
void plotordinationrows(grcontext& g, const TarrayD& x, const TarrayD& y, const Tmyarray& data,
                        const std::function<const Tdisttriangle&()>& distances, const Tordinationoverlays& o,
                        const std::function<void()>& after = {});

// Vectors from the origin to (x[j], y[j]), j = 1..length - 1, on layer 1
// in the colour, each named names[j - 1] at its end (a visible text in
// namecolor; 0: the vector's colour).
void plotordinationvectors(grcontext& g, const TarrayD& x, const TarrayD& y, const QStringList& names,
                           TalphaColor color, TalphaColor namecolor = 0);

}  // namespace vemra
