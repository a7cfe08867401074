#pragma once
// The Box-Cox power transformation of a sample of positive values,
//   t(v) = (v^lambda - 1) / lambda   (ln v for lambda = 0),
// and the search for the lambda in [-4, 4] that makes the transformed sample
// most nearly normal (Box and Cox 1964, J. Roy. Statist. Soc. B 26), by one
// of two criteria:
//   likelihood    the profile log-likelihood
//                 L = -(N/2) ln s^2 + (lambda - 1) sum ln v,
//                 s^2 the variance of t(v) with divisor N - 1;
//   shapirowilk   the Shapiro-Wilk W of t(v) (shapirowilk, AS R94).
// The optimum is bracketed from (-4, 0) (mnbrak) and found by Brent's method
// with tolerance 1e-6 on the negated criterion.

#include <QString>

#include <cstdint>
#include <vector>

#include "numerics/arrays.h"

namespace vemra {

struct Tcolumns;

enum class Tboxcoxcriterion { likelihood, shapirowilk };

// The sample: every known value of every selected column, column after column and in row order, shifted by
// 1 - minval when minval <= 0 (so that the smallest becomes 1), then sorted
// ascending (heapsort).
struct Tboxcoxsample {
  TarrayD vec;                  // [1..N]
  std::int32_t N = 0;
  double minval = missingvalue;  // the smallest value before the shift
  double logmean = 0;           // mean of ln vec[i], the scale of the criteria
};
Tboxcoxsample boxcoxsample(const Tcolumns& columns);

// Whether the values are shifted: the smallest is zero or negative.
inline bool boxcoxshifted(double minval) { return minval <= 0.0; }
// The refusal of a sample too small for either criterion (fewer than three
// values, or all equal within rounding, roundingzero.h); empty when it can
// be used.
QString boxcoxrefusal(const Tboxcoxsample& s);

// The negated criterion at lambda (the function minimised); 1e100 outside
// [-4, 4].
double boxcoxfunc(const Tboxcoxsample& s, double lambda, Tboxcoxcriterion criterion);

struct Tboxcoxcurve {
  TarrayD lambdavec;  // [1..81]: -4.0, -3.9, ..., 4.0
  TarrayD llvec;      // [1..81]: the criterion there
  double lambda = 0;  // the optimum (the best point of a search out of iterations)
  double maxll = 0;   // the criterion at the optimum
};
Tboxcoxcurve optimizelambda(const Tboxcoxsample& s, Tboxcoxcriterion criterion);

// The transform of one value of the selection, with the sample's shift.
double boxcoxvalue(double v, double minval, double lambda);
// The transform of every value of the selection: values[c][k] for column c
// (from 0) and its value k (from 1), missing where the value is. False when a result is not a finite number.
bool boxcoxcolumns(const Tcolumns& columns, double minval, double lambda, std::vector<TarrayD>& values);

}  // namespace vemra
