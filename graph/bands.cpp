/*
 * Turns two limit curves over shared x values into drawing objects: a single outline when filling
 * is on, otherwise two polylines. Element 0 of the arrays is not read for the outline.
 */
#include "bands.h"

#include <QPolygonF>

#include "builders.h"
#include "polygons.h"

namespace vemra {

void addband(grcontext& g, const TarrayD& x, const TarrayD& lo, const TarrayD& hi, TalphaColor color,
             TalphaColor linecolor, bool flip, int linelayer) {
  const std::int32_t m = static_cast<std::int32_t>(x.length()) - 1;
  if (!g.filledpoly) {
    addpolyline(g, x, lo, linelayer, linecolor, TStrokeDash::Solid, flip, -1);
    addpolyline(g, x, hi, linelayer, linecolor, TStrokeDash::Solid, flip, -1);
    return;
  }
  auto corner = [flip](double u, double v) { return flip ? QPointF(v, u) : QPointF(u, v); };
  QPolygonF outline;
  for (std::int32_t j = 1; j <= m; ++j) outline << corner(x[j], lo[j]);
  // Going back from m to 1 joins the limits at their right ends: m = 3 takes lo 1, 2, 3, then hi
  // 3, 2, 1.
  for (std::int32_t j = m; j >= 1; --j) outline << corner(x[j], hi[j]);
  grobject& o = addvertices(g, otype::Polygon, outline, 1, color);
  o.fillColor = color;
  o.transparent = true;
  o.nostroke = true;
}

}  // namespace vemra
