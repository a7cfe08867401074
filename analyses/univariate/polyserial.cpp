/*
 * Estimates the correlation in two steps. polyserialpair recodes the ordinal values to 1..r, fixes
 * the thresholds from their cumulative proportions and standardises x; polyser then minimises
 * polyserfunc over rho alone, and the gain over rho = 0 becomes the chi-square behind p. The
 * results are set to missing first, so each early return leaves them so.
 */
#include "polyserial.h"

#include <cmath>

#include <numerics/brent.h>
#include <numerics/descriptive.h>
#include <numerics/distributions.h>
#include <numerics/mathfunctions.h>
#include <numerics/truncate.h>

namespace vemra {

// A probability that rounds to zero or below costs about 460.5 instead of an infinite or undefined
// logarithm.
double clipln(double x) { return std::log(std::max(x, 1e-200)); }

double polyserfunc(double rho, const TarrayD& tau, const TarrayD& z, const TarrayI& y, std::int32_t N,
                   std::int32_t r) {
  // Keeps a above zero and acts as a wall for the search, whose first point is -1.
  if (rho <= -1.0 || rho >= 1.0) return 1e100;
  const double a = std::sqrt(1.0 - rho * rho);
  auto lower = [&](std::int32_t k, std::int32_t i) { return normtail((tau[k] - rho * z[i]) / a, false); };
  double f = 0.0;
  for (std::int32_t i = 1; i <= N; ++i) {
    // The end categories need one threshold each, so tau[r], the quantile of proportion 1, is not
    // read.
    const std::int32_t k = y[i];
    if (k == 1)
      f -= clipln(lower(1, i));
    else if (k == r)
      f -= clipln(1.0 - lower(r - 1, i));
    else
      f -= clipln(lower(k, i) - lower(k - 1, i));
  }
  return f;
}

void polyser(const TarrayD& z, const TarrayD& tau, const TarrayI& y, std::int32_t N, std::int32_t r, double& rho,
             double& chisq) {
  const Tobjective F = [&](double p) { return polyserfunc(p, tau, z, y, N, r); };
  double ax = -1.0, bx = 0.0, cx = 0.0, fa = 0.0, fb = 0.0, fc = 0.0;
  mnbrak(ax, bx, cx, fa, fb, fc, F);
  const Tbrentminimum best = brent(ax, bx, cx, F, 1e-6);
  rho = best.x;
  chisq = 2.0 * (F(0.0) - best.f);
  if (chisq <= 0.0) chisq = 1e-10;
}

void polyserialpair(const TarrayD& x, const TarrayD& y, std::int32_t n, double& rho, double& p) {
  rho = missingvalue;
  p = missingvalue;
  TarrayI cat(n + 1);
  std::int64_t lowest = 0, highest = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (y[i] != std::trunc(y[i]) || std::fabs(y[i]) > 1e9) return;
    const std::int64_t c = truncate(y[i]);
    if (i == 1 || c < lowest) lowest = c;
    if (i == 1 || c > highest) highest = c;
  }
  // Counts the span, not the distinct values: 3, 5, 5, 6 become 1, 3, 3, 4 with r = 4, and the
  // empty category 2 gets the same threshold as category 1.
  const std::int64_t r = highest - lowest + 1;
  if (r < 2 || r > polyserialcategories) return;
  TarrayD tau(r + 1);
  {
    TarrayI count(r + 1);
    for (std::int32_t i = 1; i <= n; ++i) {
      cat[i] = static_cast<std::int32_t>(truncate(y[i]) - lowest + 1);
      ++count[cat[i]];
    }
    std::int32_t cumulative = 0;
    for (std::int32_t k = 1; k <= r; ++k) {
      cumulative += count[k];
      tau[k] = invnorm(static_cast<double>(cumulative) / n);
    }
  }
  // Standardised from deviations scaled by a power of two (exact), whose
  // squares neither underflow for values near 1E-200 nor overflow.
  TarrayD z = scaleddeviations(x, n);
  double ss = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) ss += z[i] * z[i];
  const double sigma = std::sqrt(ss / n);
  // Written as a negation so that a not-a-number sigma is refused too.
  if (!(sigma > 0.0)) return;
  for (std::int32_t i = 1; i <= n; ++i) z[i] /= sigma;
  double chisq = 0.0;
  polyser(z, tau, cat, n, static_cast<std::int32_t>(r), rho, chisq);
  p = gammq(0.5, chisq / 2.0);
}

}  // namespace vemra
