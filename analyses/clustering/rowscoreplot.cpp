#include "rowscoreplot.h"

#include <graph/builders.h>
#include <graph/overlays.h>
#include <graph/plot.h>
#include <graph/spanningtree.h>
#include <graph/viewport.h>

namespace vemra {

namespace {

constexpr TalphaColor rowscoreblue = 0xFF0000FFu;

}  // namespace

void rowscoreaxes(grcontext& g, const Trowscoreoptions& o) {
  g.xlabeltext = QStringLiteral("Coordinate 1");
  g.ylabeltext = QStringLiteral("Coordinate 2");
  g.legend = o.grouplegend;
}

void rowscoreplot(grcontext& g, const TarrayD& x, const TarrayD& y, const Tmyarray& data,
                  const Trowscoreoptions& o, const TarrayDD& dist) {
  plotsymbols(g, x, y, 1, data.rowsymbols, data.rownames, data.rowcolors, false);
  plotrowlabels(g, x, y, rowscoreblue, data.rownames, o.rowlabels, false);
  if (o.ellipses) plotellipses(g, x, y, data.group1nums, data.rowcolors, false);
  if (o.hulls) plothulls(g, x, y, data.group1nums, data.numgroups1, data.rowcolors, false);
  if (o.grouplabels) plotgrouplabels(g, x, y, data.group1nums, data.group1names, false);
  if (o.grouplegend) grouplegend(g, x, y, data.group1nums, data.group1names, data.rowcolors, data.rowsymbols);
  if (o.spanningtree) plotmst(g, x, y, data.numrows, dist, true, false);
  autoscale(g, true, true);
  plot(g);
}

}  // namespace vemra
