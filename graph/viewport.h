#pragma once
// The mapping between world coordinates and bitmap pixels, the visibility tests
// and clipping that the object kinds use before drawing, fitting the viewport
// to the display list, and zooming.
//
// The plot area is the bitmap less `xmargin` pixels left and right and
// `ymargin` pixels top and bottom; it shows the world rectangle from
// (xscalestart, yscalestart) at its bottom left to (xscaleend, yscaleend) at its
// top right (mirrored with reversex / reversey). Every change of viewport,
// margins or bitmap size is followed by updatescale before the next render.
// A non-finite coordinate is treated like a missing one: it is never drawn and
// never enters the viewport.

#include "grcontext.h"

namespace vemra {

// Replaces the world point by its pixel position; returns the new y.
double toscreen(const grcontext& g, double& x, double& y);
// Replaces the pixel position by its world point; returns the new y.
double toworld(const grcontext& g, double& x, double& y);

// True when the point lies outside the viewport (the border is inside) or is
// not finite.
bool outsideview(const grcontext& g, double x, double y);
// True when both ends lie beyond the same side of the viewport, or an end is
// not finite: such a segment is skipped without clipping.
bool segmentoutside(const grcontext& g, double x1, double y1, double x2, double y2);
// Cohen-Sutherland: clips the segment to the rectangle in place; false when
// nothing of it remains (the ends are then unspecified).
bool clipline(double& x1, double& y1, double& x2, double& y2, double xmin, double xmax,
              double ymin, double ymax);

// Recomputes the plot area and the scale factors from the bitmap size, the
// margins and the viewport, and shows the viewport in the graph's preferences
// window. A zero-width range keeps its previous scale.
void updatescale(grcontext& g);
// The narrowest range a plot area shows: a narrower one would ask for more
// pixels per world unit than a double holds.
constexpr double narrowestrange = 1e-302;
// Widens a range of zero width, one within rounding of its ends
// (rangewithinrounding: 0.3 to 0.1 + 0.2) or one narrower than
// narrowestrange, about its centre: by 10 % of the centre's magnitude (at least narrowestrange) on
// each side, and 0 to -1..1. The data of one row or of a constant column
// then stand in the middle of the plot area. Other ranges, reversed ones
// included, stay as they are.
void widenempty(double& lo, double& hi);
// Sets the viewport (empty ranges widened) and updates the scale, unless a
// bound is not finite (then nothing changes and the result is false).
bool setviewport(grcontext& g, double xstart, double xend, double ystart, double yend);
// Sets the range of the y axis (alongy) or of the x axis (an empty range
// widened) and updates the scale: the category or percentile axis that a
// plot fixes after autoscale.
void setaxisrange(grcontext& g, bool alongy, double start, double end);
// Fits the viewport to the display list on the chosen axes (empty ranges
// widened first; rounded bounds where they fit the data well, else the data
// range widened by 10 % on each side) and updates the scale. An empty
// display list, or one without a finite point, changes nothing.
void autoscale(grcontext& g, bool fitx, bool fity);
// Shrink (98 %) or grow (102 %) the viewport about its centre, then render.
void zoomin(grcontext& g);
void zoomout(grcontext& g);

// x = m * 10^e with 1 <= |m| < 10 (m = 0 and e = 0 for zero), by repeated
// multiplication by 0.1 or 10. A non-finite x gives (x, 0).
void mantissaexp(double x, double& m, int& e);

}  // namespace vemra
