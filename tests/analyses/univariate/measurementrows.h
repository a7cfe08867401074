#pragma once
// A selection of two columns, measured values and their standard deviations,
// named "x" and "s", one row per pair (missing cells as missingvalue).

#include <utility>
#include <vector>

#include <numerics/records.h>

namespace vemra::test {

// columns: the number of selected columns the record claims (2 for a
// well-formed selection).
inline Tmyarray measurementrows(const std::vector<std::pair<double, double>>& rows, std::int32_t columns = 2) {
  Tmyarray a;
  a.numrows = static_cast<std::int32_t>(rows.size());
  a.numcolumns = columns;
  a.colnames = QStringList{QStringLiteral("x"), QStringLiteral("s")};
  a.arr = TarrayDD(a.numrows + 1, 3);
  for (std::int32_t i = 1; i <= a.numrows; ++i) {
    a.arr[i][1] = rows[static_cast<std::size_t>(i - 1)].first;
    a.arr[i][2] = rows[static_cast<std::size_t>(i - 1)].second;
  }
  return a;
}

}  // namespace vemra::test
