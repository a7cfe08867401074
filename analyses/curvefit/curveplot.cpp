#include "curveplot.h"

#include <graph/builders.h>
#include <platform/alphacolors.h>
#include <plots/rowattributes.h>

namespace vemra {

void bandgraphsetup(grcontext& g) {
  g.axes = true;
  g.filledpoly = true;
}

void curveplotdata(grcontext& g, const Tcolumns& columns, int layer, bool labels, bool flip) {
  const Tcolumn& x = *columns.columnlist[0];
  const Tcolumn& y = *columns.columnlist[1];
  g.xlabeltext = flip ? y.name : x.name;
  g.ylabeltext = flip ? x.name : y.name;
  const Trowattributes rows = rowattributes(columns, x);
  plotsymbols(g, x.vec, y.vec, layer, rows.symbols, rows.names, rows.colors, flip);
  plotrowlabels(g, x.vec, y.vec, claBlue, rows.names, labels, flip);
}

}  // namespace vemra
