/*
 * Draws row scores and column scores of an ordination in one graph. Checkbox states are read into
 * a plain options record, and only that record steers the drawing, so the plotting code touches no
 * widget. The order value decides which set is added first and also whether the group overlays
 * depend on the rows being shown.
 */
#include "rowcolumnscatter.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <graph/builders.h>
#include <graph/overlays.h>
#include <kit/displayonly.h>
#include <kit/plotpage.h>
#include <platform/alphacolors.h>

namespace vemra {

namespace {


void plotscattercolumns(grcontext& g, const Trowcolumnpoints& p, const Trowcolumnoptions& o) {
  if (!o.columns) return;
  plotxy(g, p.cx, p.cy, claBlue, false);
  plotrowlabels(g, p.cx, p.cy, claBlue, p.colnames, o.labels, false);
}

void plotscatterrows(grcontext& g, const Trowcolumnpoints& p, const Tmyarray& data, const Trowcolumnoptions& o) {
  // With the rows off, columnsfirst leaves here and draws no overlay, while rowsfirst falls
  // through and still adds the hulls, ellipses, group names and legend asked for.
  if (o.rows) {
    plotsymbols(g, p.rx, p.ry, 1, data.rowsymbols, data.rownames, data.rowcolors, false);
    plotrowlabels(g, p.rx, p.ry, claBlack, data.rownames, o.labels, false);
  } else if (o.order == Trowcolumnorder::columnsfirst) {
    return;
  }
  const auto hulls = [&] {
    if (o.hulls) plothulls(g, p.rx, p.ry, data.group1nums, data.numgroups1, data.rowcolors, false);
  };
  const auto ellipses = [&] {
    if (o.ellipses) plotellipses(g, p.rx, p.ry, data.group1nums, data.rowcolors, false);
  };
  // The two orders differ in which overlay is added first, so merging the branches would change
  // the stacking in one of them.
  if (o.order == Trowcolumnorder::rowsfirst) {
    hulls();
    ellipses();
  } else {
    ellipses();
    hulls();
  }
  if (o.grouplabels) plotgrouplabels(g, p.rx, p.ry, data.group1nums, data.group1names, false);
  if (o.grouplegend) grouplegend(g, p.rx, p.ry, data.group1nums, data.group1names, data.rowcolors, data.rowsymbols);
}

}  // namespace

Trowcolumnchecks addrowcolumnchecks(QVBoxLayout* column) {
  Trowcolumnchecks c;
  c.rows = addcheck(column, QStringLiteral("Plot rows"), true);
  c.columns = addcheck(column, QStringLiteral("Plot columns"), true);
  c.labels = addcheck(column, QStringLiteral("Labels"), true);
  c.grouplabels = addcheck(column, QStringLiteral("Group labels"));
  c.grouplegend = addcheck(column, QStringLiteral("Group legend"));
  c.hulls = addcheck(column, QStringLiteral("Convex hulls (rows)"));
  c.ellipses = addcheck(column, QStringLiteral("95% ellipses (rows)"));
  for (QCheckBox* box : c.all()) setdisplayonly({box});
  return c;
}

Trowcolumnoptions rowcolumnoptions(const Trowcolumnchecks& checks, Trowcolumnorder order) {
  Trowcolumnoptions o;
  o.rows = checks.rows->isChecked();
  o.columns = checks.columns->isChecked();
  o.labels = checks.labels->isChecked();
  o.grouplabels = checks.grouplabels->isChecked();
  o.grouplegend = checks.grouplegend->isChecked();
  o.hulls = checks.hulls->isChecked();
  o.ellipses = checks.ellipses->isChecked();
  o.order = order;
  return o;
}

void plotrowsandcolumns(grcontext& g, const Trowcolumnpoints& p, const Tmyarray& data, const Trowcolumnoptions& o) {
  // Assigned on every call, so a legend switched on for an earlier drawing does not stay on after
  // its box is cleared.
  g.legend = o.grouplegend;
  // The two tests exclude each other, so the columns are added once, either before or after the
  // rows and their overlays.
  if (o.order == Trowcolumnorder::columnsfirst) plotscattercolumns(g, p, o);
  plotscatterrows(g, p, data, o);
  if (o.order == Trowcolumnorder::rowsfirst) plotscattercolumns(g, p, o);
}

}  // namespace vemra
