#pragma once
// Small sections x taxa tables for the constrained-optimisation tests: one
// row per section, a FAD and a LAD level per taxon (0: not observed).

#include <QStringList>

#include <vector>

#include "numerics/records.h"

namespace vemra {

inline Tmyarray conoptable(const std::vector<std::vector<double>>& sections) {
  Tmyarray a;
  a.numrows = static_cast<std::int32_t>(sections.size());
  a.numcolumns = static_cast<std::int32_t>(sections.front().size());
  a.arr.setlength(a.numrows + 1, a.numcolumns + 1);
  for (std::int32_t c = 1; c <= a.numcolumns; ++c)
    a.colnames << (c % 2 == 1 ? QStringLiteral("T%1").arg((c + 1) / 2) : QStringLiteral("T%1 LAD").arg(c / 2));
  for (std::int32_t s = 1; s <= a.numrows; ++s) {
    a.rownames << QStringLiteral("S%1").arg(s);
    for (std::int32_t c = 1; c <= a.numcolumns; ++c)
      a.arr[s][c] = sections[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(c - 1)];
  }
  return a;
}

}  // namespace vemra
