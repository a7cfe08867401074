/*
 * Turns 1-based coordinate arrays into a polygon and draws it in a view with equal x and y spans.
 */
#include "outlineplot.h"

#include <graph/plot.h>
#include <graph/polygons.h>
#include <graph/viewport.h>

namespace vemra {

QPolygonF outlinepolygon(const TarrayD& x, const TarrayD& y, std::int32_t m) {
  QPolygonF points;
  points.reserve(m);
  for (std::int32_t i = 1; i <= m; ++i) points << QPointF(x[i], y[i]);
  return points;
}

void squareoutlineplot(grcontext& g, const QPolygonF& outline) {
  grobject& o = addvertices(g, otype::Polygon, outline, 0, 0xFF0000FFu);
  o.fillColor = 0;
  o.style = TStrokeDash::Solid;
  autoscale(g, true, true);
  double xs = g.xscalestart, xe = g.xscaleend, ys = g.yscalestart, ye = g.yscaleend;
  const double width = xe - xs, height = ye - ys;
  // For x from 0 to 2 and y from 0 to 10 the centre 1 gives x from -4 to 6; equal spans stay as
  // they are.
  if (width < height) {
    const double centre = (xs + xe) / 2.0;
    xs = centre - height / 2.0;
    xe = centre + height / 2.0;
  } else if (height < width) {
    const double centre = (ys + ye) / 2.0;
    ys = centre - width / 2.0;
    ye = centre + width / 2.0;
  }
  setviewport(g, xs, xe, ys, ye);
  plot(g);
}

}  // namespace vemra
