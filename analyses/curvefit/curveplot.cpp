/*
 * Small helpers that set up a band graph and add titles, points and row labels to it, with x and y
 * exchanged on request.
 */
#include "curveplot.h"

#include <graph/builders.h>
#include <platform/alphacolors.h>
#include <plots/rowattributes.h>

namespace vemra {

void bandgraphsetup(grcontext& g) {
  g.axes = true;
  g.filledpoly = true;
}

void curveaxistitles(grcontext& g, const Tcolumns& columns, bool flip) {
  const QString& x = columns.columnlist[0]->name;
  const QString& y = columns.columnlist[1]->name;
  g.xlabeltext = flip ? y : x;
  g.ylabeltext = flip ? x : y;
}

void curveplotdata(grcontext& g, const Tcolumns& columns, int layer, bool labels, bool flip) {
  const Tcolumn& x = *columns.columnlist[0];
  const Tcolumn& y = *columns.columnlist[1];
  curveaxistitles(g, columns, flip);
  const Trowattributes rows = rowattributes(columns, x);
  // The vectors go in unexchanged with flip beside them, so symbols, labels and titles must be
  // given the same value.
  plotsymbols(g, x.vec, y.vec, layer, rows.symbols, rows.names, rows.colors, flip);
  plotrowlabels(g, x.vec, y.vec, claBlue, rows.names, labels, flip);
}

}  // namespace vemra
