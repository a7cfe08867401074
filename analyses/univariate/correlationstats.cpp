// The correlation window's own numerical routines: partial correlation, the
// tetrachoric approximation and the Bayes factor of Pearson's r.

#include <cmath>
#include <limits>

#include <numerics/descriptive.h>
#include <numerics/linsolve.h>
#include <numerics/mathfunctions.h>

#include "correlation.h"

namespace vemra {

void parscorr(const TarrayD& x, const TarrayD& y, const TarrayDD& z, std::int32_t n, std::int32_t p, double& r,
              double& prob) {
  const std::int32_t k = p + 1;
  TarrayDD X(n + 1, k + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    X[i][1] = 1.0;
    for (std::int32_t j = 1; j <= p; ++j) X[i][j + 1] = z[i][j];
  }
  TarrayDD A(k + 1, k + 1);
  for (std::int32_t a = 1; a <= k; ++a)
    for (std::int32_t b = 1; b <= k; ++b) {
      double s = 0.0;
      for (std::int32_t i = 1; i <= n; ++i) s += X[i][a] * X[i][b];
      A[a][b] = s;
    }
  TarrayDD none(k + 1, 2);
  std::int32_t err = 0;
  gaussinvert(A, k, none, 0, err);
  if (err != 0) {
    prob = -1.0;
    return;
  }
  // Coefficients A^-1 X' x and A^-1 X' y, then the residuals.
  TarrayD xtx(k + 1), xty(k + 1);
  for (std::int32_t a = 1; a <= k; ++a)
    for (std::int32_t i = 1; i <= n; ++i) {
      xtx[a] += X[i][a] * x[i];
      xty[a] += X[i][a] * y[i];
    }
  TarrayD bx(k + 1), by(k + 1);
  for (std::int32_t a = 1; a <= k; ++a)
    for (std::int32_t b = 1; b <= k; ++b) {
      bx[a] += A[a][b] * xtx[b];
      by[a] += A[a][b] * xty[b];
    }
  // A column without spread (values equal within rounding) is fitted
  // exactly by the constant: its residuals are 0, not the rounding of its
  // fit, and leave no correlation.
  const bool xconstant = equalwithinrounding(x, n), yconstant = equalwithinrounding(y, n);
  double sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    double ex = x[i], ey = y[i];
    for (std::int32_t a = 1; a <= k; ++a) {
      ex -= X[i][a] * bx[a];
      ey -= X[i][a] * by[a];
    }
    if (xconstant) ex = 0.0;
    if (yconstant) ey = 0.0;
    sx += ex;
    sy += ey;
    sxx += ex * ex;
    syy += ey * ey;
    sxy += ex * ey;
  }
  const double dn = n;
  r = (dn * sxy - sx * sy) / (std::sqrt(dn * sxx - sx * sx) * std::sqrt(dn * syy - sy * sy));
  const double df = n - p - 2;
  if (df <= 0.0 || !std::isfinite(r)) {
    prob = missingvalue;
    return;
  }
  const double t = r * std::sqrt(df / (1.0 - r * r));
  prob = incbeta(df / 2.0, 0.5, df / (df + t * t));
}

void tetrachoric(const TarrayD& vec1, const TarrayD& vec2, std::int32_t N, double& r, double& p) {
  double a = 0.5, b = 0.5, c = 0.5, d = 0.5;
  for (std::int32_t i = 1; i <= N; ++i) {
    if (vec1[i] > 0.0)
      (vec2[i] > 0.0 ? a : b) += 1.0;
    else
      (vec2[i] > 0.0 ? c : d) += 1.0;
  }
  const double omega = a * d / (b * c);
  const double s = std::sqrt(1.0 / a + 1.0 / b + 1.0 / c + 1.0 / d);
  const double total = N + 2.0;
  const double p11 = a / total, p12 = b / total, p21 = c / total, p22 = d / total;
  const double pmin = std::min(std::min(p11 + p12, p21 + p22), std::min(p11 + p21, p12 + p22));
  const double cc = (1.0 - std::fabs((p11 + p12) - (p11 + p21)) / 5.0 - (0.5 - pmin) * (0.5 - pmin)) / 2.0;
  const double w = std::pow(omega, cc);
  r = std::cos(M_PI / (1.0 + w));
  const double se = s * M_PI * cc * w * std::sin(M_PI / (1.0 + w)) / ((1.0 + w) * (1.0 + w));
  p = erfcomp(std::fabs(r / (se * std::sqrt(2.0))));
}

double lnhypgeom(double a, double b, double c, double z) {
  const double a2 = c - a, b2 = c - b;
  double term = 1.0, sum = 1.0;
  // The terms fall geometrically once i passes the parameters; the cap only
  // binds for z within about 1e-7 of 1.
  for (std::int64_t i = 0; i < 100000000; ++i) {
    term *= (a2 + i) * (b2 + i) * z / ((c + i) * (i + 1.0));
    const double before = sum;
    sum += term;
    if (sum == before && i > a2 + b2) break;
  }
  return (c - a - b) * std::log1p(-z) + std::log(sum);
}

double pearsonbayesfactor(std::int32_t n, double r) {
  const double z = r * r;
  if (z >= 1.0) return std::numeric_limits<double>::infinity();
  const double dn = n;
  const double lnbf = std::log(std::sqrt(M_PI) / 2.0) + lngamma((dn + 1.0) / 2.0) - lngamma((dn + 2.0) / 2.0) +
                      lnhypgeom((2.0 * dn - 3.0) / 4.0, (2.0 * dn - 1.0) / 4.0, (dn + 2.0) / 2.0, z);
  return std::exp(lnbf);  // +infinity beyond the range of a double
}

}  // namespace vemra
