/*
 * Rebuilds the whole triplot on each call: it empties the graph, adds column points, site points
 * with their group overlays, and arrows in that order, then scales and renders. The option flags
 * choose what is added.
 */
#include "triplot.h"

#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/overlays.h>
#include <graph/plot.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>

namespace vemra {

namespace {


// The first n entries of the record's per-row lists.
QStringList firstrows(const QStringList& list, std::int32_t n) { return list.mid(0, n); }

}  // namespace

void setuptriplotgraph(grcontext& g) {
  g.axes = true;
  g.centerAx = true;
  g.frame = false;
}

void constrainedtriplot(grcontext& g, const Ttriplotpoints& p, const Tmyarray& data, const Ttriplotoptions& o) {
  cleargraph(g);
  updatescale(g);
  g.legend = o.grouplegend;
  g.xlabeltext = QStringLiteral("Axis ") + QString::number(o.a1);
  g.ylabeltext = QStringLiteral("Axis ") + QString::number(o.a2);
  if (o.coldots || o.collabels) {
    if (o.coldots) plotxy(g, p.cx, p.cy, claBlue, false);
    plotoffsetlabels(g, p.cx, p.cy, claBlue, p.colnames, 0, o.collabels, false);
  }
  // The group overlays sit inside this branch, so they are drawn only while the site dots or site
  // names are on.
  if (o.rowdots || o.rowlabels) {
    // Index 0 is unused, so a length of 6 means 5 sites; the record's lists are cut to that number
    // to match the points.
    const auto n = static_cast<std::int32_t>(p.sx.length() - 1);
    const QStringList names = firstrows(data.rownames, n);
    if (o.rowdots) plotsymbols(g, p.sx, p.sy, 1, firstrows(data.rowsymbols, n), names, data.rowcolors, false);
    plotrowlabels(g, p.sx, p.sy, claBlack, names, o.rowlabels, false);
    if (o.ellipses) plotellipses(g, p.sx, p.sy, data.group1nums, data.rowcolors, false);
    if (o.hulls) plothulls(g, p.sx, p.sy, data.group1nums, data.numgroups1, data.rowcolors, false);
    if (o.grouplabels) plotgrouplabels(g, p.sx, p.sy, data.group1nums, data.group1names, false);
    if (o.grouplegend)
      grouplegend(g, p.sx, p.sy, data.group1nums, data.group1names, data.rowcolors, data.rowsymbols);
  }
  // Arrow k starts at the origin and takes name k - 1, as the name list counts from 0.
  if (o.arrows)
    for (std::int32_t k = 1; k < p.ex.length(); ++k) {
      addline(g, 0.0, 0.0, p.ex[k], p.ey[k], 1, claGreen, TStrokeDash::Solid, -1.0);
      addtext(g, p.ex[k], p.ey[k], 1, claBlue, p.envnames.value(k - 1), true);
    }
  // Scaling has to follow the last added object, or points and arrow tips would not count towards
  // the axis ranges.
  autoscale(g, true, true);
  plot(g);
}

}  // namespace vemra
