#pragma once
// Prais-Winsten regression: the straight line y = a + b x fitted to a series
// whose residuals follow a first-order autoregressive process (Prais and
// Winsten 1954; iterated as in Cochrane and Orcutt 1949). The cases are taken
// in their order, which is the order in time or depth.

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

struct Tpraisfit {
  double a = 0.0, b = 0.0;      // intercept and slope
  double sea = 0.0, seb = 0.0;  // their standard errors
  double rho = 0.0;             // lag-1 autocorrelation of the residuals
  std::int32_t passes = 0;
  // "Matrix not invertible - regression failed" when Z'Z was singular in a
  // pass; empty otherwise.
  QString refusal;
};

// The fit of the transformed values xs[1..n], ys[1..n] for the current rho.
// Through the origin: b = sum xs ys / sum xs^2, a = 0, SEa = 0, SEb = |b|
// sqrt((1 - r0^2)/(n - 1)) with r0^2 = (sum xs ys)^2 / (sum xs^2 sum ys^2).
// With an intercept: least squares on the columns (c, xs), c_1 = sqrt(1 -
// rho^2) and c_i = 1 - rho for i >= 2 (the transformed constant), through the
// inverse of Z'Z by gaussinvert; SE = sqrt(diagonal of the inverse times the
// residual sum of squares / (n - 2)). False when Z'Z is singular; fit then
// keeps its a, b and standard errors.
bool praislinreg(const TarrayD& xs, const TarrayD& ys, std::int32_t n, bool zero, double rho, Tpraisfit& fit);

// Starts from ordinary least squares (linefit, through the origin when zero)
// and repeats at most 10 passes while rho changes by more than 0.001: rho :=
// the slope through the origin of e_2..e_n on e_1..e_{n-1} (0 when
// e_1..e_{n-1} are all equal), e_i = y_i - b x_i - a; the first case scaled by
// sqrt(1 - rho^2), the others differenced, ys_i = y_i - rho y_{i-1} and xs_i
// likewise; praislinreg. A failure of linefit is not a failure of the fit.
// False when Z'Z was singular in a pass (with fit.refusal; the passes still
// run) or when a lag regression gives |rho| > 1, where the transformation is
// undefined (no refusal of its own: the caller reports the failed
// regression).
bool praiswinsten(const TarrayD& x, const TarrayD& y, std::int32_t n, bool zero, Tpraisfit& fit);

}  // namespace vemra
