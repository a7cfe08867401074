/*
 * Turns consecutive column pairs into objects on a graph. The plot call presumes a selection that
 * the refusal check has passed, because it halves the column count and reads the first two
 * columns' names. Each pair becomes a row series whose y values may be transformed first, and then
 * goes through the line, silhouette and scatter steps in turn. The viewport is fitted last, when
 * the objects are there.
 */
#include "xygraph.h"

#include <cmath>

#include <graph/builders.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>

#include "seriesvalues.h"

namespace vemra {

namespace {

constexpr TalphaColor typecurvered = claRed;

// One type curve of n points (x(i), y(i)), i = 1..n, named at point `at`
// shifted right by `shift`.
template <class Point>
void addtypecurve(grcontext& g, int n, Point point, const QString& name, int at, double shift, bool flip) {
  TarrayD x(n + 1), y(n + 1);
  for (int i = 1; i <= n; ++i) point(i, x[i], y[i]);
  addpolyline(g, x, y, 1, typecurvered, TStrokeDash::Solid, flip, -1);
  // The shift is applied along the x variable before flipping, so the name moves with its curve
  // when the axes are exchanged.
  const double tx = x[at] + shift, ty = y[at];
  addtext(g, flip ? ty : tx, flip ? tx : ty, 1, typecurvered, name, true);
}

}  // namespace

QString xygraphrefusal(const Tcolumns& columns) {
  if (columns.numcolumns == 0) return QStringLiteral("No data selected");
  if (columns.numcolumns % 2 != 0) return QStringLiteral("Even number of columns required");
  return nocompletepoint(columns, 2);
}

void setupxygraph(grcontext& g) {
  g.axes = true;
  g.xlabels = false;
}

void addvankrevelen(grcontext& g, bool flip) {
  addtypecurve(
      g, 50,
      [](int i, double& x, double& y) {
        // A parabola with its top at i = 25, where x = 90 and y = 75; at i = 50 it comes down to x
        // = 160, y = 0.
        const double b = (i - 25) / 25.0;
        x = 140.0 * i / 50 + 20;
        y = 75 * (1 - b * b);
      },
      QStringLiteral("III"), 30, 50, flip);
  addtypecurve(
      g, 40,
      [](int i, double& x, double& y) {
        const double h = 600.0 * (i + 3) / 50 + 20, d = 5 * (h - 250) / 350;
        x = std::pow(d, 5) / 24 + 10;
        y = 1.3 * h - 70;
      },
      QStringLiteral("II"), 40, 5, flip);
  addtypecurve(
      g, 40,
      [](int i, double& x, double& y) {
        const double h = 900.0 * (i + 1) / 40, d = 5 * (h - 450) / 600;
        x = std::pow(d, 5) / 40 + 8;
        y = h;
      },
      QStringLiteral("I"), 40, 5, flip);
}

void xygraphplot(grcontext& g, const Tcolumns& columns, const Txyoptions& o) {
  const int pairs = columns.numcolumns / 2;
  // With a single pair, grouping by columns is ignored and the columns name the axes instead.
  const bool bycolumns = o.bycolumns && pairs > 1;
  const TarrayCol colors = seriescolors(g, pairs);
  updatescale(g);
  g.flipaxes = o.flip;
  if (bycolumns) {
    g.legend = true;
    g.grouplegend = false;
    g.legendcolors = colors;
  } else {
    g.xlabeltext = columns.columnlist[0]->name;
    g.ylabeltext = columns.columnlist[1]->name;
    g.legend = o.scatter.grouplegend;
  }
  if (o.vankrevelen) addvankrevelen(g, o.flip);

  Trowscatteroptions scatter = o.scatter;
  scatter.grouplegend = o.scatter.grouplegend && !bycolumns;
  for (int k = 1; k <= pairs; ++k) {
    const TalphaColor color = colors[k];
    if (bycolumns) g.legendstringlist.append(columns.columnlist[static_cast<std::size_t>(2 * k - 2)]->name);
    Trowseries s = rowseries(columns, 2 * k - 1, 2 * k);
    // The logarithm must come before the average: the curve then shows the mean of logarithms, not
    // the logarithm of a mean.
    if (o.logy) logvalues(s.y);
    if (o.average) threepointaverage(s.y);
    if (o.line) addpolyline(g, s.x, s.y, 1, color, TStrokeDash::Solid, o.flip, -1);
    if (o.silhouette) plotsilhouettexy(g, s.x, s.y, 0, color, o.flip);
    // Symbols repeat after 16 pairs, so pair 17 has pair 1's symbol.
    const Townstyle own{symbolname((k - 1) % 16), color};
    plotrowscatter(g, s, columns, scatter, o.flip, bycolumns ? &own : nullptr);
  }

  autoscale(g, o.flip, !o.flip);
  if (o.vankrevelen) {
    // Set after autoscale, which would otherwise decide the starts itself.
    g.xscalestart = 0;
    g.yscalestart = 0;
    updatescale(g);
  }
}

}  // namespace vemra
