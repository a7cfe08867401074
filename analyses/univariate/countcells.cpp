/*
 * Scans the selection row by row and stops with a refusal message at the first negative cell.
 */
#include "countcells.h"

namespace vemra {

QString negativecountrefusal(const Tmyarray& selection) {
  for (std::int32_t i = 1; i <= selection.numrows; ++i)
    for (std::int32_t j = 1; j <= selection.numcolumns; ++j)
      if (selection.arr[i][j] < 0) return QStringLiteral("Negative values not supported");
  return {};
}

}  // namespace vemra
