#pragma once
// A selection record of literal columns for the linear model tests; missing
// cells as missingvalue.

#include <QStringList>

#include <vector>

#include <numerics/records.h>

namespace vemra::test {

inline constexpr double NA = missingvalue;

inline Tmyarray linearrecord(const std::vector<std::vector<double>>& columns, const QStringList& names) {
  Tmyarray a;
  a.numcolumns = static_cast<std::int32_t>(columns.size());
  a.numrows = static_cast<std::int32_t>(columns.front().size());
  a.arr.setlength(a.numrows + 1, a.numcolumns + 1);
  for (std::int32_t c = 1; c <= a.numcolumns; ++c)
    for (std::int32_t r = 1; r <= a.numrows; ++r) a.arr[r][c] = columns[c - 1][r - 1];
  a.colnames = names;
  for (std::int32_t r = 1; r <= a.numrows; ++r) {
    a.rownames << QString::number(r);
    a.rowsymbols << QStringLiteral("Dot");
  }
  a.rowcolors.setlength(a.numrows + 1);
  return a;
}

}  // namespace vemra::test
