/*
 * Computes and draws normal probability plots, one series per column. normprobseries reduces a
 * column to sorted values, medians and a fitted line; normprobplot runs it on every column, then
 * fills the grid, the graph and the result text from the outcome. Each sorted value keeps its
 * element number, through which addrowpoints finds the attributes of its row again.
 */
#include "normprob.h"

#include <algorithm>
#include <vector>

#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/viewport.h>
#include <numerics/descriptive.h>
#include <numerics/distributions.h>
#include <numerics/numbertext.h>
#include <numerics/sorting.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "rowattributes.h"
#include "seriesvalues.h"

namespace vemra {

namespace {

constexpr int normprobrows = 100;

// The points of a series in the symbols, colours and names of the values'
// own rows.
void addrowpoints(grcontext& g, const Tnormprobseries& s, const Tcolumns& columns, const Tcolumn& column) {
  const Trowattributes rows = rowattributes(columns, column);
  const std::ptrdiff_t n = s.values.length() - 1;
  QStringList symbols, names;
  TarrayCol colors(n + 1);
  for (std::ptrdiff_t i = 1; i <= n; ++i) {
    // After sorting, i is only a rank; the element number leads back to the row, counted from 1 in
    // colors but from 0 in the lists.
    const std::int32_t k = s.elements[i];
    symbols << rows.symbols.value(k - 1);
    names << rows.names.value(k - 1);
    colors[i] = rows.colors[k];
  }
  plotsymbols(g, s.nosm, s.values, 1, symbols, names, colors, false);
}

}  // namespace

Tnormprobseries normprobseries(const Tcolumn& column) {
  Tnormprobseries s;
  const TarrayD all = columnvalues(column);
  std::int32_t n = 0;
  for (std::int32_t k = 1; k <= column.nall; ++k) n += !ismissing(all[k]);
  // Sized to the present values exactly, because vecstdev and vecmean below are given no count.
  s.values.setlength(n + 1);
  s.elements.setlength(n + 1);
  s.nosm.setlength(n + 1);
  for (std::int32_t k = 1, i = 0; k <= column.nall; ++k)
    if (!ismissing(all[k])) {
      s.values[++i] = all[k];
      s.elements[i] = k;
    }
  // A column of 5, missing, 3 has values 5, 3 with elements 1, 3 here; sorting makes them 3, 5
  // with elements 3, 1.
  heapsort2(n, s.values, s.elements);
  for (std::int32_t i = 1; i <= n; ++i) s.nosm[i] = invnormapprox(normplotpos(i, n));
  // Too few values leave both flags false: the series shows N/A and no line, but does not count as
  // zero spread.
  if (n < 2) return s;
  // Values equal within rounding (0.3 beside 0.1 + 0.2) have no spread,
  // whatever the rounding of their mean leaves to their deviations.
  if (equalwithinrounding(s.values, n)) {
    s.zerospread = true;
    return s;
  }
  s.available = true;
  s.b = vecstdev(s.values) / vecstdev(s.nosm);
  // Puts the line through both means: with b = 2, a median mean of 0 and a value mean of 4, a is
  // 4.
  s.a = vecmean(s.values) - s.b * vecmean(s.nosm);
  s.r = veccorrelation(s.nosm, s.values, n);
  return s;
}

void setupnormprob(grcontext& g) {
  g.axes = true;
  g.xlabeltext = QStringLiteral("Normal order statistic medians");
  g.ylabeltext = QStringLiteral("Sample values");
}

Tnormprobtext normprobplot(grcontext& g, Tgrid& grid, const Tcolumns& columns, bool groupdata,
                           QChar decimalseparator) {
  const auto number = [decimalseparator](double x, int precision) {
    return generalfloattext(x, precision, 2, decimalseparator);
  };
  const int n = columns.numcolumns;
  TarrayCol colors = seriescolors(g, n);
  if (n == 1) colors[1] = claRed;
  g.legend = n > 1;
  if (n > 1) {
    g.legendstringlist.clear();
    g.legendcolors = colors;
  }
  updatescale(g);

  // All series are computed before the grid is touched, since its row count depends on the longest
  // one.
  std::vector<Tnormprobseries> series;
  std::ptrdiff_t longest = 0;
  for (const TcolumnP& c : columns.columnlist) {
    series.push_back(normprobseries(*c));
    longest = std::max(longest, series.back().values.length() - 1);
  }
  grid.beginupdate();
  grid.setfixedcols(0);
  grid.setcolcount(2 * n);
  // One row goes to the header: 250 values need 251 rows, while 40 values still get the minimum of
  // 100.
  grid.setrowcount(std::max<int>(normprobrows, int(longest) + 1));
  grid.clearcells(0, 0, grid.colcount() - 1, grid.rowcount() - 1);

  QString text = QStringLiteral("<b>Correlation coefficient</b><br><br>");
  bool zerospread = false;
  for (int k = 1; k <= n; ++k) {
    const Tcolumn& column = *columns.columnlist[static_cast<std::size_t>(k - 1)];
    const Tnormprobseries& s = series[static_cast<std::size_t>(k - 1)];
    const std::ptrdiff_t m = s.values.length() - 1;
    // Series k owns grid columns 2k - 2 and 2k - 1, so the second series fills 2 and 3.
    grid.setcell(2 * k - 2, 0, QStringLiteral("NOSM"));
    grid.setcell(2 * k - 1, 0, column.name);
    if (n > 1) g.legendstringlist << column.name;
    for (std::ptrdiff_t i = 1; i <= m; ++i) {
      grid.setcell(2 * k - 2, int(i), number(s.nosm[i], 6));
      grid.setcell(2 * k - 1, int(i), number(s.values[i], 6));
    }
    zerospread = zerospread || s.zerospread;
    text += markupname(column.name) + QStringLiteral("<ind x=\"80\">") +
            (s.available ? number(s.r, 4) : QStringLiteral("N/A")) + QStringLiteral("<br>");
    if (s.available) {
      // The medians follow the ascending order of the values, so the first and last span all the
      // points.
      const double low = s.nosm[1], high = s.nosm[m];
      addline(g, low, s.a + s.b * low, high, s.a + s.b * high, 2, colors[k], TStrokeDash::Solid, -1);
    }
    if (groupdata)
      plotxy(g, s.nosm, s.values, colors[k], false);
    else
      addrowpoints(g, s, columns, column);
  }
  grid.endupdate();
  autoscale(g, true, true);
  return {text, zerospread};
}

}  // namespace vemra
