#include "bands.h"

#include <QPolygonF>

#include "builders.h"
#include "polygons.h"

namespace vemra {

void addband(grcontext& g, const TarrayD& x, const TarrayD& lo, const TarrayD& hi, TalphaColor color,
             TalphaColor linecolor) {
  const std::int32_t m = static_cast<std::int32_t>(x.length()) - 1;
  if (!g.filledpoly) {
    addpolyline(g, x, lo, 1, linecolor, TStrokeDash::Solid, false, -1);
    addpolyline(g, x, hi, 1, linecolor, TStrokeDash::Solid, false, -1);
    return;
  }
  QPolygonF outline;
  for (std::int32_t j = 1; j <= m; ++j) outline << QPointF(x[j], lo[j]);
  for (std::int32_t j = m; j >= 1; --j) outline << QPointF(x[j], hi[j]);
  grobject& o = addvertices(g, otype::Polygon, outline, 1, color);
  o.fillColor = color;
  o.transparent = true;
  o.nostroke = true;
}

}  // namespace vemra
