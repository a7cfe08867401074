#include "linefit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "mathfunctions.h"
#include "roundingzero.h"
#include "series.h"

namespace vemra {

namespace {

// The fit of linefit on data in a unit where their sums of squares are
// numbers.
void unitlinefit(const TarrayD& x, const TarrayD& y, std::int32_t n, const TarrayD& sig, std::int32_t weighted,
                 double& a, double& b, double& siga, double& sigb, double& chi2, double& q, bool origin, bool& err) {
  auto usable = [&](std::int32_t i) { return !ismissing(x[i]) && !ismissing(y[i]); };
  auto weight = [&](std::int32_t i) { return weighted != 0 ? 1.0 / (sig[i] * sig[i]) : 1.0; };
  std::int32_t k = 0;
  double ss = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0, lowest = HUGE_VAL, highest = -HUGE_VAL;
  Troundingspread yspread;
  double firsty = 0.0;
  bool yidentical = true;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!usable(i)) continue;
    lowest = std::min(lowest, x[i]);
    highest = std::max(highest, x[i]);
    yspread.add(y[i]);
    if (k == 0) firsty = y[i];
    yidentical = yidentical && y[i] == firsty;
    if (weighted != 0 && sig[i] == 0.0) {  // an infinite weight: no fit
      err = true;
      return;
    }
    const double w = weight(i);
    ++k;
    ss += w;
    sx += w * x[i];
    sy += w * y[i];
    sxx += w * x[i] * x[i];
    sxy += w * x[i] * y[i];
  }
  // No point, or x all equal within rounding (their rounded mean would
  // leave deviations near 1E-16 and a slope near 1E16 for x ten times 0.7).
  if (ss == 0.0 || rangewithinrounding(lowest, highest)) {
    err = true;
    return;
  }
  // Centred x: t = (x - mean x), divided by sig when weighted.
  const double sxoss = sx / ss;
  double st2 = 0.0, bt = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!usable(i)) continue;
    const double s = weighted != 0 ? sig[i] : 1.0;
    const double t = (x[i] - sxoss) / s;
    st2 += t * t;
    bt += t * y[i] / s;
  }
  if (origin) {
    a = 0.0;
    b = sxy / sxx;
    siga = 0.0;
    sigb = std::sqrt(1.0 / sxx);
  } else {
    // y without spread (0.7 throughout) rises by nothing: the sum of t y is
    // y times the sum of t, which is 0; y all one value is its own line,
    // not the mean that rounds off it. The intercept mean y - b mean x is
    // 0 within rounding of its terms for points on a line through the
    // origin (y = x in decimals).
    b = yspread.none() ? 0.0 : bt / st2;
    a = yidentical ? firsty : differencewithoutresidue(sy, sx * b) / ss;
    siga = std::sqrt((1.0 + sx * sx / (ss * st2)) / ss);
    sigb = std::sqrt(1.0 / st2);
  }
  // chi2 and, for the rounding test, the same sum about the mean line (about
  // 0 through the origin): points on the line leave a chi2 of 0.
  chi2 = 0.0;
  double total = 0.0;
  const double ymean = origin ? 0.0 : sy / ss;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!usable(i)) continue;
    const double r = y[i] - a - b * x[i], d = y[i] - ymean;
    chi2 += weighted != 0 ? (r / sig[i]) * (r / sig[i]) : r * r;
    total += weighted != 0 ? (d / sig[i]) * (d / sig[i]) : d * d;
  }
  chi2 = !origin && yspread.none() ? 0.0 : withoutresidue(chi2, total);
  if (weighted != 0) {
    q = k > 2 ? gammq((k - 2) / 2.0, chi2 / 2.0) : 1.0;
    return;
  }
  q = 1.0;
  const std::int32_t df = origin ? k - 1 : k - 2;
  const double sd = df > 0 ? std::sqrt(chi2 / df) : std::numeric_limits<double>::quiet_NaN();
  siga *= sd;
  sigb *= sd;
}

// The power-of-two exponent that brings the largest magnitude among the
// present elements of v (1..n) into [0.5, 1).
int unitexponent(const TarrayD& v, std::int32_t n) { return -std::ilogb(unitscale(v, n)); }

// v[1..n] times 2^-exponent, missing values kept.
TarrayD inunit(const TarrayD& v, std::int32_t n, int exponent) {
  return scaledpresent(v, n, std::ldexp(1.0, -exponent));
}

}  // namespace

void linefit(const TarrayD& x, const TarrayD& y, std::int32_t n, const TarrayD& sig, std::int32_t weighted,
             double& a, double& b, double& siga, double& sigb, double& chi2, double& q, bool origin, bool& err) {
  err = false;
  b = 0.0;
  // Fitted with x and y each scaled by a power of two (exact; the errors of
  // y with y), so that the sums of squares of values near 1E-300 or 1E144
  // neither underflow nor overflow; the results go back to the data's units.
  const int ex = unitexponent(x, n), ey = unitexponent(y, n);
  const TarrayD xs = inunit(x, n, ex), ys = inunit(y, n, ey);
  const TarrayD sigs = weighted != 0 ? inunit(sig, n, ey) : sig;
  double as = 0.0, bs = 0.0, sigas = 0.0, sigbs = 0.0, chi2s = 0.0, qs = 0.0;
  unitlinefit(xs, ys, n, sigs, weighted, as, bs, sigas, sigbs, chi2s, qs, origin, err);
  if (err) return;
  // A slope beyond the range of numbers (y near 1E140 over x near 1E-300)
  // is no line that can be shown.
  if (!std::isfinite(std::ldexp(bs, ey - ex))) {
    err = true;
    return;
  }
  a = std::ldexp(as, ey);
  b = std::ldexp(bs, ey - ex);
  siga = std::ldexp(sigas, ey);
  sigb = std::ldexp(sigbs, ey - ex);
  chi2 = weighted != 0 ? chi2s : std::ldexp(chi2s, 2 * ey);
  q = qs;
}

}  // namespace vemra
