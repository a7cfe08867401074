#pragma once
// A sample of counts as the index routines take it (the values at 1..n), and
// tables of taxa in rows and samples in columns.

#include <vector>

#include "numerics/arrays.h"

namespace vemra::test {

inline TarrayD divcounts(const std::vector<double>& c) {
  TarrayD v;
  v.setlength(static_cast<std::ptrdiff_t>(c.size()) + 1);
  for (std::size_t i = 0; i < c.size(); ++i) v[static_cast<std::ptrdiff_t>(i) + 1] = c[i];
  return v;
}

// A table from its rows: t[j][i] = rows[j - 1][i - 1].
inline TarrayDD divrows(const std::vector<std::vector<double>>& rows) {
  TarrayDD t(static_cast<std::ptrdiff_t>(rows.size()) + 1, static_cast<std::ptrdiff_t>(rows[0].size()) + 1);
  for (std::size_t j = 0; j < rows.size(); ++j)
    for (std::size_t i = 0; i < rows[j].size(); ++i) t[j + 1][i + 1] = rows[j][i];
  return t;
}

// A table from its columns: t[j][i] = columns[i - 1][j - 1].
inline TarrayDD divcolumns(const std::vector<std::vector<double>>& columns) {
  TarrayDD t(static_cast<std::ptrdiff_t>(columns[0].size()) + 1, static_cast<std::ptrdiff_t>(columns.size()) + 1);
  for (std::size_t i = 0; i < columns.size(); ++i)
    for (std::size_t j = 0; j < columns[i].size(); ++j) t[j + 1][i + 1] = columns[i][j];
  return t;
}

}  // namespace vemra::test
