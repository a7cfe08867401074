#include "rowscoreplot.h"

#include <graph/plot.h>
#include <graph/viewport.h>
#include <plots/ordinationscatter.h>

namespace vemra {

void rowscoreaxes(grcontext& g, const Trowscoreoptions& o) {
  g.xlabeltext = QStringLiteral("Coordinate 1");
  g.ylabeltext = QStringLiteral("Coordinate 2");
  g.legend = o.grouplegend;
}

void rowscoreplot(grcontext& g, const TarrayD& x, const TarrayD& y, const Tmyarray& data,
                  const Trowscoreoptions& o, const TarrayDD& dist) {
  Tordinationoverlays overlays;
  overlays.order = Toverlayorder::ellipsesfirst;
  overlays.ellipses = o.ellipses;
  overlays.hulls = o.hulls;
  overlays.spanningtree = o.spanningtree;
  overlays.rowlabels = o.rowlabels;
  overlays.grouplabels = o.grouplabels;
  overlays.grouplegend = o.grouplegend;
  plotordinationrows(g, x, y, data, dist, overlays);
  autoscale(g, true, true);
  plot(g);
}

}  // namespace vemra
