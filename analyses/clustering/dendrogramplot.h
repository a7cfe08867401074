#pragma once
// Drawing a clustering tree into a graph: leaf positions, the one-way
// dendrogram (upright or rotated, collapse triangles, bootstrap percentages,
// leaf labels in the rows' colours) and the two-way display (row tree, column
// tree and the reordered matrix image), plus the drawing's size in the
// scroll box. No widgets: the window hands in its graph context.

#include <cstdint>
#include <vector>

#include <QSizeF>

#include <numerics/arrays.h>

#include "hcluster.h"

namespace vemra {

struct grcontext;

// Leaf k (left to right, from 1) stands at position k; a merged node's
// leftx and rightx are its children's mid positions.
void set_tree_xpos(Tclustertree& tree, std::int32_t node);

struct Tdendrogramoptions {
  std::int32_t M = 0;         // leaves of the row tree
  double leaflevel = 0;       // the leaves' level
  bool distance = false;      // "Distance" axis with negated ticks, else "Similarity"
  bool rotated = false;       // leaves at the right instead of the top
  bool collapse = false;      // "Groups" chosen and "Collapse to groups" ticked
  bool bigdata = false;       // compressed display (more than 800 rows)
  std::int32_t bootn = 0;     // bootstrap replicates completed; 0: no percentages
};

// The one-way dendrogram: axis set-up, tree lines (opaque blue, layer 1),
// triangles of collapsed groups, percentages and the leaf labels. Returns
// qpermut: the row numbers in leaf order (1-based; element 0 unused).
std::vector<std::int32_t> plotdendrogram(grcontext& g, Tclustertree& tree, const Tdendrogramoptions& options);

// The two-way display of the row tree (M leaves) and the column tree (N
// leaves) over the matrix image of data, coloured from mincol to maxcol.
// Measures the label widths with the graph's bitmap, converges the margins
// and rescales both trees' levels. qpermut and rpermut receive the leaf
// orders (1-based). Returns the widest row label and column label in pixels,
// which the drawing's size makes room for.
QSizeF plottwoway(grcontext& g, Tclustertree& rows, Tclustertree& cols, const TarrayDD& data, double mincol,
                double maxcol, std::vector<std::int32_t>& qpermut, std::vector<std::int32_t>& rpermut);

// The size of the drawing in pixels for a scroll box of the given size:
// 10 pixels per leaf plus 100 along the leaf axis (both axes in two-way
// mode, with the label widths), 8100 in the compressed display.
QSizeF dendrogramsize(QSizeF box, std::int32_t M, std::int32_t N, bool twoway, bool rotated, bool bigdata,
                      double maxqlabelwidth, double maxrlabelwidth);
// The font size of the compressed display, 11 - (M - 800) / 320, at least 1.
float compressedfontsize(std::int32_t M);

// The graph's font size in a tree window that compresses its display above
// 800 leaves: compressedfontsize there, and the size the graph had before
// once the display is no longer compressed; never below 1.
class Tcompressedfont {
 public:
  void apply(grcontext& g, bool bigdata, std::int32_t M);

 private:
  float normal_ = 0;
  bool active_ = false;
};

}  // namespace vemra
