/*
 * Derives group defaults and row colours from a selection record without changing the record.
 * rowgroups() gathers in one pass what the rows of each group share, while valuecolors() needs two
 * passes, one for the range and one to map each value through color_map(). Rows and group numbers
 * count from 1, but the returned vectors and rowsymbols count from 0, hence the shifts by one.
 */
#include "rowcolsym.h"

#include <algorithm>
#include <limits>

#include <graph/gradient.h>
#include <graph/grcontext.h>
#include <numerics/records.h>
#include <platform/alphacolors.h>

namespace vemra {

std::vector<Trowgroup> rowgroups(const Tmyarray& a) {
  std::vector<Trowgroup> groups(static_cast<std::size_t>(std::max(a.numgroups1, 0)));
  for (std::size_t g = 0; g < groups.size(); ++g) groups[g].name = a.group1names.value(static_cast<qsizetype>(g));
  // Per group: the first row's symbol and colour text, and whether every
  // row has the same.
  struct Tshared {
    int rows = 0;
    QString symbol, colortext;
    TalphaColor color = 0;
    bool onesymbol = true, onecolor = true;
  };
  std::vector<Tshared> shared(groups.size());
  for (int i = 1; i <= a.numrows; ++i) {
    const int g = a.group1nums[i];
    if (g < 1 || g > a.numgroups1) continue;
    Tshared& s = shared[static_cast<std::size_t>(g - 1)];
    const QString& symbol = a.rowsymbols[i - 1];
    const QString colortext = alphacolortotext(a.rowcolors[i]);
    // The first row of a group only sets the reference that later rows are compared with; one
    // differing row clears the flag for good.
    if (s.rows++ == 0) {
      s.symbol = symbol;
      s.colortext = colortext;
      s.color = a.rowcolors[i];
      continue;
    }
    s.onesymbol = s.onesymbol && symbol == s.symbol;
    s.onecolor = s.onecolor && colortext == s.colortext;
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const Tshared& s = shared[g];
    // A group without rows keeps the defaults of Trowgroup; its flags are still true here, but
    // nothing stands behind them.
    if (s.rows == 0) continue;
    if (s.onesymbol) groups[g].symbol = s.symbol;
    if (s.onecolor) {
      groups[g].color = s.color;
      groups[g].colortext = s.colortext;
    }
  }
  return groups;
}

// Group 1 takes index 0 and group 16 index 15; group 17 starts again at index 0.
QString autosymbol(int g) { return symbolname((g - 1) % 16); }

TalphaColor color_map(double value, double minimum, double maximum, int scheme) {
  return rampcolor(scheme, value, minimum, maximum, false);
}

std::vector<TalphaColor> valuecolors(const Tmyarray& a, int scheme) {
  // Bounds from the infinities, so that values beyond the missing value's
  // magnitude count too.
  double minimum = std::numeric_limits<double>::infinity(), maximum = -minimum;
  for (int i = 1; i <= a.numrows; ++i) {
    const double v = a.arr[i][1];
    if (v == missingvalue) continue;
    minimum = std::min(minimum, v);
    maximum = std::max(maximum, v);
  }
  // Without any value the bounds are still crossed, +infinity above -infinity; a single value
  // makes them equal and passes.
  if (minimum > maximum) return {};
  std::vector<TalphaColor> colors(static_cast<std::size_t>(a.numrows), 0);
  for (int i = 1; i <= a.numrows; ++i)
    if (a.arr[i][1] != missingvalue) colors[static_cast<std::size_t>(i - 1)] = color_map(a.arr[i][1], minimum, maximum, scheme);
  return colors;
}

}  // namespace vemra
