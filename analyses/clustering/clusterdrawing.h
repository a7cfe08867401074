#pragma once
// The picture of the hierarchical clustering window, made on its background
// task: the one-way dendrogram or the two-way display drawn into a copy of
// the window's graph and rendered into a bitmap of the drawing's size, then
// put into the window's graph and scroll box at the hand-back.

#include <QImage>
#include <QSizeF>

#include <cstdint>
#include <memory>
#include <vector>

#include <graph/grcontext.h>
#include <numerics/arrays.h>

#include "dendrogramplot.h"
#include "hcluster.h"

namespace vemra {

class Tzoompaintbox;

struct Tclusterdrawing {
  std::shared_ptr<grcontext> graph;  // the window's graph settings; the display list drawn on the task
  QImage bitmap;        // the rendered picture, of the drawing's size
  QSizeF view;          // the size of the scroll box the drawing fits
  Tcompressedfont font;  // the window's font state, applied to graph
  Tdendrogramoptions options;  // M, leaf level, axis, rotation, collapse, compression, bootstrap
  bool twoway = false;
  std::int32_t N = 0;   // leaves of the column tree in two-way mode
  std::vector<std::int32_t> qpermut, rpermut;  // the leaf orders drawn (1-based)
  double maxqlabelwidth = 0, maxrlabelwidth = 0;  // two-way label widths in pixels
};

// A drawing to make: a copy of the graph's settings without its display
// list, for a scroll box of the given size.
Tclusterdrawing newclusterdrawing(grcontext& shown, QSizeF view);

// Draws the row tree (its drawing positions set), or in two-way mode both
// trees over the matrix image of data (rows 1..M, columns 1..N), and renders
// the picture into the drawing's bitmap.
void drawclustertrees(Tclusterdrawing& d, Tclustertree& rows, const Tclustertree& cols, const TarrayDD& data);

// The drawing made put into the shown graph and its paint box.
void showclusterdrawing(Tclusterdrawing& d, grcontext& shown, Tzoompaintbox& box);

}  // namespace vemra
