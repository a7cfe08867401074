/*
 * Fits a weighted sum of basis functions to points by least squares and rates the result. The
 * design matrix goes through svd, its weak singular values are zeroed, and svdsolve turns the
 * factors into coefficients. A second pass over the points evaluates the model again for chisq,
 * from which r2 and F follow.
 */
#include "svdfit.h"

#include <algorithm>
#include <cmath>

#include "determination.h"
#include "roundingzero.h"
#include "svd.h"

namespace vemra {

Tsvdfit svdfit(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t ma, const Tbasisfunction& basis) {
  Tsvdfit fit;
  fit.a = TarrayD(ma + 1);
  // With fewer points than coefficients, zero rows fill the matrix up: 2 points and 3 basis
  // functions give a third equation 0 = 0.
  const std::int32_t rows = std::max(n, ma);
  TarrayDD u(rows + 1, ma + 1);
  TarrayD f(ma + 1), b(rows + 1), w(ma + 1);
  TarrayDD v(ma + 1, ma + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    basis(x[i], f);
    for (std::int32_t j = 1; j <= ma; ++j) u[i][j] = f[j];
    b[i] = y[i];
  }
  svd(u, rows, ma, w, v, fit.err);
  double wmax = 0;
  for (std::int32_t j = 1; j <= ma; ++j) wmax = std::max(wmax, w[j]);
  // Nearly dependent basis functions give tiny singular values whose reciprocals would blow up the
  // coefficients; svdsolve skips those set to 0. With wmax = 200 the limit is 0.002.
  const double thresh = 1e-5 * wmax;
  for (std::int32_t j = 1; j <= ma; ++j)
    if (w[j] < thresh) w[j] = 0;
  svdsolve(u, w, v, rows, ma, rows, ma, b, fit.a);

  double mean = 0;
  for (std::int32_t i = 1; i <= n; ++i) mean += y[i];
  mean /= n;
  double sstot = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    basis(x[i], f);
    double fitted = 0;
    for (std::int32_t j = 1; j <= ma; ++j) fitted += fit.a[j] * f[j];
    fit.chisq += (y[i] - fitted) * (y[i] - fitted);
    sstot += (y[i] - mean) * (y[i] - mean);
  }
  // Points on the model leave residuals of rounding: a chisq of 0 (and an
  // infinite F), as exact arithmetic gives.
  fit.chisq = withoutresidue(fit.chisq, sstot);
  fit.r2 = determination(fit.chisq, sstot, y, n);
  if (n <= ma)
    fit.toofew = true;
  else if (std::isnan(fit.r2)) {
    fit.F = fit.r2;
  } else {
    fit.F = ((sstot - fit.chisq) / (ma - 1)) / (fit.chisq / (n - ma));
  }
  return fit;
}

}  // namespace vemra
