/*
 * Turns an incidence table into a taxon accumulation curve with standard deviations.
 * samprarefaction() first reduces the table to Q, the number of taxa by how many samples they
 * occur in, and everything after that works from Q alone. Rows 1..H come from the combinatorial
 * weights of alphajh(), rows H + 1..4H from the estimated number of unseen taxa, with dsdQ()
 * supplying the variance weights.
 */
#include "samprarefaction.h"

#include <algorithm>
#include <cmath>

#include <numerics/mathfunctions.h>

namespace vemra {

double alphajh(const TarrayD& lnf, std::int32_t H, std::int32_t k, std::int32_t h) {
  // Also keeps the index H - h - k below from going negative. For H = 4, k = 1, h = 1 the result
  // is 3! 3! / (2! 4!) = 0.75.
  if (k + h > H) return 0;
  return std::exp(lnf[H - h] + lnf[H - k] - lnf[H - h - k] - lnf[H]);
}

double dsdQ(std::int32_t H, std::int32_t i, std::int32_t k, double Q1, double Q2) {
  if (i > 2) return 1;
  const double dH = H;
  // The same value as sest - sobs in samprarefaction(): H = 4, Q1 = 4, Q2 = 2 give 3 * 16 / 16 =
  // 3.
  const double Q0 = Q2 != 0 ? (dH - 1) * Q1 * Q1 / (2 * dH * Q2) : (dH - 1) * Q1 * (Q1 - 1) / (2 * dH * (Q2 + 1));
  const double p = 1 - Q1 / (Q1 + dH * Q0);
  // A is the derivative of Q0 with respect to Q1 or Q2, taken from whichever form of Q0 was used
  // above.
  const double A = i == 1 ? (Q2 != 0 ? (dH - 1) * Q1 / (dH * Q2) : (dH - 1) * (2 * Q1 - 1) / (2 * dH * (Q2 + 1)))
                          : (Q2 != 0 ? -(dH - 1) * Q1 * Q1 / (2 * dH * Q2 * Q2)
                                     : -(dH - 1) * Q1 * (Q1 - 1) / (2 * dH * (Q2 + 1) * (Q2 + 1)));
  return 1 + A * (1 - std::pow(p, k)) - k * Q0 * std::pow(p, k - 1);
}

Tsamprarefaction samprarefaction(const TarrayDD& table, std::int32_t taxa, std::int32_t samples) {
  Tsamprarefaction r;
  const std::int32_t H = samples;
  const double dH = H;
  r.H = H;
  r.Q.setlength(H + 1);
  for (std::int32_t j = 1; j <= taxa; ++j) {
    std::int32_t k = 0;
    for (std::int32_t i = 1; i <= H; ++i) {
      const double v = table[j][i];
      if (v > 0 && v != missingvalue) ++k;
    }
    if (k > 0) {
      r.Q[k] += 1;
      r.sobs += 1;
    }
  }
  const double Q1 = r.Q[1], Q2 = H >= 2 ? r.Q[2] : 0.0;
  r.sest = Q2 != 0 ? r.sobs + ((dH - 1) / dH) * Q1 * Q1 / (2 * Q2) : r.sobs + ((dH - 1) / dH) * Q1 * (Q1 - 1) / 2;

  TarrayD lnf(H + 1);
  for (std::int32_t i = 0; i <= H; ++i) lnf[i] = lngamma(i + 1.0);
  r.tau.setlength(4 * H + 1);
  r.sigma.setlength(4 * H + 1);
  for (std::int32_t h = 1; h <= H; ++h) {
    double sum = 0, var = 0;
    for (std::int32_t k = 1; k <= H; ++k) {
      if (r.Q[k] == 0) continue;
      const double a = alphajh(lnf, H, k, h);
      sum += a * r.Q[k];
      var += (1 - a) * (1 - a) * r.Q[k];
    }
    r.tau[h] = r.sobs - sum;
    // Rounding can push the difference slightly below 0, which the square root would turn into
    // NaN; sest is 0 when no taxon occurs.
    r.sigma[h] = r.sest == 0 ? 0 : std::sqrt(std::max(0.0, var - r.tau[h] * r.tau[h] / r.sest));
  }

  const double Q0 = r.sest - r.sobs;
  for (std::int32_t e = 1; e <= 3 * H; ++e) {
    const std::int32_t t = H + e;
    // With Q1 = 0, Q0 is 0 too, and the ratio below would be 0 / 0.
    if (Q1 == 0) {
      r.tau[t] = r.sobs;
      r.sigma[t] = 0;
      continue;
    }
    r.tau[t] = r.sobs + Q0 * (1 - std::pow(1 - Q1 / (Q1 + dH * Q0), e));
    const double d1 = dsdQ(H, 1, e, Q1, Q2), d2 = dsdQ(H, 2, e, Q1, Q2);
    double sumsq = Q1 * d1 * d1, sum = Q1 * d1;
    if (H >= 2) {
      sumsq += Q2 * d2 * d2;
      sum += Q2 * d2;
    }
    for (std::int32_t i = 3; i <= H; ++i) {
      sumsq += r.Q[i];
      sum += r.Q[i];
    }
    r.sigma[t] = std::sqrt(sumsq - sum * sum / r.sest);
  }
  return r;
}

}  // namespace vemra
