#include "semivariogram.h"

#include <algorithm>
#include <cmath>

#include "series.h"
#include "svdfit.h"

namespace vemra {
namespace {

// The model's shape for nugget 0 and scale 1 at r = h / range.
double semishape(double r, Tsemimodel model) {
  switch (model) {
    case Tsemimodel::spherical:
      return r <= 1 ? 1.5 * r - 0.5 * r * r * r : 1.0;
    case Tsemimodel::exponential:
      return 1 - std::exp(-r);
    case Tsemimodel::gaussian:
      return 1 - std::exp(-r * r);
    case Tsemimodel::cubic: {
      if (r > 1) return 1.0;
      const double r2 = r * r, r3 = r2 * r, r5 = r3 * r2, r7 = r5 * r2;
      return 7 * r2 - 8.75 * r3 + 3.5 * r5 - 0.75 * r7;
    }
  }
  return 0;
}

}  // namespace

Tsemipairs semipairs(const TarrayDD& moddist, const TarrayD& env, std::int32_t nmod) {
  Tsemipairs p;
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(nmod) * (nmod - 1) / 2;
  p.d = TarrayD(n + 1);
  p.s = TarrayD(n + 1);
  std::ptrdiff_t i = 0;
  for (std::int32_t k = 1; k <= nmod; ++k)
    for (std::int32_t l = 1; l < k; ++l) {
      ++i;
      p.d[i] = moddist[k][l];
      p.s[i] = 0.5 * (env[k] - env[l]) * (env[k] - env[l]);
      if (i == 1 || p.d[i] > p.maxx) p.maxx = p.d[i];
    }
  return p;
}

Tsemibinsums::Tsemibinsums(double maxx, std::int32_t numbins)
    : maxx_(maxx), numbins_(numbins), sumd_(numbins + 1, 0.0), sums_(numbins + 1, 0.0), count_(numbins + 1, 0) {}

void Tsemibinsums::add(double d, double s) {
  std::int32_t j = numbins_;
  if (maxx_ > 0 && d < maxx_) {
    j = static_cast<std::int32_t>(std::clamp(std::floor(d / maxx_ * numbins_), 0.0, numbins_ - 1.0)) + 1;
    // The bounds as written decide where rounding of the quotient might not.
    if (j > 1 && d < (j - 1) * maxx_ / numbins_) --j;
    if (j < numbins_ && d >= j * maxx_ / numbins_) ++j;
  }
  sumd_[j] += d;
  sums_[j] += s;
  ++count_[j];
}

Tsemibins Tsemibinsums::bins() const {
  Tsemibins bins;
  for (std::int32_t j = 1; j <= numbins_; ++j) bins.count += count_[j] > 0;
  bins.d = TarrayD(bins.count + 1);
  bins.s = TarrayD(bins.count + 1);
  std::int32_t b = 0;
  for (std::int32_t j = 1; j <= numbins_; ++j)
    if (count_[j] > 0) {
      ++b;
      bins.d[b] = sumd_[j] / count_[j];
      bins.s[b] = sums_[j] / count_[j];
    }
  return bins;
}

Tsemibins semibins(const Tsemipairs& pairs, std::int32_t numbins) {
  Tsemibinsums sums(pairs.maxx, numbins);
  for (std::ptrdiff_t i = 1; i < pairs.d.length(); ++i) sums.add(pairs.d[i], pairs.s[i]);
  return sums.bins();
}

double semimodel(double h, const Tsemiparameters& p) {
  return p.nugget + p.scale * semishape(h / p.range, p.model);
}

double semisserror(const Tsemibins& bins, const Tsemiparameters& p) {
  double ss = 0;
  for (std::int32_t j = 1; j <= bins.count; ++j) {
    const double e = bins.s[j] - semimodel(bins.d[j], p);
    ss += e * e;
  }
  return ss;
}

Tsemiparameters semistart(const Tsemibins& bins, double maxx, Tsemimodel model) {
  Tsemiparameters p;
  p.model = model;
  p.range = 0.8 * maxx;
  for (std::int32_t j = 1; j <= bins.count; ++j)
    if (j == 1 || bins.s[j] > p.scale) p.scale = bins.s[j];
  return p;
}

Tsemioptimum semioptimize(const Tsemibins& bins, double maxx) {
  Tsemioptimum best;
  // The fits are made to the semivariances in the unit of the power of two
  // that brings the largest into [0.5, 1) (exact), so that their errors, in
  // the unit squared, compare alike for semivariances near 1E-200 (whose
  // squares would tie at 0) and near 1E200 (whose squares would overflow);
  // nugget and scale go back to the semivariances' unit.
  const double unit = unitscale(bins.s, bins.count);
  const TarrayD s = scaledpresent(bins.s, bins.count, unit);
  // Any finite error beats the start.
  double bestss = HUGE_VAL;
  for (int m = 0; m < semimodelcount; ++m) {
    const auto model = static_cast<Tsemimodel>(m);
    for (int j = 0; j <= 1000; ++j) {
      const double range = maxx / 2 + j * maxx / 1000;
      const Tsvdfit fit = svdfit(bins.d, s, bins.count, 2,
                                 [range, model](double h, TarrayD& f) {
                                   f[1] = 1;
                                   f[2] = semishape(h / range, model);
                                 });
      best.toofew = best.toofew || fit.toofew;
      best.failed = best.failed || fit.err != 0;
      if (fit.chisq < bestss) {
        bestss = fit.chisq;
        best.parameters = {model, fit.a[1] / unit, fit.a[2] / unit, range};
      }
    }
  }
  return best;
}

}  // namespace vemra
