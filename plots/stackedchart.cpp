/*
 * Turns a matrix into stacked rectangles or polygons. stackedvalues works out the heights, then
 * stackedbars or stackedareas sums them along each row so that a series starts where the one
 * before it ended. stackedchartplot settles axes, labels, colours and legend first, then draws,
 * and fits the scale last because the fit depends on the objects added.
 */
#include "stackedchart.h"

#include <QPolygonF>

#include <cmath>

#include <graph/polygons.h>
#include <graph/viewport.h>
#include <numerics/roundingzero.h>

#include "seriesvalues.h"

namespace vemra {

namespace {

constexpr double stackedbarwidth = 0.6;
constexpr double stackedpercentend = 100.01;

// The total of row i's present values over the series, 1 for a row whose
// values sum to zero: a sum within rounding of the values' magnitudes is
// zero (0.1, 0.2 and -0.3 leave 5.6E-17, which would scale them by 1E18).
double stackedtotal(const Tmyarray& arr, std::int32_t i, int first, int k) {
  double total = 0, magnitude = 0;
  for (int j = 1; j <= k; ++j)
    if (const double x = arr.arr[i][first + j - 1]; x != missingvalue) {
      total += x;
      magnitude += std::fabs(x);
    }
  return zerowithinrounding(total, magnitude) ? 1 : total;
}

// The values shown: v 100 / the row's total with percentages, else v;
// missing values stay missing. Series j of row i at [i][j].
TarrayDD stackedvalues(const Tmyarray& arr, int first, int k, bool percentages) {
  TarrayDD v(arr.numrows + 1, k + 1);
  for (std::int32_t i = 1; i <= arr.numrows; ++i) {
    const double total = stackedtotal(arr, i, first, k);
    for (int j = 1; j <= k; ++j) {
      const double x = arr.arr[i][first + j - 1];
      // Missing values are left out of the total too, so the present ones still make up the whole:
      // 1, missing, 3 has total 4 and gives 25, missing, 75.
      v[i][j] = x == missingvalue || !percentages ? x : x * 100 / total;
    }
  }
  return v;
}

// The bar width of row i at the x values x[1..n].
double stackedwidth(const TarrayD& x, std::int32_t i, std::int32_t n) {
  // Neighbours are taken in row order. For x = 1, 2, 4 the widths are 0.6, 3 * 0.6 / 2 = 0.9 and 2
  // * 0.6 = 1.2.
  if (n < 2) return stackedbarwidth;
  if (i == 1) return (x[2] - x[1]) * stackedbarwidth;
  if (i == n) return (x[n] - x[n - 1]) * stackedbarwidth;
  return (x[i + 1] - x[i - 1]) * stackedbarwidth / 2;
}

void stackedbars(grcontext& g, const TarrayDD& v, const TarrayD& x, bool xvalues, const TarrayCol& colors,
                 bool flip) {
  const auto n = static_cast<std::int32_t>(v.length() - 1);
  const int k = static_cast<int>(v.cols()) - 1;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double p = x[i], w = xvalues ? stackedwidth(x, i, n) : stackedbarwidth;
    if (p == missingvalue) continue;
    // The running top of the row: heights 2 and 3 draw 0 to 2 and 2 to 5. A negative height moves
    // it back down, so the next segment starts lower.
    double base = 0;
    for (int j = 1; j <= k; ++j) {
      const double h = v[i][j];
      if (h == missingvalue) continue;
      if (flip)
        addrec(g, base, p - w / 2, base + h, p + w / 2, 1, colors[j], false, false);
      else
        addrec(g, p - w / 2, base, p + w / 2, base + h, 1, colors[j], false, false);
      base += h;
    }
  }
}

void stackedareas(grcontext& g, const TarrayDD& v, const TarrayD& x, const TarrayCol& colors, bool flip) {
  const auto n = static_cast<std::int32_t>(v.length() - 1);
  const int k = static_cast<int>(v.cols()) - 1;
  // Running sums per row. Column 0 is never written and serves as the first series' lower edge, so
  // the code relies on new elements being zero.
  TarrayDD c(n + 1, k + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    double s = 0;
    for (int j = 1; j <= k; ++j) {
      // A missing value repeats the sum before it, which gives the area zero thickness at that
      // row.
      if (v[i][j] != missingvalue) s += v[i][j];
      c[i][j] = s;
    }
  }
  auto point = [flip](double a, double b) { return flip ? QPointF(b, a) : QPointF(a, b); };
  for (int j = 1; j <= k; ++j) {
    QPolygonF edge;
    // The outline runs forward along the previous series' sums and back along this one's. Taking
    // both in the same direction would make the polygon cross itself.
    for (std::int32_t i = 1; i <= n; ++i)
      if (x[i] != missingvalue) edge << point(x[i], c[i][j - 1]);
    for (std::int32_t i = n; i >= 1; --i)
      if (x[i] != missingvalue) edge << point(x[i], c[i][j]);
    if (edge.isEmpty()) continue;
    edge << edge.front();
    grobject& o = addvertices(g, otype::Polygon, edge, 0, colors[j]);
    o.fillColor = colors[j];
  }
}

}  // namespace

void setupstackedchart(grcontext& g) {
  g.axes = true;
  g.xlabels = false;
  g.discretecolorscheme = 1;
}

bool stackedchartplot(grcontext& g, const Tmyarray& arr, const Tstackedoptions& o) {
  updatescale(g);
  g.flipaxes = o.flip;
  g.xlabels = !o.xvalues;
  if (!o.xvalues) {
    g.M = arr.numrows;
    g.xlabelstringlist = arr.rownames.mid(0, arr.numrows);
  }
  // Matrix columns count from 1 but colnames from 0, hence first - 1 below. With x values and four
  // columns, first is 2, k is 3 and the names start at index 1.
  const int first = o.xvalues ? 2 : 1;
  const int k = arr.numcolumns - first + 1;
  // Leaves before any object is added, though the axis settings above have already changed; the
  // caller must check the result.
  if (k <= 0) return false;

  const TarrayCol colors = seriescolors(g, k);
  if (k == 1) {
    g.legend = false;
    g.title = arr.colnames.value(first - 1);
  } else {
    g.legend = true;
    g.title.clear();
    g.legendstringlist = arr.colnames.mid(first - 1, k);
    g.legendcolors = colors;
  }
  const TarrayDD v = stackedvalues(arr, first, k, o.percentages);
  TarrayD x(arr.numrows + 1);
  // Without x values the rows stand at 1, 2, 3 and so on, one unit apart, so bars 0.6 wide leave
  // gaps of 0.4.
  for (std::int32_t i = 1; i <= arr.numrows; ++i) x[i] = o.xvalues ? arr.arr[i][1] : i;
  if (o.area)
    stackedareas(g, v, x, colors, o.flip);
  else
    stackedbars(g, v, x, o.xvalues, colors, o.flip);

  // Values run along x when flipped and along y otherwise, so exactly one of the two flags is set.
  autoscale(g, o.flip, !o.flip);
  // Comes after autoscale so that the fitted end does not replace this one; updatescale then
  // applies the changed end.
  if (o.percentages) {
    (o.flip ? g.xscaleend : g.yscaleend) = stackedpercentend;
    updatescale(g);
  }
  return true;
}

}  // namespace vemra
