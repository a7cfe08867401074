#include "polyfit.h"

#include <QString>

#include <algorithm>
#include <cmath>

#include <numerics/dataunit.h>
#include <numerics/descriptive.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

namespace {

// Binomial coefficients C(p, j), p <= 5.
constexpr double polybinomial[6][6] = {{1, 0, 0, 0, 0, 0},  {1, 1, 0, 0, 0, 0},   {1, 2, 1, 0, 0, 0},
                                       {1, 3, 3, 1, 0, 0},  {1, 4, 6, 4, 1, 0},   {1, 5, 10, 10, 5, 1}};

// c v^q as the exact scaling of c m^q by 2^(q e), v = m 2^e with m in [0.5,
// 1): the power itself underflows for v near 1E-298 where the product is a
// number. The same result as c pow(v, q) wherever that has one.
double timespower(double c, double v, std::int32_t q) {
  int e = 0;
  const double m = std::frexp(v, &e);
  return std::ldexp(c * std::pow(m, q), q * e);
}

// The coefficients c[1..k+1] of powers of t = (x - mx)/sx turned into powers
// of x, power by power from 1 up, then my added to the constant (0 within
// rounding of my, interceptwithoutresidue).
void polyunstandardise(TarrayD& c, std::int32_t order, double mx, double sx, double my) {
  for (std::int32_t p = 1; p <= order; ++p) {
    double& cp = c[p + 1];
    cp = timespower(cp, 1.0 / sx, p);
    // c_p (x - mx)^p adds C(p, j) c_p (-mx)^(p - j) to c_j, j < p.
    for (std::int32_t j = 0; j < p; ++j) c[j + 1] += polybinomial[p][j] * timespower(cp, -mx, p - j);
  }
  // The constant, mean y less what the other terms take of it, is 0 where
  // the two are equal within rounding (y = x in decimals).
  c[1] = interceptwithoutresidue(c[1] + my, my);
}

// Mean and sample standard deviation of x over 1..n; the deviations scaled
// (exactly) before they are squared.
void polymoments(const TarrayD& x, std::int32_t n, double& mx, double& sx) {
  mx = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) mx += x[i];
  mx /= n;
  double largest = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) largest = std::max(largest, std::fabs(x[i] - mx));
  const double scale = unitscalefor(largest);
  double ss = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) ss += ((x[i] - mx) * scale) * ((x[i] - mx) * scale);
  sx = std::sqrt(ss / (n - 1)) / scale;
}

// The fit of z = y - my in its unit (centredvalues: 0 for y without
// spread), so that squared residuals of y near 1E-298 do not underflow;
// coefficients and chi^2 in y's unit.
Tpolyfit polystandardfit(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t order, double mx,
                         double sx) {
  TarrayD t(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) t[i] = (x[i] - mx) / sx;
  double my, yunit;
  const TarrayD z = centredvalues(y, n, my, yunit);
  const std::int32_t ma = order + 1;
  Tpolyfit fit = basisfit(t, z, n, ma, [ma](double v, TarrayD& f) {
    f[1] = 1.0;
    for (std::int32_t j = 2; j <= ma; ++j) f[j] = f[j - 1] * v;
  });
  if (!fit.refusal.isEmpty()) return fit;
  todataunit(fit, yunit);
  polyunstandardise(fit.a, order, mx, sx, my);
  // y near 1E140 over x near 1E-300: a_2 near 1E740 is no number.
  if (!std::all_of(&fit.a[1], &fit.a[1] + ma, [](double v) { return std::isfinite(v); }))
    fit.refusal = QStringLiteral("The coefficients lie beyond the range of numbers");
  return fit;
}

}  // namespace

Tpolyfit polynomialfit(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t order) {
  double mx, sx;
  polymoments(x, n, mx, sx);
  return polystandardfit(x, y, n, order, mx, sx);
}

double polynomialvalue(const TarrayD& a, std::int32_t order, double x) {
  double v = a[order + 1];
  for (std::int32_t j = order; j >= 1; --j) v = v * x + a[j];
  return v;
}

Tcurveboot polynomialbootstrap(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t order, double minx,
                               double maxx, const Tcurveprogress& progress) {
  return curvebootstrap(
      x, y, n, order + 1, minx, maxx,
      [order](const TarrayD& xs, const TarrayD& ys, TarrayD& p) {
        const std::int32_t m = static_cast<std::int32_t>(xs.length()) - 1;
        if (equalwithinrounding(xs, m)) return false;
        double mx, sx;
        polymoments(xs, m, mx, sx);
        const Tpolyfit f = polystandardfit(xs, ys, m, order, mx, sx);
        if (!f.refusal.isEmpty()) return false;
        p = f.a;
        return true;
      },
      [order](const TarrayD& p, double v) { return polynomialvalue(p, order, v); }, progress);
}

}  // namespace vemra
