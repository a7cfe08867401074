#pragma once
// Paths and areas: Polyline (an open path through world points), Polygon (a
// closed, optionally filled path), Rec (an axis-parallel rectangle) and Bubble
// (a circle of its own radius).
//
// Polylines and polygons are always written whole to the documents, whose
// clip cuts them at the plot area; the SVG and PDF forms of a polyline come in
// chunks of 30000 segments. Their vertices are the first n entries of
// pointlistx and pointlisty, n the length of the shorter list. Polygon objects
// are made by their callers (no add operation of their own): addvertices, then
// style, fillColor (0: no fill of its own), colormapped with fillValue,
// transparent, nostroke and force_nofill as needed.

#include <QPolygonF>

#include "grcontext.h"
#include "renderpass.h"

namespace vemra {

// Appends a Polyline or Polygon object (kind) on the layer in the colour whose
// vertices are the points, pointlistx and pointlisty from index 0.
grobject& addvertices(grcontext& g, otype kind, const QPolygonF& points, int layer,
                      TalphaColor color);

// A rectangle with opposite corners (x1, y1), (x2, y2), filled in the colour
// (half transparent when `transparent`) and outlined in black unless
// `nostroke`. A colour of 0 leaves it unfilled unless the graph's filledpoly
// is set.
void addrec(grcontext& g, double x1, double y1, double x2, double y2, int layer,
            TalphaColor color, bool transparent, bool nostroke);
// A circle about (x, y). With colormapped, r is in pixels and outline and
// fill come from the graph's gradient at `value`; otherwise r is in world
// units along x. A fillcolor of 0 fills only with the graph's filledpoly.
void addbubble(grcontext& g, double x, double y, double r, TalphaColor color,
               TalphaColor fillcolor, bool colormapped, double value, int layer, bool transparent);

// Draw routines of the render pass.
void drawpolyline(Trender& rc, int index);
void drawpolygon(Trender& rc, int index);
void drawrec(Trender& rc, int index);
void drawbubble(Trender& rc, int index);

}  // namespace vemra
