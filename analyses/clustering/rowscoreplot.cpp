/*
 * Hands the row-score scatter to plotordinationrows with a copy of the options whose order is
 * fixed to ellipses first, so a caller's own order has no effect, then fits the axes and renders.
 */
#include "rowscoreplot.h"

#include <graph/plot.h>
#include <graph/viewport.h>

namespace vemra {

void rowscoreaxes(grcontext& g, const Trowscoreoptions& o) {
  g.xlabeltext = QStringLiteral("Coordinate 1");
  g.ylabeltext = QStringLiteral("Coordinate 2");
  g.legend = o.grouplegend;
}

void rowscoreplot(grcontext& g, const TarrayD& x, const TarrayD& y, const Tmyarray& data,
                  const Trowscoreoptions& o, const TarrayDD& dist) {
  Tordinationoverlays overlays = o;
  overlays.order = Toverlayorder::ellipsesfirst;
  plotordinationrows(g, x, y, data, dist, overlays);
  autoscale(g, true, true);
  plot(g);
}

}  // namespace vemra
