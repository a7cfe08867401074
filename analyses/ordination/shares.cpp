/*
 * Tests whether a column or row takes a constant share of the totals by collecting its shares in a
 * rounding-aware spread, and reports negative entries as a refusal text.
 */
#include "shares.h"

#include <numerics/roundingzero.h>

namespace vemra {

bool constantcolumnshare(const TarrayDD& Y, const TarrayD& rowtotal, std::int32_t rows, std::int32_t j) {
  Troundingspread spread;
  // Values 2 and 3 in rows totalling 20 and 30 both give 0.1.
  for (std::int32_t i = 1; i <= rows; ++i) spread.add(Y[i][j] / rowtotal[i]);
  return spread.none();
}

bool constantrowshare(const TarrayDD& Y, const TarrayD& columntotal, std::int32_t cols, std::int32_t i) {
  Troundingspread spread;
  for (std::int32_t j = 1; j <= cols; ++j) spread.add(Y[i][j] / columntotal[j]);
  return spread.none();
}

QString negativecountsrefusal(const TarrayDD& Y, std::int32_t rows, std::int32_t cols) {
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= cols; ++j)
      if (Y[i][j] < 0) return QStringLiteral("Negative values not allowed for correspondence analysis");
  return {};
}

}  // namespace vemra
