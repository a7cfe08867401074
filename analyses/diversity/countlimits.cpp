/*
 * Totals the whole individuals of samples as doubles and words the refusal when a total exceeds a
 * limit. The sums all go through individualsof, so a cell counts alike in the largest sample and
 * in the pooled total.
 */
#include "countlimits.h"

#include <algorithm>
#include <cmath>

#include "numerics/numbertext.h"
#include "numerics/records.h"

namespace vemra {

namespace {

double columnindividuals(const TarrayDD& table, std::int32_t rows, std::int32_t column) {
  double N = 0;
  for (std::int32_t j = 1; j <= rows; ++j) N += individualsof(table[j][column]);
  return N;
}

}  // namespace

// A value of 3.7 counts as 3, while 0.9, -2 and NaN count as 0, since each fails the comparison
// with 1.
double individualsof(double value) { return value != missingvalue && value >= 1.0 ? std::trunc(value) : 0.0; }

double largestsample(const Tcolumns& columns) {
  double largest = 0;
  for (const TcolumnP& column : columns.columnlist) {
    double N = 0;
    for (std::int32_t i = 1; i <= column->nall; ++i) N += individualsof(column->vec[i]);
    largest = std::max(largest, N);
  }
  return largest;
}

double largestsample(const TarrayDD& table, std::int32_t rows, std::int32_t columns) {
  double largest = 0;
  for (std::int32_t i = 1; i <= columns; ++i) largest = std::max(largest, columnindividuals(table, rows, i));
  return largest;
}

double pooledindividuals(const TarrayDD& table, std::int32_t rows, std::int32_t columns) {
  double P = 0;
  for (std::int32_t i = 1; i <= columns; ++i) P += columnindividuals(table, rows, i);
  return P;
}

QString countsrefusal(double individuals, double limit) {
  // The limit itself is accepted: with 100000000, the first whole total refused is 100000001. An
  // infinite total is refused too.
  if (individuals <= limit) return {};
  return QStringLiteral("Counts too large: at most %1 individuals can be handled")
      .arg(generalfloattext(limit, 16, 0, QLatin1Char('.')));
}

}  // namespace vemra
