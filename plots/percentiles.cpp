/*
 * Reads the percentiles of each column from a sorted copy of its present values. One pass over the
 * columns feeds the curve and the grid together, so picture and table show the same numbers. The
 * axes are scaled last, when the curves are in.
 */
#include "percentiles.h"

#include <kit/document.h>
#include <graph/builders.h>
#include <graph/statbuilders.h>
#include <graph/viewport.h>
#include <numerics/sorting.h>
#include <platform/grid.h>

#include "seriesvalues.h"

namespace vemra {

namespace {

constexpr int percentilerows = 100;

}  // namespace

QString percentilesrefusal(const Tcolumns& columns) {
  if (columns.numcolumns == 0) return QStringLiteral("No data selected");
  // front() needs the test for zero columns above.
  if (columns.columnlist.front()->n < 2) return QStringLiteral("More than one value must be given");
  return {};
}

void setuppercentiles(grcontext& g) {
  g.axes = true;
  g.legend = true;
  g.xlabeltext = QStringLiteral("Percentile");
  g.ylabeltext = QStringLiteral("Value");
}

double percentilevalue(const TarrayD& sorted, int p, bool interpolation) {
  // The divisor is 100.0 because an integer division would give 0 for p below 100.
  return quartile(sorted, p / 100.0, interpolation ? quartileinterpolation : 0);
}

void percentilesplot(grcontext& g, Tgrid& grid, const Tcolumns& columns, bool interpolation, bool flip) {
  const int n = columns.numcolumns;
  const TarrayCol colors = seriescolors(g, n);
  g.legend = n > 1;
  if (n > 1) {
    g.legendstringlist.clear();
    g.legendcolors = colors;
  }
  updatescale(g);
  g.flipaxes = flip;
  grid.beginupdate();
  grid.setfixedrows(0);
  grid.setfixedcols(0);
  grid.setrowcount(percentilerows);
  grid.setcolcount(2 * n);
  grid.clearcells(0, 0, 2 * n - 1, percentilerows - 1);
  for (int s = 1; s <= n; ++s) {
    const Tcolumn& column = *columns.columnlist[static_cast<std::size_t>(s - 1)];
    TarrayD a = presentvalues(column);
    // Slot 0 is unused, so the number of values is the length less one.
    const std::int32_t m = static_cast<std::int32_t>(a.length() - 1);
    heapsort(m, a);
    // Comes before the skip below, so that an empty column still takes its legend entry and the
    // later names stay beside their colours.
    if (n > 1) g.legendstringlist << column.name;
    if (m < 1) continue;
    TarrayD p(percentilerows + 1), value(percentilerows + 1);
    for (int k = 1; k <= percentilerows; ++k) {
      p[k] = k;
      value[k] = percentilevalue(a, k, interpolation);
      grid.setcell(2 * s - 2, k - 1, QString::number(k));
      grid.setcell(2 * s - 1, k - 1, myfloat(value[k], 6, 2));
    }
    addpolyline(g, p, value, 1, colors[s], TStrokeDash::Solid, flip, -1);
  }
  grid.endupdate();
  autoscale(g, true, true);
  // Follows autoscale so that the fixed percentile range has the last word.
  setaxisrange(g, flip, 0, percentilerows);
}

}  // namespace vemra
