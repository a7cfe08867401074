#include "boxcox.h"

#include <cmath>

#include "numerics/brent.h"
#include "numerics/normality.h"
#include "numerics/records.h"
#include "numerics/roundingzero.h"
#include "numerics/sorting.h"

namespace vemra {

namespace {

constexpr double boxcoxlimit = 4.0;  // lambda runs over [-4, 4]

// The sample's values in a scaled form of the transform. With g the
// geometric mean of the sample and d = ln(v / g),
//   t(v) = (g^lambda - 1)/lambda + g^lambda z,   z = expm1(lambda d)/lambda
// (z = d for lambda = 0): t is z stretched by the positive factor g^lambda
// and shifted. Both criteria are taken from z, which keeps its precision
// where t does not: for values of 10^4 and more, v^-4 vanishes beside 1 and
// every t(v) at lambda = -4 rounds to the same number.
TarrayD boxcoxscaled(const Tboxcoxsample& s, double lambda) {
  TarrayD z(s.N + 1);
  for (std::int32_t i = 1; i <= s.N; ++i) {
    const double d = std::log(s.vec[i]) - s.logmean;
    z[i] = lambda == 0.0 ? d : std::expm1(lambda * d) / lambda;
  }
  return z;
}

// L = -(N/2) ln s_t^2 + (lambda - 1) N ln g with s_t^2 = g^(2 lambda) s_z^2
// gives L = -(N/2) ln s_z^2 - N ln g.
double boxcoxloglikelihood(const Tboxcoxsample& s, const TarrayD& z) {
  double sum = 0;
  for (std::int32_t i = 1; i <= s.N; ++i) sum += z[i];
  const double mean = sum / s.N;
  double ss = 0;
  for (std::int32_t i = 1; i <= s.N; ++i) ss += (z[i] - mean) * (z[i] - mean);
  return -(s.N / 2.0) * std::log(ss / (s.N - 1)) - s.N * s.logmean;
}

// W is unchanged by the stretch and shift from z to t, and z rises with v,
// so z is sorted as shapirowilk needs. The coefficients are computed afresh.
double boxcoxshapirowilk(const Tboxcoxsample& s, const TarrayD& z) {
  bool init = false;
  TarrayD a(s.N + 1);
  double w = 0, pw = 0;
  shapirowilk(init, z, s.N, s.N, s.N / 2, a, w, pw, 0);
  return w;
}

}  // namespace

Tboxcoxsample boxcoxsample(const Tcolumns& columns) {
  Tboxcoxsample s;
  for (const TcolumnP& col : columns.columnlist)
    for (std::int32_t k = 1; k < col->vec.length(); ++k)
      if (col->vec[k] != missingvalue) {
        ++s.N;
        if (col->vec[k] < s.minval) s.minval = col->vec[k];
      }
  s.vec.setlength(s.N + 1);
  std::int32_t i = 0;
  for (const TcolumnP& col : columns.columnlist)
    for (std::int32_t k = 1; k < col->vec.length(); ++k)
      if (col->vec[k] != missingvalue)
        s.vec[++i] = boxcoxshifted(s.minval) ? col->vec[k] - s.minval + 1.0 : col->vec[k];
  heapsort(s.N, s.vec);
  double logsum = 0;
  for (i = 1; i <= s.N; ++i) logsum += std::log(s.vec[i]);
  if (s.N > 0) s.logmean = logsum / s.N;
  return s;
}

QString boxcoxrefusal(const Tboxcoxsample& s) {
  // Values equal within rounding (0.3 beside 0.1 + 0.2) are all equal. A
  // shifted value v - minval + 1 carries the rounding of v and minval.
  Troundingspread spread;
  const double shift = boxcoxshifted(s.minval) ? std::fabs(s.minval) : 0.0;
  for (std::int32_t i = 1; i <= s.N; ++i) spread.add(s.vec[i], std::fabs(s.vec[i]) + shift);
  if (s.N < 3 || spread.none()) return QStringLiteral("Box-Cox needs at least three values that are not all equal");
  return {};
}

double boxcoxfunc(const Tboxcoxsample& s, double lambda, Tboxcoxcriterion criterion) {
  if (lambda < -boxcoxlimit || lambda > boxcoxlimit) return 1e100;
  const TarrayD z = boxcoxscaled(s, lambda);
  return criterion == Tboxcoxcriterion::likelihood ? -boxcoxloglikelihood(s, z) : -boxcoxshapirowilk(s, z);
}

Tboxcoxcurve optimizelambda(const Tboxcoxsample& s, Tboxcoxcriterion criterion) {
  const auto func = [&s, criterion](double lambda) { return boxcoxfunc(s, lambda, criterion); };
  Tboxcoxcurve curve;
  curve.lambdavec.setlength(82);
  curve.llvec.setlength(82);
  for (int i = -40; i <= 40; ++i) {
    curve.lambdavec[i + 41] = i / 10.0;
    curve.llvec[i + 41] = -func(i / 10.0);
  }
  double a = -boxcoxlimit, b = 0, c = 0, fa = 0, fb = 0, fc = 0;
  mnbrak(a, b, c, fa, fb, fc, func);
  // Brent's search out of iterations keeps the best lambda it found.
  const Tbrentminimum best = brent(a, b, c, func, 1e-6);
  curve.lambda = best.x;
  curve.maxll = -best.f;
  return curve;
}

double boxcoxvalue(double v, double minval, double lambda) {
  if (boxcoxshifted(minval)) v = v - minval + 1.0;
  return lambda == 0.0 ? std::log(v) : (std::pow(v, lambda) - 1.0) / lambda;
}

bool boxcoxcolumns(const Tcolumns& columns, double minval, double lambda, std::vector<TarrayD>& values) {
  values.clear();
  bool finite = true;
  for (const TcolumnP& col : columns.columnlist) {
    TarrayD& out = values.emplace_back(col->vec.length());
    for (std::int32_t k = 1; k < col->vec.length(); ++k) {
      out[k] = col->vec[k] == missingvalue ? missingvalue : boxcoxvalue(col->vec[k], minval, lambda);
      finite = finite && std::isfinite(out[k]);
    }
  }
  return finite;
}

}  // namespace vemra
