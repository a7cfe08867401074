#pragma once
// Removing size from distance measurements: rows are specimens, columns
// measured distances.

#include <QString>

#include <cstdint>

#include "numerics/arrays.h"

namespace vemra {

enum class Tsizemethod {
  isometricburnaby,    // Burnaby (1966) on the raw measurements
  allometricburnaby,   // Burnaby on their decimal logarithms
  allometricstandard,  // each column scaled to the standard's mean size
};

// c[1..N][1..N]: the covariance matrix of the columns of y[1..M][1..N]
// (means with divisor M, cross products with divisor M - 1).
void covar(TarrayDD& c, const TarrayDD& y, std::int32_t M, std::int32_t N);

struct Tsizeremoval {
  TarrayDD values;  // [1..M][1..N]
  QString refusal;  // why nothing may be written; empty on success
};

// The size-free values of x[1..M][1..N] (no missing value):
//   Burnaby: with Y = x (isometric) or log10 x (allometric) and v the first
//     eigenvector of the covariance matrix of Y (symeigen, sorteigen), each
//     row becomes Y P with P = I - v v' / (v' v), the projection onto the
//     space orthogonal to the first principal component (Burnaby 1966,
//     Biometrics 22). Allometric results stay on the log scale. Y is scaled
//     by a power of two (exact) for the covariances and back after, so the
//     result does not depend on the unit of the data.
//   Allometric vs. standard: with s the mean of column 1 (the standard) and
//     b_c the least-squares slope of ln x_c on ln x_1 (linefit; 0 when the
//     standard does not vary), x_rc becomes x_rc (s / x_r1)^b_c.
// Refusals: "Can not log-transform zero or negative values" when an
// allometric method meets a value not above 0; "Eigenanalysis did not
// converge" (symeigen's message); "Total variance is zero" for two or more
// columns of which none varies, each column's values equal within rounding
// (no first component); a covariance matrix or
// result that is not finite (a single row, for one).
Tsizeremoval removesize(const TarrayDD& x, Tsizemethod method);

}  // namespace vemra
