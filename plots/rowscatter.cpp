/*
 * Draws one pair of columns as points with optional overlays. rowseries gathers the values and row
 * attributes, which a caller may alter, as the polar plot does, before plotrowscatter adds the
 * objects. A series with a style of its own swaps its symbols, colours and groups for uniform
 * arrays, so that the same hull and ellipse calls treat it as one group.
 */
#include "rowscatter.h"

#include <graph/builders.h>
#include <graph/overlays.h>
#include <graph/spanningtree.h>
#include <platform/alphacolors.h>

#include "seriesvalues.h"

namespace vemra {

namespace {

constexpr TalphaColor rowlabelblue = claBlue;

// The points, hulls and ellipses of a series drawn as one group.
struct Townpoints {
  QStringList symbols, labels;
  TarrayCol colors;
  TarrayI groups;
};

Townpoints ownpoints(std::ptrdiff_t n, const Townstyle& own) {
  Townpoints p;
  p.symbols = QStringList(n, own.symbol);
  p.labels = QStringList(n, QString());
  // Values are indexed from 1, so n of them need n + 1 entries.
  p.colors.setlength(n + 1);
  p.colors.fill(own.color);
  p.groups.setlength(n + 1);
  p.groups.fill(1);
  return p;
}

}  // namespace

Trowseries rowseries(const Tcolumns& columns, int xcolumn, int ycolumn) {
  const Tcolumn& xc = *columns.columnlist[static_cast<std::size_t>(xcolumn - 1)];
  const Tcolumn& yc = *columns.columnlist[static_cast<std::size_t>(ycolumn - 1)];
  return {columnvalues(xc), columnvalues(yc), rowattributes(columns, xc)};
}

QString nocompletepoint(const Tcolumns& columns, int width) {
  for (int k = 1; k <= columns.numcolumns / width; ++k) {
    // With width 3 the pairs tested are columns 1 and 2, then 4 and 5; leftover columns short of a
    // full group are skipped.
    const Trowseries s = rowseries(columns, width * (k - 1) + 1, width * (k - 1) + 2);
    // The two columns may differ in length, and a row beyond the shorter one cannot be complete.
    for (std::ptrdiff_t i = 1; i < std::min(s.x.length(), s.y.length()); ++i)
      if (!ismissing(s.x[i]) && !ismissing(s.y[i])) return {};
  }
  return QStringLiteral("No complete points in the selection");
}

void plotrowscatter(grcontext& g, const Trowseries& s, const Tcolumns& columns, const Trowscatteroptions& o,
                    bool flip, const Townstyle* own) {
  const TarrayD& x = s.x;
  const TarrayD& y = s.y;
  const Trowattributes& rows = s.rows;
  const Townpoints alone = own ? ownpoints(x.length() - 1, *own) : Townpoints();
  if (o.points) {
    if (own)
      plotsymbols(g, x, y, 1, alone.symbols, alone.labels, alone.colors, flip);
    else
      plotsymbols(g, x, y, 1, rows.symbols, rows.names, rows.colors, flip);
  }
  plotrowlabels(g, x, y, rowlabelblue, rows.names, o.labels, flip);
  const TarrayI& groups = own ? alone.groups : rows.groups;
  const TarrayCol& colors = own ? alone.colors : rows.colors;
  // The uniform groups are all 1, so the count passed with them is 1 and not that of the group
  // column.
  if (o.hulls) plothulls(g, x, y, groups, own ? 1 : columns.numgroups1, colors, flip);
  if (o.ellipses) plotellipses(g, x, y, groups, colors, flip);
  if (o.spanningtree)
    plotmst(g, x, y, static_cast<std::int32_t>(x.length() - 1), TarrayDD(), false, flip);
  // Uses the rows' real groups even with own, because the uniform group 1 does not stand for an
  // entry of group1names.
  if (o.grouplabels) plotgrouplabels(g, x, y, rows.groups, columns.group1names, flip);
  if (o.grouplegend) grouplegend(g, x, y, rows.groups, columns.group1names, rows.colors, rows.symbols);
}

}  // namespace vemra
