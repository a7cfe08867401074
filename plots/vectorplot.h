#pragma once
// The drawing of the "Vector plot" window: one arrow per row from the point
// of columns 1 and 2 along the vector of columns 3 and 4 (components, or an
// angle in degrees and a length), columns 5 giving line widths.

#include <QString>

#include <graph/grcontext.h>
#include <numerics/records.h>

namespace vemra {

struct Tvectoroptions {
  double scale = 0;       // "Scale:" s, the vectors drawn 10^s times their length
  double headsize = 6;    // "Head size:"
  bool filled = false;    // "Filled heads"
  bool labels = false;    // "Labels" at the arrows' midpoints
  bool angles = false;    // "Angles+lengths"
};

// "Four or five columns must be selected" unless the selection has 4 or 5
// columns, "No complete points in the selection" when no row has all of x,
// y and the two vector components (no arrow to draw), else an empty text.
QString vectorplotrefusal(const Tmyarray& arr);

// The first-time settings of the window's graph: axes without category labels.
void setupvectorplot(grcontext& g);

// The end of the arrow from (x, y) along (a, b) scaled by c: (x + c a,
// y + c b), or with angles (x + c b cos a, y + c b sin a), a in degrees
// counter-clockwise from the x axis.
void vectorend(double x, double y, double a, double b, double c, bool angles, double& x2, double& y2);

// Adds the rows' arrows (rows with a missing value in columns 1 to 4 add
// none) and labels to the emptied graph and fits the viewport. A row without
// a width in column 5 takes the graph's own line width.
void vectorplot(grcontext& g, const Tmyarray& arr, const Tvectoroptions& o);

}  // namespace vemra
