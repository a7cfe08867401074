/*
 * Turns columns and one set of options into a histogram picture and a table of bin counts.
 * histogramrefusal is the gate, histogramrange proposes common bins from the pooled values, and
 * histogramplot and histogramnumbers each take bins and range from the caller, so they agree only
 * when given the same ones. Missing values are dropped through presentvalues at each step; its
 * arrays are used from index 1, so their length is one more than the number of values.
 */
#include "histogramplot.h"

#include <algorithm>
#include <vector>

#include <graph/histogram.h>
#include <graph/lines.h>
#include <graph/viewport.h>
#include <numerics/numbertext.h>
#include <numerics/roundingzero.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>

#include "seriesvalues.h"

namespace vemra {

QString histogramrefusal(const Tcolumns& columns) {
  if (columns.numcolumns == 0) return QStringLiteral("No data selected");
  // The length includes the unused element 0: two values give 3 and pass, one value gives 2 and is
  // refused.
  for (const TcolumnP& c : columns.columnlist)
    if (presentvalues(*c).length() < 3) return QStringLiteral("Need more than one value for histogram");
  return {};
}

void histogramrange(const Tcolumns& columns, int& bins, double& start, double& end) {
  std::vector<double> pool;
  for (const TcolumnP& c : columns.columnlist) {
    const TarrayD v = presentvalues(*c);
    for (std::int32_t i = 1; i < v.length(); ++i) pool.push_back(v[i]);
  }
  // One element more than the pool, as values are stored from index 1: five pooled values fill 1
  // to 5 of a length of 6.
  TarrayD all(static_cast<std::int32_t>(pool.size()) + 1);
  for (std::size_t i = 0; i < pool.size(); ++i) all[static_cast<std::int32_t>(i) + 1] = pool[i];
  bins = histbins(all);
  // On an empty pool min_element returns the end iterator, which must not be dereferenced.
  start = pool.empty() ? 0 : *std::min_element(pool.begin(), pool.end());
  end = pool.empty() ? 0 : *std::max_element(pool.begin(), pool.end());
}

bool histogramplot(grcontext& g, const Tcolumns& columns, const Thistogramoptions& o) {
  g.xlabeltext.clear();
  g.ylabeltext = QStringLiteral("Frequency");
  g.absolutey = true;
  updatescale(g);
  g.flipaxes = o.flip;
  const int n = columns.numcolumns;
  const TarrayCol colors = seriescolors(g, n);
  if (n > 1) {
    g.legend = true;
    g.legendstringlist.clear();
    // The colours are indexed from 1 and the names from 0, hence the extra element.
    g.legendcolors.setlength(n + 1);
    for (int k = 1; k <= n; ++k) {
      g.legendstringlist << columns.columnlist[static_cast<std::size_t>(k - 1)]->name;
      g.legendcolors[k] = colors[k];
    }
  }
  const bool bihistogram = o.bihistogram && n == 2;
  // Spread is judged by the range in the options, not by the data, so a typed start and end that
  // coincide also count as no spread.
  const bool spread = !rangewithinrounding(o.start, o.end);
  if (spread) {
    for (int k = 1; k <= n; ++k) {
      // Copied anew for each column, so that every histogram begins from the same range whatever
      // the call does with its arguments.
      double start = o.start, end = o.end;
      plothistogram(g, presentvalues(*columns.columnlist[static_cast<std::size_t>(k - 1)]), k - 1, n,
                    colors[k], o.bins, start, end, o.normal, o.kernel, o.flip, o.confidence,
                    bihistogram && k == 2);
    }
  }
  // Comes before the zero line, which takes its ends from the x scale.
  autoscale(g, true, true);
  if (bihistogram)
    addline(g, g.xscalestart, 0, g.xscaleend, 0, 1, claBlack, TStrokeDash::Solid, -1);
  return spread;
}

void histogramnumbers(Tgrid& grid, const Tcolumns& columns, int bins, double start, double end,
                      QChar decimalseparator) {
  const auto histogramnumber = [decimalseparator](double x) { return generalfloattext(x, 5, 2, decimalseparator); };
  const int n = columns.numcolumns;
  grid.beginupdate();
  grid.setfixedcols(0);
  grid.setrowcount(bins + 1);
  // Two edge columns and three for each data column: with n = 2 there are 8, the first data column
  // at 2 to 4 and the second at 5 to 7.
  grid.setcolcount(3 * n + 2);
  grid.setcell(0, 0, QStringLiteral("Bin start"));
  grid.setcell(1, 0, QStringLiteral("Bin end"));
  // bins must be at least 1. For 0 to 10 in 5 bins w is 2, and row 3 reads 4 to 6; multiplying by
  // j avoids the rounding that repeated adding would build up.
  const double w = (end - start) / bins;
  for (int j = 1; j <= bins; ++j) {
    grid.setcell(0, j, histogramnumber(start + (j - 1) * w));
    grid.setcell(1, j, histogramnumber(start + j * w));
  }
  for (int k = 1; k <= n; ++k) {
    const Tcolumn& column = *columns.columnlist[static_cast<std::size_t>(k - 1)];
    const int c = 3 * k - 1;
    grid.setcell(c, 0, column.name);
    grid.setcell(c + 1, 0, QStringLiteral("95% CI lo"));
    grid.setcell(c + 2, 0, QStringLiteral("95% CI hi"));
    const TarrayD v = presentvalues(column);
    // All present values of the column count here, including those outside start and end, so
    // narrowing the range does not change the total behind the limits.
    const double total = double(v.length() - 1);
    const std::vector<std::int64_t> counts = bincounts(v, bins, start, end);
    for (int j = 1; j <= bins; ++j) {
      const double count = double(counts[static_cast<std::size_t>(j - 1)]);
      double lower = 0, upper = 0;
      countlimits(count, total, lower, upper);
      grid.setcell(c, j, QString::number(counts[static_cast<std::size_t>(j - 1)]));
      grid.setcell(c + 1, j, histogramnumber(lower));
      grid.setcell(c + 2, j, histogramnumber(upper));
    }
  }
  grid.endupdate();
}

}  // namespace vemra
