#include "sinusoids.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <numerics/dataunit.h>
#include <numerics/determination.h>
#include <numerics/parallel.h>

namespace vemra {

namespace {

constexpr std::int32_t sinegridsteps = 1000;
constexpr std::int32_t sinestepsbetweenchecks = 200;

// The fit of y[1..n] given in a power-of-two unit, in which the
// coefficients and the residual sum of squares are handed back: data near
// 1E-298 or 1E140 would underflow or overflow in the sums of squares.
Tsinefit sinefitinunit(const TarrayD& x, const TarrayD& y, std::int32_t n, const Tsinemodel& model) {
  const std::int32_t mma = model.coefficients();
  Tsinefit fit = basisfit(x, y, n, mma, [&model](double v, TarrayD& f) { model.basis(v, f); });
  if (!fit.refusal.isEmpty()) return fit;
  // The total sum of squares about the fitted offset.
  double sstot = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) sstot += (y[i] - fit.a[1]) * (y[i] - fit.a[1]);
  fit.r2 = determination(fit.chisq, sstot, y, n);
  if (n - mma <= 0)
    fit.F = 0.0;
  else
    fit.F = std::isnan(fit.r2) ? fit.r2 : ((sstot - fit.chisq) / (mma - 1)) / (fit.chisq / (n - mma));
  return fit;
}

// The grid's periods fitted to y[1..n] in its power-of-two unit, in chunks
// of 200 steps in parallel; in step order, a finite residual sum strictly
// below `least` becomes the best (and least). The best step, or -1 when none
// beat the incoming least.
std::int32_t sinebeststep(const TarrayD& x, const TarrayD& y, std::int32_t n, const Tsinemodel& model,
                          std::int32_t harm, const std::function<double(std::int32_t)>& period,
                          const std::function<void()>& check, double& least) {
  std::vector<double> chisq(sinegridsteps);
  for (std::int32_t chunk = 0; chunk < sinegridsteps; chunk += sinestepsbetweenchecks) {
    if (check) check();
    parallelfor(chunk, chunk + sinestepsbetweenchecks - 1, [&](std::int64_t j) {
      Tsinemodel trial = model;
      trial.pers[harm] = period(static_cast<std::int32_t>(j));
      const Tsinefit f = sinefitinunit(x, y, n, trial);
      chisq[j] = f.refusal.isEmpty() ? f.chisq : std::numeric_limits<double>::quiet_NaN();
    });
  }
  std::int32_t best = -1;
  for (std::int32_t j = 0; j < sinegridsteps; ++j)
    if (std::isfinite(chisq[j]) && chisq[j] < least) {
      least = chisq[j];
      best = j;
    }
  return best;
}

}  // namespace

Tsinefit sinusoidfit(const TarrayD& x, const TarrayD& y, std::int32_t n, const Tsinemodel& model) {
  double mean, scale;
  Tsinefit fit = sinefitinunit(x, centredvalues(y, n, mean, scale), n, model);
  if (!fit.refusal.isEmpty()) return fit;
  todataunit(fit, scale);
  fit.a[1] += mean;
  return fit;
}

void Tsinemodel::basis(double x, TarrayD& f) const {
  const double range = maxx - minx;
  const double t = 2.0 * std::numbers::pi * (x - minx) / range;
  f[1] = 1.0;
  for (std::int32_t k = 1; k <= harms; ++k) {
    const double arg = t * range / pers[k];
    switch (phase) {
      case Tsinephase::free:
        f[2 * k] = std::cos(arg);
        f[2 * k + 1] = std::sin(arg);
        break;
      case Tsinephase::cosines: f[k + 1] = std::cos(arg); break;
      case Tsinephase::sines: f[k + 1] = std::sin(arg); break;
    }
  }
}

double Tsinemodel::value(const TarrayD& a, double x) const {
  const std::int32_t m = coefficients();
  TarrayD f(m + 1);
  basis(x, f);
  double v = 0.0;
  for (std::int32_t j = 1; j <= m; ++j) v += a[j] * f[j];
  return v;
}

bool sinusoidsearch(const TarrayD& x, const TarrayD& y, std::int32_t n, Tsinemodel& model, std::int32_t harm,
                    const std::function<void()>& check) {
  const double R = model.maxx - model.minx, r = n / 2.0 - 0.5;
  auto coarse = [R, r](std::int32_t j) { return R / (1.0 + r * j / 1000.0); };
  double mean, scale;
  const TarrayD yu = centredvalues(y, n, mean, scale);
  double least = std::numeric_limits<double>::infinity();
  const std::int32_t j = sinebeststep(x, yu, n, model, harm, coarse, check, least);
  if (j < 0) return false;
  const double lo = coarse(j + 1);
  const double hi = j == 0 && !(coarse(-1) > 0.0 && std::isfinite(coarse(-1))) ? R : coarse(j - 1);
  auto fine = [lo, hi](std::int32_t k) { return lo + (k / 1000.0) * (hi - lo); };
  const std::int32_t k = sinebeststep(x, yu, n, model, harm, fine, check, least);
  model.pers[harm] = k < 0 ? coarse(j) : fine(k);
  return true;
}

}  // namespace vemra
