/*
 * Fits a line whose errors follow their predecessor with a lag coefficient rho, by alternating
 * between estimating rho and refitting. praiswinsten starts from an ordinary linefit, takes rho
 * from the residuals through lagslope, transforms x and y with it and lets praislinreg fit the
 * transformed values. The new a and b in the shared fit give the residuals of the next pass.
 */
#include "praiswinsten.h"

#include <QString>

#include <algorithm>
#include <cmath>

#include <numerics/descriptive.h>
#include <numerics/linefit.h>
#include <numerics/linsolve.h>

namespace vemra {

namespace {

// The slope through the origin of e[2..n] on e[1..n-1]; 0 when linefit finds
// no slope (fewer than two lags, or e[1..n-1] all equal).
double lagslope(const TarrayD& e, std::int32_t n) {
  // n values give n - 1 pairs: for n = 4 these are (e1, e2), (e2, e3) and (e3, e4). The max keeps
  // the array sizes valid for n = 0.
  const std::int32_t m = std::max(n - 1, 0);
  TarrayD lag(m + 1), lead(m + 1), nosig;
  for (std::int32_t i = 1; i <= m; ++i) {
    lag[i] = e[i];
    lead[i] = e[i + 1];
  }
  double a = 0.0, b = 0.0, sa, sb, chi2, q;
  bool err;
  linefit(lag, lead, m, nosig, 0, a, b, sa, sb, chi2, q, true, err);
  return err ? 0.0 : b;
}

}  // namespace

bool praislinreg(const TarrayD& xs, const TarrayD& ys, std::int32_t n, bool zero, double rho, Tpraisfit& fit) {
  if (zero) {
    double sxy = 0.0, sxx = 0.0, syy = 0.0;
    for (std::int32_t i = 1; i <= n; ++i) {
      sxy += xs[i] * ys[i];
      sxx += xs[i] * xs[i];
      syy += ys[i] * ys[i];
    }
    fit.b = sxy / sxx;
    fit.a = 0.0;
    fit.sea = 0.0;
    // 1 - r0^2 is 0 for a perfect fit; rounding must not make it negative.
    // r0 from the roots apart: sxy^2 and sxx syy overflow for values near 1E80.
    const double r0 = pearsonfromsums(sxy, sxx, syy);
    fit.seb = std::fabs(fit.b) * std::sqrt(std::max(0.0, 1.0 - r0 * r0) / (n - 1));
    return true;
  }
  // The constant's column is transformed like the data, so it is no longer all ones: with rho =
  // 0.6 row 1 holds 0.8 and the other rows 0.4. This keeps fit.a on the scale of the original y.
  const double first = std::sqrt(1.0 - rho * rho), rest = 1.0 - rho;
  auto constant = [&](std::int32_t i) { return i == 1 ? first : rest; };
  TarrayDD m(3, 3), none(3, 1);
  double zy1 = 0.0, zy2 = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double c = constant(i);
    m[1][1] += c * c;
    m[1][2] += c * xs[i];
    m[2][2] += xs[i] * xs[i];
    zy1 += c * ys[i];
    zy2 += xs[i] * ys[i];
  }
  m[2][1] = m[1][2];
  std::int32_t err = 0;
  // m becomes its own inverse, used for the coefficients and again for their standard errors. On
  // failure a and b keep their earlier values.
  gaussinvert(m, 2, none, 0, err);
  if (err != 0) return false;
  fit.a = m[1][1] * zy1 + m[1][2] * zy2;
  fit.b = m[2][1] * zy1 + m[2][2] * zy2;
  double rss = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double r = ys[i] - (fit.a * constant(i) + fit.b * xs[i]);
    rss += r * r;
  }
  fit.sea = std::sqrt(m[1][1] * rss / (n - 2));
  fit.seb = std::sqrt(m[2][2] * rss / (n - 2));
  return true;
}

bool praiswinsten(const TarrayD& x, const TarrayD& y, std::int32_t n, bool zero, Tpraisfit& fit) {
  fit = Tpraisfit{};
  double sa, sb, chi2, q;
  bool err;
  TarrayD nosig;
  linefit(x, y, n, nosig, 0, fit.a, fit.b, sa, sb, chi2, q, zero, err);
  TarrayD e(n + 1), xs(n + 1), ys(n + 1);
  // Far from any usable rho, so that the first comparison does not end the loop.
  double previous = 2147483647.0;
  while (std::fabs(fit.rho - previous) > 0.001 && fit.passes < 10) {
    ++fit.passes;
    previous = fit.rho;
    // Residuals come from the original x and y, not from xs and ys, since rho describes the errors
    // of the untransformed line.
    for (std::int32_t i = 1; i <= n; ++i) e[i] = y[i] - fit.b * x[i] - fit.a;
    fit.rho = lagslope(e, n);
    // Beyond 1 in size, rho would put a negative number under the root of the next line.
    if (std::fabs(fit.rho) > 1.0) return false;
    const double w = std::sqrt(1.0 - fit.rho * fit.rho);
    // Row 1 has no predecessor to subtract and is weighted by w instead, which keeps it in the
    // fit. With n = 0 there is no slot 1 to write.
    if (n >= 1) {
      ys[1] = y[1] * w;
      xs[1] = x[1] * w;
    }
    for (std::int32_t i = 2; i <= n; ++i) {
      ys[i] = y[i] - fit.rho * y[i - 1];
      xs[i] = x[i] - fit.rho * x[i - 1];
    }
    if (!praislinreg(xs, ys, n, zero, fit.rho, fit))
      fit.refusal = QStringLiteral("Matrix not invertible - regression failed");
  }
  return fit.refusal.isEmpty();
}

}  // namespace vemra
