/*
 * Looks up, for each value of a column, the name, symbol, colour and group of its sheet row,
 * matching by grid row number and not by position.
 */
#include "rowattributes.h"

#include <platform/alphacolors.h>

namespace vemra {

Trowattributes rowattributes(const Tcolumns& rows, const Tcolumn& column) {
  const std::int32_t n = column.nall;
  Trowattributes a;
  a.colors.setlength(n + 1);
  a.groups.setlength(n + 1);
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::int32_t gridrow = column.gridrows[k];
    const std::int32_t i = rowposition(rows.gridrows, gridrow);
    // Positions count from 1, with 0 for no match, while the lists start at 0, hence i - 1.
    a.names.append(i > 0 ? rows.rownames.value(i - 1) : QString());
    a.symbols.append(i > 0 ? rows.rowsymbols.value(i - 1) : QStringLiteral("Dot"));
    a.colors[k] = i > 0 && i < rows.rowcolors.length() ? rows.rowcolors[i] : claBlack;
    const std::int32_t g = rowposition(rows.group1rows, gridrow);
    a.groups[k] = g > 0 ? rows.group1nums[g] : 0;
  }
  return a;
}

}  // namespace vemra
