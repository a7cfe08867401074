#pragma once
// Diagnostics of the residuals of a fitted straight line: the standard error
// of estimate, the Breusch-Pagan test of constant variance, the Durbin-Watson
// statistic with its exact p for positive autocorrelation, and the sums of
// squares of the ANOVA table.

#include <QStringList>

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

struct Tresidualstats {
  double see = 0.0;                     // standard error of estimate
  double breusch = missingvalue;        // Breusch-Pagan statistic
  double breuschp = missingvalue;       // its p
  double durbin = missingvalue;         // Durbin-Watson statistic d
  double durbinp = missingvalue;        // P(d' <= d) for uncorrelated normal errors
  QStringList warnings;                 // why durbinp could not be found, when that failed
};

struct Tanovasums {
  double regss = 0.0, resss = 0.0;  // regression and residual sums of squares
};

// The diagnostics of the line y = a + b x on x[1..n], y[1..n] (n the length
// of x minus 1), residuals e_i = y_i - (b x_i + a):
// - SEE = sqrt(sum e^2 / (n - 2)), also through the origin;
// - Breusch-Pagan (studentized, Koenker 1981): n r^2, r the correlation of x
//   and e^2 clamped to [-1, 1], with the chi-square (1 df) upper tail;
//   missingvalue for both when e^2 has no spread (the residuals are all of
//   one size within rounding of the magnitude of y);
// - d = sum_{i>=2} (e_i - e_{i-1})^2 / sum e_i^2 (Durbin and Watson 1950);
//   missingvalue, with its p, for a perfect fit;
// - for 3 <= n <= 400 the exact p of d: the probability of a smaller d under
//   uncorrelated normal errors, from the n - 2 largest eigenvalues of M D M
//   (M the residual maker of a line with intercept, also for fits through the
//   origin, D the Durbin-Watson matrix) by durbinwatsonp; missingvalue above
//   400 or when X'X (gaussinvert) or the eigenanalysis fails, which leaves
//   the failure's words in warnings.
Tresidualstats residualstats(const TarrayD& x, const TarrayD& y, double b, double a);

// P(sum_j (values[j] - d) z_j^2 < 0) for independent standard normal z_j,
// j = 1..m, values in any order: 1 when d exceeds every value, 0 when d is at
// most the smallest. Imhof's integral (Imhof 1961, Biometrika 48: 419) with
// u = e^t, evaluated by the trapezoid rule with its step halved until the
// result settles to 1e-13; clamped to [0, 1]. Pan's series over the
// intervals between the values (Farebrother 1980, algorithm AS 153) is not
// used: with 12 quadrature terms it is off by up to 1e-4 when d lies near a
// value, and beyond about 50 values its terms cancel catastrophically (at
// n = 400 they reach 1e39).
// For the linear fit window, values are the n - 2 largest eigenvalues of
// M D M and d the observed statistic, so the result is the p of no positive
// autocorrelation.
double durbinwatsonp(const TarrayD& values, std::int32_t m, double d);

// resss = sum (y_i - f_i)^2 and regss = sum (f_i - mean y)^2, f_i = b x_i + a.
Tanovasums anovastats(const TarrayD& x, const TarrayD& y, double b, double a);

}  // namespace vemra
