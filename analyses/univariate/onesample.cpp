#include "onesample.h"

#include <cmath>

#include <numerics/descriptive.h>
#include <numerics/distributions.h>
#include <numerics/mathfunctions.h>
#include <numerics/numbertext.h>
#include <numerics/signedrank.h>

namespace vemra {

namespace {

// The two-tailed p of Student's t with df degrees of freedom.
double onesampletp(double t, double df) { return incbeta(df / 2.0, 0.5, df / (df + t * t)); }

// The start of the t test and the single case test: the typed mean (or
// case) into r.given, the sample mean into r.mean and the standard deviation
// into s. False, with r.refusal set, when the typed text is not a number or
// the values have no variance.
template <class Tresult>
bool onesamplemeanandspread(const TarrayD& x, const QString& typed, Tresult& r, double& s) {
  if (!editnumber(typed, r.given)) {
    r.refusal = QStringLiteral("Invalid value for mean");
    return false;
  }
  r.mean = vecmean(x);
  s = vecstdev(x);
  // Values equal within rounding have no variance, whatever the deviations
  // from their rounded mean.
  if (equalwithinrounding(x, static_cast<std::int32_t>(x.length()) - 1)) {
    r.refusal = QStringLiteral("Zero variance in data, can not compute");
    return false;
  }
  return true;
}

}  // namespace

Tonesamplettest onesamplettest(const TarrayD& x, const QString& typed) {
  Tonesamplettest r;
  double s = 0.0;
  if (!onesamplemeanandspread(x, typed, r, s)) return r;
  const auto n = static_cast<double>(x.length() - 1);
  r.df = n - 1.0;
  double q = 0.0;
  tquantile(0.975, r.df, q);
  const double se = s / std::sqrt(n);
  const double h = q * se;
  r.lower = r.mean - h;
  r.upper = r.mean + h;
  r.t = (r.mean - r.given) / se;
  r.p = onesampletp(r.t, r.df);
  r.difference = std::fabs(r.mean - r.given);
  r.differencelower = r.difference - h;
  r.differenceupper = r.difference + h;
  return r;
}

Tonesamplewilcoxon onesamplewilcoxon(const TarrayD& x, const QString& typed) {
  Tonesamplewilcoxon r;
  if (!editnumber(typed, r.given)) {
    r.refusal = QStringLiteral("Invalid value for median");
    return r;
  }
  const auto count = static_cast<std::int32_t>(x.length()) - 1;
  Tdifferences d(count);
  for (std::int32_t i = 1; i <= count; ++i) d.add(x[i], r.given);  // none for 0.1 + 0.2 on 0.3 either
  r.n = d.n;
  const Tsignedranks ranks = signedranks(d);
  r.median = vecmedian(x);
  r.w = ranks.wmax();
  r.z = signedrankz(ranks, r.w);
  r.p = erfcomp(std::fabs(r.z) / std::sqrt(2.0));
  r.exact = r.n <= onesampleexactmaxn;
  if (r.exact) r.exactp = static_cast<double>(signedrankexact(ranks)) / std::ldexp(1.0, r.n);
  return r;
}

Tsinglecase singlecasetest(const TarrayD& x, const QString& typed) {
  Tsinglecase r;
  double s = 0.0;
  if (!onesamplemeanandspread(x, typed, r, s)) return r;
  const auto n = static_cast<double>(x.length() - 1);
  r.z = (r.given - r.mean) / s;
  r.pz = erfcomp(std::fabs(r.z) / std::sqrt(2.0));
  r.df = n - 1.0;
  r.t = (r.given - r.mean) / (s * std::sqrt((n + 1.0) / n));
  r.pt = onesampletp(r.t, r.df);
  return r;
}

Tsingleproportion onesamplebinomial(const TarrayD& x, const QString& typed) {
  Tsingleproportion r;
  double p0 = 0.0;
  if (!editnumber(typed, p0) || p0 <= 0.0 || p0 >= 1.0) {
    r.refusal = QStringLiteral("Invalid value for proportion");
    return r;
  }
  const auto n = static_cast<std::int32_t>(x.length()) - 1;
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= n; ++i) k += x[i] != 0.0 ? 1 : 0;
  r.test = proportiontest(static_cast<double>(k) / n, k, n, p0);
  return r;
}

}  // namespace vemra
