/*
 * Checks whether a selection can serve as one series and turns a column into a gap-free, detrended
 * one. The three refusals share onecolumncheck and differ only in their test for a column that is
 * too short.
 */
#include "onecolumn.h"

#include <numerics/series.h>

#include "linedetrend.h"

namespace vemra {

namespace {

// "One column must be selected" unless there is exactly one column; else
// `toofew` when tooshort holds for that column.
template <class Tshort>
QString onecolumncheck(const Tcolumns& columns, const QString& toofew, Tshort tooshort) {
  // The count is tested first, so front() is not reached for an empty selection.
  if (columns.numcolumns != 1) return QStringLiteral("One column must be selected");
  return tooshort(*columns.columnlist.front()) ? toofew : QString();
}

}  // namespace

QString onecolumnrefusal(const Tcolumns& columns, std::int32_t minimum, const QString& toofew) {
  return onecolumncheck(columns, toofew, [minimum](const Tcolumn& c) { return c.nall < minimum; });
}

QString presentvaluesrefusal(const Tcolumns& columns, std::int32_t minimum, const QString& toofew) {
  return onecolumncheck(columns, toofew, [minimum](const Tcolumn& c) { return c.n < minimum; });
}

QString evenseriesrefusal(const Tcolumns& columns, std::int32_t minimum, const QString& toofew) {
  // Ten missing cells satisfy a minimum of ten, yet leave no value to fill the gaps from; hence
  // the test of n.
  return onecolumncheck(columns, toofew, [minimum](const Tcolumn& c) { return c.nall < minimum || c.n == 0; });
}

TarrayD evenseries(const Tcolumn& column) {
  TarrayD y(column.nall + 1), positions(column.nall + 1);
  for (std::int32_t i = 1; i <= column.nall; ++i) {
    y[i] = column.vec[i];
    positions[i] = i;
  }
  // Gaps are filled before the line is fitted, since the fit takes all positions 1..nall.
  interpolategaps(y);
  detrendwithoutresidue(positions, y, column.nall, 0);
  return y;
}

}  // namespace vemra
