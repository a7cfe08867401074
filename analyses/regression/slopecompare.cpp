#include "slopecompare.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <numerics/mathfunctions.h>
#include <numerics/roundingzero.h>

namespace vemra {

namespace {

// The major-axis slope of variances sxx, syy and covariance sxy.
double majoraxisslope(double sxx, double syy, double sxy) {
  // hypot: the squares of variances of data near 1E80 would overflow.
  return (syy - sxx + std::hypot(syy - sxx, 2.0 * sxy)) / (2.0 * sxy);
}

// A line's count, variances and covariance in the unit common to the lines
// compared.
struct Tlinemoments {
  double n = 0.0, s2x = 0.0, s2y = 0.0, sxy = 0.0;
};

// The lines' moments in one unit: the smallest of their x units and of their
// y units (the lines' own units are powers of two, so the change is exact),
// and that unit's xunit / yunit, which takes a slope in it to the data's.
std::vector<Tlinemoments> commonmoments(const std::vector<const Tlinfit*>& fits, double& toslope) {
  double xunit = fits.front()->sums.xunit, yunit = fits.front()->sums.yunit;
  for (const Tlinfit* f : fits) {
    xunit = std::min(xunit, f->sums.xunit);
    yunit = std::min(yunit, f->sums.yunit);
  }
  std::vector<Tlinemoments> m;
  for (const Tlinfit* f : fits) {
    const double cx = xunit / f->sums.xunit, cy = yunit / f->sums.yunit;
    m.push_back({static_cast<double>(f->n), f->sums.s2x * cx * cx, f->sums.s2y * cy * cy, f->sums.sxy * cx * cy});
  }
  toslope = xunit / yunit;
  return m;
}

// A_k and B_k of one line at slope b, scaled by (n - 1)/(n - 2).
struct Tcommonterms {
  double a = 0.0, b = 0.0, scale = 0.0;
};

Tcommonterms commonterms(const Tlinemoments& f, double b, bool rma) {
  Tcommonterms c;
  c.scale = (f.n - 1.0) / (f.n - 2.0);
  c.a = (f.s2y - 2.0 * b * f.sxy + b * b * f.s2x) * c.scale;
  c.b = (rma ? f.s2y + 2.0 * b * f.sxy + b * b * f.s2x : b * b * f.s2y + 2.0 * b * f.sxy + f.s2x) * c.scale;
  return c;
}

}  // namespace

Tcommonslope commonslope(const std::vector<const Tlinfit*>& fits, Tlinfitmethod method) {
  const bool rma = method == Tlinfitmethod::rma;
  double toslope = 1.0;
  const std::vector<Tlinemoments> lines = commonmoments(fits, toslope);
  double sxx = 0.0, syy = 0.0, sxy = 0.0;
  for (const Tlinemoments& f : lines) {
    sxx += (f.n - 1) * f.s2x;
    syy += (f.n - 1) * f.s2y;
    sxy += (f.n - 1) * f.sxy;
  }
  Tcommonslope r;
  if (rma) {
    r.initial = std::sqrt(syy / sxx);
    if (!(sxy > 0.0)) r.initial = -r.initial;
  } else {
    r.initial = majoraxisslope(sxx, syy, sxy);
  }
  double b = r.initial, change = 0.0;
  for (int it = 0; it < 500; ++it) {
    double wxx = 0.0, wyy = 0.0, wxy = 0.0;
    for (const Tlinemoments& f : lines) {
      const Tcommonterms c = commonterms(f, b, rma);
      const double w = f.n * (rma ? 1.0 / c.a + 1.0 / c.b : 1.0 / c.a - 1.0 / c.b);
      wxx += w * f.s2x;
      wyy += w * f.s2y;
      wxy += w * f.sxy;
    }
    double next;
    if (rma)
      next = wxy > 0.0 ? std::sqrt(wyy / wxx) : -std::sqrt(wyy / wxx);
    else
      next = majoraxisslope(wxx, wyy, wxy);
    change = std::fabs(b - next);
    b = next;
  }
  // The bound of the last change, 1e-4, is taken of the slopes' own size, the
  // ratio of the spreads of y and x: in the slope's unit it took the
  // rounding of slopes near 1E12 for a change.
  if (change > 1e-4 * std::sqrt(syy / sxx)) {
    r.warnings << QStringLiteral("Iteration did not converge; using initial estimate");
    b = r.initial;
  }
  r.slope = b;
  double chi2 = 0.0;
  for (const Tlinemoments& f : lines) {
    const Tcommonterms c = commonterms(f, b, rma);
    const double cc = (rma ? f.s2y - b * b * f.s2x : f.sxy + b * f.s2y - b * f.s2x - b * b * f.sxy) * c.scale;
    double g = cc / (std::sqrt(c.a) * std::sqrt(c.b));  // no product of variances to overflow
    g *= g;
    if (g >= 1.0) g = 0.999999999999999;
    chi2 -= (f.n - 2.5) * std::log(1.0 - g);
  }
  r.chi2 = chi2;
  r.p = chi2 < 0.0 ? 1.0 : gammq((static_cast<double>(lines.size()) - 1.0) / 2.0, chi2 / 2.0);
  r.initial *= toslope;
  r.slope *= toslope;
  return r;
}

Tslopesftest slopesftest(const std::vector<const Tlinfit*>& fits) {
  // Sums about each line's means ((n - 1) times its variances and
  // covariance), and every square as a product with a ratio, so that data
  // near 1e140 neither lose digits nor overflow.
  double toslope = 1.0;
  double N = 0.0, wxx = 0.0, wyy = 0.0, wxy = 0.0, q = 0.0;
  for (const Tlinemoments& f : commonmoments(fits, toslope)) {
    const double ssx = (f.n - 1) * f.s2x, ssy = (f.n - 1) * f.s2y, sp = (f.n - 1) * f.sxy;
    N += f.n;
    wxx += ssx;
    wyy += ssy;
    wxy += sp;
    q += sp * (sp / ssx);
  }
  // Equal slopes, or lines through every point, leave sums within rounding of 0.
  const double ssslopes = withoutresidue(q - wxy * (wxy / wxx), wyy);
  const double ssseparate = withoutresidue(wyy - q, wyy);
  Tslopesftest r;
  const int k = static_cast<int>(fits.size());
  r.df1 = k - 1;
  r.df2 = static_cast<int>(N) - 2 * k;
  r.f = (ssslopes / r.df1) / (ssseparate / r.df2);
  if (r.df2 <= 0 || !std::isfinite(r.f)) {
    r.f = r.p = std::numeric_limits<double>::quiet_NaN();
    return r;
  }
  r.p = incbeta(r.df2 / 2.0, r.df1 / 2.0, r.df2 / (r.df2 + r.df1 * r.f));
  return r;
}

Tslopecomparison compareslopes(const std::vector<const Tlinfit*>& fits, Tlinfitmethod method, bool zero) {
  Tslopecomparison c;
  c.lines = fits.size();
  c.method = method;
  c.zero = zero;
  if (c.lines < 2) return c;
  if (method == Tlinfitmethod::rma || method == Tlinfitmethod::ma) c.common = commonslope(fits, method);
  if (method == Tlinfitmethod::ols && !zero) c.ftest = slopesftest(fits);
  return c;
}

}  // namespace vemra
