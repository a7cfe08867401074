#pragma once
// A selection of rows x columns cells given row by row (missing cells as
// missingvalue), with row names "r1", "r2", ... and column names "c1", ...

#include <initializer_list>

#include <numerics/records.h>

namespace vemra::test {

inline Tmyarray cellselection(std::int32_t rows, std::int32_t columns, std::initializer_list<double> cells) {
  Tmyarray a;
  a.numrows = rows;
  a.numcolumns = columns;
  a.arr = TarrayDD(rows + 1, columns + 1);
  for (std::int32_t i = 1; i <= rows; ++i) a.rownames << QStringLiteral("r%1").arg(i);
  for (std::int32_t j = 1; j <= columns; ++j) a.colnames << QStringLiteral("c%1").arg(j);
  auto it = cells.begin();
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= columns; ++j) a.arr[i][j] = *it++;
  return a;
}

}  // namespace vemra::test
