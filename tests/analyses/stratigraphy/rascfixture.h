#pragma once
// Small wells x events tables for the ranking-scaling tests: one row of
// depths per well (0: the event was not found there).

#include <QStringList>

#include <vector>

#include "numerics/records.h"

namespace vemra {

inline Tmyarray rasctable(const std::vector<std::vector<double>>& wells, const QStringList& events) {
  Tmyarray a;
  a.numrows = static_cast<std::int32_t>(wells.size());
  a.numcolumns = static_cast<std::int32_t>(events.size());
  a.colnames = events;
  a.arr.setlength(a.numrows + 1, a.numcolumns + 1);
  for (std::int32_t m = 1; m <= a.numrows; ++m) {
    a.rownames << QStringLiteral("W%1").arg(m);
    for (std::int32_t k = 1; k <= a.numcolumns; ++k)
      a.arr[m][k] = wells[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(k - 1)];
  }
  return a;
}

// The names of the events of a sequence, top first.
inline QStringList rascnames(const Tmyarray& a, const TarrayI& eventindices, const TarrayI& order, std::int32_t N) {
  QStringList names;
  for (std::int32_t p = 1; p <= N; ++p) names << a.colnames[eventindices[order[p]] - 1];
  return names;
}

}  // namespace vemra
