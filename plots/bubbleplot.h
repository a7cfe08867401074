#pragma once
// The drawing of the "Bubble plot" window: column 1 against column 2, each
// row a bubble sized by column 3 (or, with "Color map", of one size and
// coloured by column 3 on the graph's gradient), with row labels, the
// minimum spanning tree of the points and the groups' confidence ellipses.

#include <QString>

#include <graph/grcontext.h>
#include <numerics/records.h>

namespace vemra {

struct Tbubbleoptions {
  bool flip = false;       // "Flip axes"
  double size = 0;         // "Bubble size" S, 0 to 100
  bool subtract = false;   // "Subtract minimum" (not with the colour map)
  bool ellipses = false;   // "95% ellipses"
  bool tree = false;       // "Min. span tree"
  bool labels = false;     // "Row labels"
  bool colormap = false;   // "Color map"
};

// "3 columns required" unless exactly three columns are selected, else empty.
QString bubbleplotrefusal(const Tmyarray& arr);

// The first-time settings of the window's graph: axes.
void setupbubbleplot(grcontext& g);

// Adds the rows' bubbles, labels, tree and ellipses to the emptied graph and
// fits the viewport. Without the colour map a bubble's radius is
// z 10^((S - 50)/25) world units along x (z less the smallest z with
// "Subtract minimum", a negative z counting as 0); with it every bubble is S
// pixels wide in the gradient's colour of z, the colour scale running over
// the smallest to the largest z. Bubbles are drawn largest first.
void bubbleplot(grcontext& g, const Tmyarray& arr, const Tbubbleoptions& o);

}  // namespace vemra
