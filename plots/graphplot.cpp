#include "graphplot.h"

#include <graph/builders.h>
#include <graph/viewport.h>

#include "rowattributes.h"
#include "seriesvalues.h"

namespace vemra {

namespace {

// The values of one series after "Log Y" and then "3-point average".
TarrayD transformed(TarrayD v, const Tgraphoptions& o) {
  if (o.logy) logvalues(v);
  if (o.average) threepointaverage(v);
  return v;
}

// Every position's bar in one colour.
TarrayCol barcolors(const TarrayD& v, TalphaColor color) {
  TarrayCol colors(v.length());
  colors.fill(color);
  return colors;
}

// "Line" through the present values at positions 1, 2, ...; a series with a
// single present value has no segment to draw, so without "Points" that
// value is drawn as a dot rather than left out of the graph.
void addseriesline(grcontext& g, const TarrayD& v, TalphaColor color, const Tgraphoptions& o) {
  if (!o.line) return;
  plotvectorline(g, v, 1, color, TStrokeDash::Solid, o.flip, -1);
  std::ptrdiff_t present = 0;
  for (std::ptrdiff_t i = 1; i < v.length(); ++i) present += !ismissing(v[i]);
  if (present == 1 && !o.points) plotindex(g, v, 1, color, o.flip);
}

// Bars, steps and stems of series k of n at positions 1, 2, ...
void addseriesbars(grcontext& g, const TarrayD& v, int k, int n, TalphaColor color, const Tgraphoptions& o) {
  if (o.bars) plotbars(g, v, 1, k, n, barcolors(v, color), o.flip);
  if (o.steps) plotsteps(g, v, 1, color, o.flip);
  if (o.stems) plotstems(g, v, 1, color, o.flip);
}

// The value axis rounded, the position axis to the data; with bars the
// position axis from 0 to positions + 1.
void fitgraph(grcontext& g, std::int32_t positions, const Tgraphoptions& o) {
  autoscale(g, o.flip, !o.flip);
  if (o.bars) setaxisrange(g, o.flip, 0, positions + 1);
}

void columnsgraph(grcontext& g, const Tgraphdata& d, const Tgraphoptions& o) {
  const Tcolumns& block = *d.block;
  const Tcolumns& s = d.series();
  const int n = s.numcolumns;
  const TarrayCol colors = seriescolors(g, n);
  updatescale(g);
  g.xlabels = o.rowlabels;
  if (o.rowlabels) {
    g.M = block.numrows;
    g.xlabelstringlist = block.rownames;
    if (o.labelcolors) g.xlabelcolors = block.rowcolors;
  }
  if (n > 1) {
    g.legend = true;
    for (const TcolumnP& c : s.columnlist) g.legendstringlist.append(c->name);
    g.legendcolors = colors;
  }
  const bool dots = d.split && n > 1;
  for (int k = 1; k <= n; ++k) {
    const Tcolumn& column = *s.columnlist[static_cast<std::size_t>(k - 1)];
    const TalphaColor color = colors[k];
    if (n == 1) g.title = column.name;
    const TarrayD v = transformed(columnvalues(column), o);
    if (o.silhouette) plotsilhouette(g, v, 0, 1, color, o.flip);
    addseriesline(g, v, color, o);
    if (o.points && dots) {
      plotindex(g, v, 1, color, o.flip);
    } else if (o.points) {
      const Trowattributes rows = rowattributes(block, column);
      plotindexsymbols(g, v, rows.symbols, rows.names, 1, color, o.flip);
    }
    addseriesbars(g, v, k, n, color, o);
  }
  fitgraph(g, s.numrows, o);
}

// Row mode: each row its own series in the row's colour, its points in the
// row's symbol, named after the row.
void rowsgraph(grcontext& g, const Tmyarray& a, const Tgraphoptions& o) {
  updatescale(g);
  g.xlabels = o.rowlabels;
  if (o.rowlabels) {
    g.M = a.numcolumns;
    g.xlabelstringlist = a.colnames;
  }
  for (std::int32_t r = 1; r <= a.numrows; ++r) {
    const TalphaColor color = a.rowcolors[r];
    if (a.numrows == 1) g.title = a.rownames.value(0);
    const TarrayD v = transformed(rowvalues(a, r), o);
    addseriesline(g, v, color, o);
    if (o.points) {
      const QStringList symbols(a.numcolumns, a.rowsymbols.value(r - 1));
      const QStringList names(a.numcolumns, a.rownames.value(r - 1));
      plotindexsymbols(g, v, symbols, names, 1, color, o.flip);
    }
    addseriesbars(g, v, r, a.numrows, color, o);
  }
  fitgraph(g, a.numcolumns, o);
}

}  // namespace

void setupgraphgraph(grcontext& g) {
  g.axes = true;
  g.discretecolorscheme = 1;
}

void graphplot(grcontext& g, const Tgraphdata& data, const Tgraphoptions& o) {
  g.flipaxes = o.flip;
  if (o.rows)
    rowsgraph(g, *data.arr, o);
  else
    columnsgraph(g, data, o);
}

}  // namespace vemra
