#pragma once
// The drawing of the "Ternary plot" window: rows of three parts in the
// triangle (ternarymaps.h) with the 50 % lines or the 10 % grid, the rows'
// symbols or, with a fourth column, bubbles sized by it, row labels, a
// kernel density map or the gridded map of the fourth column, and the group
// hulls, labels and legend. The viewport stays at 0..1 on both axes.

#include <QString>

#include <functional>

#include <graph/grcontext.h>
#include <numerics/records.h>

namespace vemra {

struct Tternarymap;

struct Tternaryoptions {
  bool finegrid = false;     // "Fine grid"
  bool labels = false;       // "Row labels"
  bool grouplabels = false;  // "Group labels"
  bool grouplegend = false;  // "Group legend"
  bool hulls = false;        // "Convex hulls"
  bool density = false;      // "Density map"
  bool gridded = false;      // four columns: "Gridded map" rather than "Bubbles"
  double bubblesize = 0;     // "Bubble size", 0 to 100
  bool subtract = false;     // "Subtract minimum"
};

// Why the window refuses a selection ("3 or 4 columns required"), or empty.
QString ternaryrefusal(const Tmyarray& arr);

// The first-time settings of the window's graph: axes, the ternary corner
// names, no frame.
void setupternary(grcontext& g);

// The triangle in black and, in gray with their labels, the three lines
// joining the sides' midpoints (each labelled "50") or with `fine` the lines
// of every 10 % (labelled 20, 40, 60 and 80 along each side). The labels
// below the base, beyond the fixed viewport, go on the outside layer.
void addternarygrid(grcontext& g, bool fine);

// The kernel density map (ternarydensity) of the placed points, those whose
// x is missing left out, on layer 0 clipped to the triangle and smoothed; the
// graph's colour scale runs over the smallest to the greatest cell.
void addternarydensity(grcontext& g, const TarrayD& x, const TarrayD& y);

// The bubble radius per unit of the fourth column at bubble size S:
// 10^((S - 50)/25) / 1000 world units.
double ternarybubblescale(double size);

// Adds the selection's objects to the emptied graph and fixes the viewport.
// A row with a missing part, or whose parts sum to zero (no place in the
// triangle, ternaryposition), is left out.
// `map` gives the fitted gridded map when it is drawn (nullptr when not); it
// is asked only after the rows have been placed. Returns "A row contains all
// zeros" when such a row has stopped the drawing at that row (the graph then
// holds what was added before it and is not to be rendered), else empty.
QString ternaryplot(grcontext& g, const Tmyarray& arr, const Tternaryoptions& o,
                    const std::function<const Tternarymap*()>& map);

}  // namespace vemra
