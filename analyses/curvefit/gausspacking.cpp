#include "gausspacking.h"

#include <algorithm>
#include <cmath>

#include <numerics/descriptive.h>
#include <numerics/determination.h>
#include <numerics/levenberg.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

namespace {

constexpr double speciespackmissing = 2147483647.0;

struct Tpackfit {
  double maximum = 0, optimum = 1, tolerance = 1;
  bool present = false;  // false: the absent taxon's values, which have no unit
};

// The fit of one taxon to the k complete pairs (t, y)[1..k].
Tpackfit fittaxon(const TarrayD& t, const TarrayD& y, std::int32_t k, double range) {
  Tpackfit fit;
  // No complete pair counts as absent, like a taxon of zeros.
  if (k == 0) return fit;
  double A = y[1];
  for (std::int32_t i = 2; i <= k; ++i) A = std::max(A, y[i]);
  if (A == 0) return fit;
  double sty = 0, sy = 0;
  for (std::int32_t i = 1; i <= k; ++i) {
    sty += t[i] * y[i];
    sy += y[i];
  }
  const double u = sty / sy;
  double ss = 0;
  std::int32_t c = 0;
  Troundingspread present;
  for (std::int32_t i = 1; i <= k; ++i)
    if (y[i] > 0) {
      ss += (t[i] - u) * (t[i] - u);
      present.add(t[i]);
      ++c;
    }
  // Present at one value of the gradient alone (0.7 throughout, or 0.3
  // beside 0.1 + 0.2), read from those values: the spread about their
  // weighted mean, which rounds off them, is rounding, and the value is the
  // optimum itself.
  const double s = std::sqrt(ss / c);
  if (c > 0 && present.none()) {
    std::int32_t first = 1;
    while (!(y[first] > 0)) ++first;
    return {A, t[first], range / 100, true};
  }
  TarrayD par{A, u, s};
  levmarstatus status;
  levmarfit(3, par, t, y, k, 8, false, levmardefaultcontrol, status, 0);
  return {par[0], par[1], par[2], true};
}

}  // namespace

double gaussianresponse(double maximum, double optimum, double tolerance, double x) {
  // A curve of no width stands at its optimum alone, a value of the
  // gradient, which the values equal to it within rounding share.
  if (tolerance == 0) return rangewithinrounding(x, optimum) ? maximum : 0.0;
  // Scaled before squaring, so that gradients near 1e-300 or 1e140 neither
  // underflow nor overflow.
  const double z = (x - optimum) / tolerance;
  return maximum * std::exp(-0.5 * z * z);
}

Tspeciespack speciespack(const Tmyarray& arr) {
  Tspeciespack r;
  r.M = arr.numrows;
  r.N = arr.numcolumns - 1;
  r.tvec = TarrayD(r.M + 1);
  for (std::int32_t i = 1; i <= r.M; ++i) r.tvec[i] = arr.arr[i][1];
  // A gradient of values equal within rounding (0.3 beside 0.1 + 0.2) has
  // no range, as one of a value throughout has.
  const Tvaluerange gradient = presentrange(r.tvec, r.M);
  r.minx = gradient.lo;
  r.maxx = gradient.any() && rangewithinrounding(gradient.lo, gradient.hi) ? gradient.lo : gradient.hi;
  r.avec = TarrayD(r.N + 1);
  r.bvec = TarrayD(r.N + 1);
  r.cvec = TarrayD(r.N + 1);
  r.r2vec = TarrayD(r.N + 1);
  const double st = ordinaryunitscale(r.tvec, r.M);
  TarrayD t(r.M + 1), y(r.M + 1);
  for (std::int32_t j = 1; j <= r.N; ++j) {
    std::int32_t k = 0;
    for (std::int32_t i = 1; i <= r.M; ++i) {
      const double v = arr.arr[i][j + 1];
      if (r.tvec[i] == speciespackmissing || v == speciespackmissing) continue;
      ++k;
      t[k] = r.tvec[i];
      y[k] = v;
    }
    // The fit and its sums of squares in power-of-two units of the gradient
    // and of the taxon, where abundances near 1E-298 neither underflow nor
    // overflow when squared.
    const double sy = ordinaryunitscale(y, k);
    for (std::int32_t i = 1; i <= k; ++i) {
      t[i] *= st;
      y[i] *= sy;
    }
    const Tpackfit fit = fittaxon(t, y, k, (r.maxx - r.minx) * st);
    const double toy = fit.present ? sy : 1.0, tot = fit.present ? st : 1.0;
    r.avec[j] = fit.maximum / toy;
    r.bvec[j] = fit.optimum / tot;
    r.cvec[j] = fit.tolerance / tot;
    double mean = 0;
    for (std::int32_t i = 1; i <= k; ++i) mean += y[i];
    mean /= k;
    double ssres = 0, sstot = 0;
    for (std::int32_t i = 1; i <= k; ++i) {
      const double e = y[i] - gaussianresponse(fit.maximum, fit.optimum, fit.tolerance, t[i]);
      ssres += e * e;
      sstot += (y[i] - mean) * (y[i] - mean);
    }
    r.r2vec[j] = determination(ssres, sstot, y, k);
  }
  return r;
}

}  // namespace vemra
