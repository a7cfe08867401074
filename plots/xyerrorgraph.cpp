#include "xyerrorgraph.h"

#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>

#include "seriesvalues.h"

namespace vemra {

namespace {

// A bar from a1 to a2 along the x variable at b on the y variable's axis,
// across unless flipped.
void addxbar(grcontext& g, double a1, double a2, double b, bool flip) {
  if (flip)
    addvertbarline(g, a1, a2, b, 1, claBlack, TStrokeDash::Solid);
  else
    addhoribarline(g, a1, a2, b, 1, claBlack, TStrokeDash::Solid);
}

// A bar from b1 to b2 along the y variable at a on the x variable's axis,
// up and down unless flipped.
void addybar(grcontext& g, double b1, double b2, double a, bool flip) {
  if (flip)
    addhoribarline(g, b1, b2, a, 1, claBlack, TStrokeDash::Solid);
  else
    addvertbarline(g, b1, b2, a, 1, claBlack, TStrokeDash::Solid);
}

// A present, positive error.
bool errorbar(double e) { return !ismissing(e) && e > 0; }

}  // namespace

QString xyerrorrefusal(const Tcolumns& columns) {
  if (columns.numcolumns % 4 != 0) return QStringLiteral("Multiple of four columns required (x, y, x err, y err)");
  return columns.numcolumns == 0 ? QString() : nocompletepoint(columns, 4);
}

void setupxyerrorgraph(grcontext& g) { g.axes = true; }

void adderrorbars(grcontext& g, const TarrayD& x, const TarrayD& y, const TarrayD& xerror, const TarrayD& yerror,
                  bool flip) {
  for (std::ptrdiff_t i = 1; i < x.length(); ++i) {
    if (ismissing(x[i]) || ismissing(y[i])) continue;
    if (errorbar(xerror[i])) addxbar(g, x[i] - xerror[i], x[i] + xerror[i], y[i], flip);
    if (errorbar(yerror[i])) addybar(g, y[i] - yerror[i], y[i] + yerror[i], x[i], flip);
  }
}

void xyerrorplot(grcontext& g, const Tcolumns& columns, const Txyerroroptions& o) {
  const int quadruples = columns.numcolumns / 4;
  const TarrayCol colors = seriescolors(g, quadruples);
  updatescale(g);
  g.flipaxes = o.flip;
  if (quadruples == 1) {
    g.xlabeltext = columns.columnlist[0]->name;
    g.ylabeltext = columns.columnlist[1]->name;
  }
  for (int k = 1; k <= quadruples; ++k) {
    const Trowseries s = rowseries(columns, 4 * k - 3, 4 * k - 2);
    if (o.lines) addpolyline(g, s.x, s.y, 1, colors[k], TStrokeDash::Solid, o.flip, -1);
    plotrowscatter(g, s, columns, o.scatter, o.flip);
    adderrorbars(g, s.x, s.y, columnvalues(*columns.columnlist[static_cast<std::size_t>(4 * k - 2)]),
                 columnvalues(*columns.columnlist[static_cast<std::size_t>(4 * k - 1)]), o.flip);
  }
  autoscale(g, o.flip, !o.flip);
}

}  // namespace vemra
