#pragma once
// Constant shares of a table of counts or abundances: a column that takes the
// same share of every row, or a row the same share of every column total,
// has the average profile, so its chi-square contributions (observed less
// expected) are 0 in exact arithmetic. One-decimal values in proportional
// rows leave them as rounding, which the decompositions would spread over
// the axes.

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// Whether column j of Y has the same share Y[i][j] / rowtotal[i] of every
// row i = 1..rows, within rounding (Troundingspread, roundingzero.h).
bool constantcolumnshare(const TarrayDD& Y, const TarrayD& rowtotal, std::int32_t rows, std::int32_t j);
// Whether row i of Y has the same share Y[i][j] / columntotal[j] of every
// column j = 1..cols, within rounding.
bool constantrowshare(const TarrayDD& Y, const TarrayD& columntotal, std::int32_t cols, std::int32_t i);

// A table with a negative entry has no shares: the refusal of the
// correspondence analyses, "Negative values not allowed for correspondence
// analysis", when one of Y[1..rows][1..cols] is below 0; else an empty text.
QString negativecountsrefusal(const TarrayDD& Y, std::int32_t rows, std::int32_t cols);

}  // namespace vemra
