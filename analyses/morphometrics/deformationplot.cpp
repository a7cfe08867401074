/*
 * Draws a target landmark shape against its source in a set order: dots, links, spline grid,
 * displacement vectors, then the final scaling and rendering. The caller keeps the grid extent
 * between calls and passes it in again, so the grid covers the same area until the caller resets
 * it. Landmark arrays are read from index 1 to n.
 */
#include "deformationplot.h"

#include <QPolygonF>

#include <algorithm>

#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/plot.h>
#include <graph/polygons.h>
#include <graph/tpsgrid.h>
#include <graph/viewport.h>

namespace vemra {

void plotlandmarklinks(grcontext& g, const Tlandmarks& lm, const QList<QList<int>>& links, TalphaColor color,
                       double width) {
  for (const QList<int>& link : links) {
    QPolygonF points;
    for (int k : link)
      if (k >= 1) {
        // With n = 10 an entry of 12 becomes 10. With n = 0 this would give index 0, so
        // deformationplot calls in only when n is above 0.
        const int i = std::min(k, lm.n);
        points << QPointF(lm.x[i], lm.y[i]);
      }
    if (points.size() == 2) {
      addline(g, points[0].x(), points[0].y(), points[1].x(), points[1].y(), 1, color, TStrokeDash::Solid, width);
    } else if (points.size() > 2) {
      grobject& o = addvertices(g, otype::Polygon, points, 1, color);
      o.fillColor = 0;
      o.style = TStrokeDash::Solid;
      o.width = width;
    }
  }
}

void deformationplot(grcontext& g, const Tlandmarks& source, const Tlandmarks& target, bool differs,
                     const QList<QList<int>>& links, const Tdeformationoptions& o, const Tdeformationstyle& style,
                     Tgridextent& extent) {
  cleargraph(g);
  updatescale(g);
  const std::int32_t n = target.n;
  plotxy(g, target.x, target.y, style.landmarks, false);
  if (o.links && n > 0) plotlandmarklinks(g, target, links, style.links, style.linkwidth);
  // This must come before the grid and vectors are added, or they would widen the measured extent.
  if (!extent.taken) {
    autoscale(g, true, true);
    extent = {true, g.xscalestart, g.xscaleend, g.yscalestart, g.yscaleend};
  }
  if (o.grid) {
    const bool expansion = o.expansion && (differs || style.expansionwhenequal);
    // Both start values go before both end values here, unlike the field order of Tgridextent.
    tpsgrid(g, source.x, source.y, target.x, target.y, n, expansion, extent.xstart, extent.ystart, extent.xend,
            extent.yend, o.gridlines);
  }
  if (o.vectors)
    for (std::int32_t i = 1; i <= n; ++i)
      addline(g, source.x[i], source.y[i], target.x[i], target.y[i], 1, style.vectors, TStrokeDash::Solid,
              style.vectorwidth);
  // Scales again because the grid and vectors may reach beyond the dots and links.
  autoscale(g, true, true);
  plot(g);
}

}  // namespace vemra
