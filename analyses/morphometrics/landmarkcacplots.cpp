/*
 * Draws scatter and scree graphs from a finished Tlandmarkcac, which is only read. An axis item
 * number selects both a title and a column of values, through two helpers whose numbering must
 * agree. Each graph sets its titles, adds its data, scales itself and then plots.
 */
#include "landmarkcacplots.h"

#include <analyses/ordination/pca.h>
#include <graph/builders.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>

namespace vemra {

namespace {


QString cacaxistitle(int item) {
  if (item == 0) return QStringLiteral("Size");
  // The title as the program has always written it.
  if (item == 1) return QStringLiteral("Commmon Allometric Component");
  return QStringLiteral("Residual Shape Component %1").arg(item - 1);
}

// Item 2 is RSC 1, hence item - 1. Sizes given in the options change only the size axis, not the
// scores, and must cover rows 1 to M.
TarrayD cacaxisvalues(const Tlandmarkcac& r, int item, const Tcacscatteroptions& o) {
  const TarrayD& sizes = o.sizes ? *o.sizes : r.sizevec;
  TarrayD v;
  v.setlength(r.M + 1);
  for (int i = 1; i <= r.M; ++i)
    v[i] = item == 0 ? sizes[i] : item == 1 ? r.cacscore(i) : r.rscscore(i, item - 1, o.eigenvaluescale);
  return v;
}

}  // namespace

void cacscatterplot(grcontext& g, const Tlandmarkcac& r, const Tmyarray& data, const Tcacscatteroptions& o) {
  g.legend = o.overlays.grouplegend;
  g.xlabeltext = cacaxistitle(o.xaxis);
  g.ylabeltext = cacaxistitle(o.yaxis);
  updatescale(g);
  const TarrayD x = cacaxisvalues(r, o.xaxis, o), y = cacaxisvalues(r, o.yaxis, o);
  plotordinationrows(g, x, y, data, TarrayDD(), o.overlays);
  autoscale(g, true, true);
  plot(g);
}

void cacscreeplot(grcontext& g, const Tlandmarkcac& r, bool withbrokenstick) {
  g.axes = true;
  g.xlabeltext = QStringLiteral("Component");
  g.ylabeltext = QStringLiteral("Eigenvalue %");
  updatescale(g);
  // numcomp counts the CAC too, so there is one RSC fewer.
  const int n = r.numcomp - 1;
  TarrayD percent, xs;
  percent.setlength(n + 1);
  xs.setlength(n + 1);
  for (int k = 1; k <= n; ++k) {
    xs[k] = k;
    // totalvariance sums these same n eigenvalues in the same unit, so the unit cancels: 3 and 1
    // give 75 and 25. landmarkcac refuses a zero total, so the run must have succeeded.
    percent[k] = r.d[k] * 100 / r.totalvariance;
  }
  plotvectorline(g, percent, 1, claBlue, TStrokeDash::Solid, false, -1);
  plotxy(g, xs, percent, claBlue, false);
  if (withbrokenstick) plotvectorline(g, brokenstick(n), 1, claRed, TStrokeDash::DashDot, false, 0.5);
  autoscale(g, true, true);
  // Replaces the x limits chosen by autoscale, leaving one unit free on either side of the
  // components.
  g.xscalestart = 0;
  g.xscaleend = n + 1;
  // There are n + 2 whole numbers from 0 to n + 1: 7 for five components.
  if (n <= 18) g.mintick = n + 2;
  updatescale(g);
  plot(g);
}

}  // namespace vemra
