#pragma once
// A selection record of literal columns for the linear model tests; missing
// cells as missingvalue.

#include <QStringList>

#include <vector>

#include <numerics/records.h>

namespace vemra::test {

inline constexpr double NA = missingvalue;

// The columns of the multiple and multivariate multiple regression tests:
// two dependents (the first with a missing cell) and two independents.
inline const std::vector<double> modely{3.2, 4.1, 6.3, NA, 8.9, 10.2, 11.5, 13.9};
inline const std::vector<double> modely2{1.0, 0.7, 2.2, 1.9, 3.1, 2.6, 4.0, 4.4};
inline const std::vector<double> modelx1{1, 2, 3, 4, 5, 6, 7, 8};
inline const std::vector<double> modelx2{2.1, 1.9, 3.5, 3.1, 4.8, 5.2, 5.0, 7.1};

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
