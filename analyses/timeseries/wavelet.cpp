/*
 * Computes a wavelet scalogram from a series and prepares its image. scalogram() picks a mother
 * wavelet and a number of scales, has WAVELET() transform the series, and passes the resulting
 * periods to WAVE_SIGNIF(), which therefore must run second. The forward transform and the
 * frequencies are shared by the parallel blocks, which only read them. scalogramimage() works from
 * a finished Tscalogram and leaves it unchanged. Scales and times count in samples here, because
 * scalogram() passes a time step of 1.
 */
#include "wavelet.h"

#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <numerics/distributions.h>
#include <numerics/fft.h>
#include <numerics/mathfunctions.h>
#include <numerics/parallel.h>
#include <numerics/runpool.h>
#include <numerics/truncate.h>

namespace vemra {

// The product is kept as a double because 13! no longer fits in 32 bits. The Paul norm asks for
// (2m - 1)!, which is 7! = 5040 for m = 4.
double factoril(std::int32_t k) {
  double f = 1;
  for (std::int32_t i = 2; i <= k; ++i) f *= i;
  return f;
}

void wave_function(std::int32_t nk, double dt, std::int32_t mother, double param, double s, const TarrayD& omega,
                   double& period, double& coifactor, TarrayD& daughter) {
  const double pi = std::numbers::pi;
  const double A = std::sqrt(2 * pi * s / dt);
  const auto m = static_cast<std::int32_t>(truncate(param));
  const std::int32_t half = nk / 2 + 1;
  double F = 0;
  if (mother == morletwavelet) {
    const double norm = A * std::pow(pi, -0.25);
    for (std::int32_t k = 1; k <= nk; ++k) {
      const double e = s * omega[k] - param;
      // Bins up to half hold the frequencies from zero to the highest positive one. Zeroing the
      // rest drops the negative frequencies, which makes the transform complex, with a real and an
      // imaginary part.
      daughter[k] = k <= half ? norm * std::exp(-e * e / 2) : 0;
    }
    F = 4 * pi / (param + std::sqrt(2 + param * param));
    coifactor = F / std::sqrt(2.0);
  } else if (mother == paulwavelet) {
    // For m = 4 the factor after A is 16 / sqrt(4 * 5040), about 0.113.
    const double norm = A * std::pow(2.0, m) / std::sqrt(m * factoril(2 * m - 1));
    for (std::int32_t k = 1; k <= nk; ++k) {
      const double so = s * omega[k];
      daughter[k] = k <= half ? norm * std::pow(so, m) * std::exp(-so) : 0;
    }
    F = 4 * pi / (2 * m + 1);
    coifactor = F * std::sqrt(2.0);
  } else {
    const double norm = A * std::sqrt(1 / std::exp(lngamma(m + 0.5)));
    for (std::int32_t k = 1; k <= nk; ++k) {
      const double so = s * omega[k];
      // The negative frequencies stay in. so may then be below zero, which pow accepts because m
      // is a whole number; with an even m both signs give the same value, so the daughter is
      // symmetric.
      daughter[k] = norm * std::pow(so, m) * std::exp(-so * so / 2);
    }
    F = 2 * pi * std::sqrt(2.0 / (2 * m + 1));
    coifactor = F / std::sqrt(2.0);
  }
  period = s * F;
}

void WAVELET(std::int32_t n, const TarrayD& y, double dt, std::int32_t mother, double param, double s0, double dj,
             std::int32_t J, std::int32_t npad, TarrayDD& re, TarrayDD& im, TarrayD& scale, TarrayD& period,
             TarrayD& coi, bool parallel) {
  double ybar = 0;
  for (std::int32_t i = 1; i <= n; ++i) ybar += y[i];
  ybar /= n;
  TarrayD z(2 * static_cast<std::ptrdiff_t>(npad));
  // z holds real and imaginary parts in turn. Only the real parts of the n samples are written, so
  // the imaginary parts and the padding rely on the array starting at zero.
  for (std::int32_t m = 0; m < n; ++m) z[2 * m] = y[m + 1] - ybar;
  fft(z, npad, true);  // z[k] = Z[k] / (2 npad)

  TarrayD omega(npad + 1);
  // Bin 1 is frequency zero and is not written. With npad = 8 and dt = 1, bins 2 to 5 get pi/4 to
  // pi, and bins 6 to 8 mirror bins 4 to 2 as -3pi/4, -pi/2 and -pi/4.
  for (std::int32_t k = 2; k <= npad / 2 + 1; ++k) omega[k] = 2 * std::numbers::pi * (k - 1) / (npad * dt);
  for (std::int32_t k = npad / 2 + 2; k <= npad; ++k) omega[k] = -omega[npad - k + 2];

  re.setlength(n + 1, J + 1);
  im.setlength(n + 1, J + 1);
  scale.setlength(J + 1);
  period.setlength(J + 1);
  for (std::int32_t j = 1; j <= J; ++j) scale[j] = s0 * std::pow(2.0, (j - 1) * dj);

  // Blocks of consecutive scales, one pair of work arrays per block; every
  // scale is computed the same way whichever thread takes its block.
  const std::int32_t threads = parallel ? std::max(1, runpool().maxThreadCount()) : 1;
  // Up to four blocks per thread, but never more blocks than scales, so no block is empty.
  const std::int32_t blocks = std::min(J, 4 * threads);
  std::vector<double> cfactor(static_cast<std::size_t>(J + 1));
  parallelfor(
      0, blocks - 1,
      [&](std::int64_t b) {
        // Neighbouring blocks meet without gap or overlap: J = 10 in 4 blocks gives scales 1-2,
        // 3-5, 6-7 and 8-10. b is 64 bits wide, so the product is too.
        const auto first = static_cast<std::int32_t>(1 + b * J / blocks);
        const auto last = static_cast<std::int32_t>((b + 1) * J / blocks);
        TarrayD work(2 * static_cast<std::ptrdiff_t>(npad));
        TarrayD daughter(npad + 1);
        for (std::int32_t j = first; j <= last; ++j) {
          // Each scale writes its own period, cone factor and column of re and im, so the blocks
          // need no locking.
          wave_function(npad, dt, mother, param, scale[j], omega, period[j], cfactor[static_cast<std::size_t>(j)],
                        daughter);
          for (std::int32_t k = 0; k < npad; ++k) {
            const double d = daughter[k + 1];
            work[2 * k] = d * z[2 * k];
            work[2 * k + 1] = d * z[2 * k + 1];
          }
          fft(work, npad, false);  // 2 sum_k d z[k] e^(-2 pi i k t / npad) = W
          for (std::int32_t t = 1; t <= n; ++t) {
            re[t][j] = work[2 * (t - 1)];
            im[t][j] = work[2 * (t - 1) + 1];
          }
        }
      },
      parallel);

  // The cone factor depends on the mother wavelet and its parameter, not on the scale, so the last
  // scale's value serves for the whole cone.
  const double c = cfactor[static_cast<std::size_t>(J)];
  coi.setlength(n + 1);
  // Filled from both ends towards the middle: n = 5 gives 0, c dt, 2c dt, c dt, 0.
  for (std::int32_t l = 1; l <= (n + 1) / 2; ++l) {
    coi[l] = c * dt * (l - 1);
    coi[n - l + 1] = coi[l];
  }
  // The ends are made slightly positive because the plot takes the logarithm of the cone.
  coi[1] = 0.00001;
  coi[n] = 0.00001;
}

void WAVE_SIGNIF(std::int32_t n, const TarrayD& y, double dt, std::int32_t mother, std::int32_t J,
                 const TarrayD& period, double alpha, double level, TarrayD& nu, TarrayD& B, TarrayD& L,
                 double& mean, double& variance, std::int32_t& ierr) {
  mean = 0;
  for (std::int32_t i = 1; i <= n; ++i) mean += y[i];
  mean /= n;
  variance = 0;
  for (std::int32_t i = 1; i <= n; ++i) variance += (y[i] - mean) * (y[i] - mean);
  variance /= n;
  nu.setlength(J + 1);
  B.setlength(J + 1);
  L.setlength(J + 1);
  const double dof = mother == dogwavelet ? 1 : 2;
  const double quantile = getchi2(dof, level, ierr) / dof;
  for (std::int32_t j = 1; j <= J; ++j) {
    nu[j] = dof;
    // With alpha 0 the background is the variance at each scale. An alpha of 1 would bring the
    // numerator to 0.
    B[j] = variance * (1 - alpha * alpha) /
           (1 - 2 * alpha * std::cos(2 * std::numbers::pi * dt / period[j]) + alpha * alpha);
    L[j] = B[j] * quantile;
  }
}

void waveletbasis(std::int32_t basis, std::int32_t& mother, double& param) {
  static constexpr std::int32_t mothers[] = {morletwavelet, paulwavelet, dogwavelet, dogwavelet};
  static constexpr double params[] = {6, 4, 2, 6};
  // An index outside the table is pulled to its nearest end, so -1, a combo box without a
  // selection, gives Morlet.
  const std::int32_t b = std::clamp(basis, 0, 3);
  mother = mothers[b];
  param = params[b];
}

std::int32_t waveletscalecount(std::int32_t n) {
  // For n = 32 this is 4 / 0.0625 - 16 = 48 scales, the largest being 2 * 2^(47/16), about 15.3.
  // Below n = 4 the count turns negative.
  return static_cast<std::int32_t>(truncate(std::log(n / 2.0) / std::log(2.0) / 0.0625)) - 16;
}

std::int32_t waveletpadding(std::int32_t n) {
  std::int32_t f = 1;
  while (2 * f <= n) f *= 2;
  // For n = 100, f is 64 and the padded length 256. As 2f exceeds n, the length exceeds 2n,
  // leaving more than n zeros to keep one end of the series from wrapping round onto the other.
  return 4 * f;
}

Tscalogram scalogram(const TarrayD& vec, std::int32_t n, std::int32_t basis, bool power, double lag) {
  Tscalogram r;
  r.n = n;
  r.power = power;
  const std::int32_t J = waveletscalecount(n);
  r.nscale = J;
  std::int32_t mother = 0;
  double param = 0;
  waveletbasis(basis, mother, param);
  TarrayD period;
  {
    TarrayDD re, im;
    WAVELET(n, vec, 1, mother, param, 2, 0.0625, J, waveletpadding(n), re, im, r.scale, period, r.coi);
    TarrayD nu, B;
    double mean = 0, variance = 0;
    std::int32_t ierr = 0;
    WAVE_SIGNIF(n, vec, 1, mother, J, period, lag, 0.05, nu, B, r.signif, mean, variance, ierr);
    r.all.setlength(J + 1, n + 1);
    r.allsig.setlength(J + 1, n + 1);
    for (std::int32_t j = 1; j <= J; ++j)
      for (std::int32_t t = 1; t <= n; ++t) {
        // The ratio to the significance level always uses the power, even when the real part is
        // what gets stored. The indexes swap here from time first to scale first.
        const double p = re[t][j] * re[t][j] + im[t][j] * im[t][j];
        r.all[j][t] = power ? p : re[t][j];
        r.allsig[j][t] = r.signif[j] > 0 ? p / r.signif[j] : 0;
      }
  }
  return r;
}

TarrayDD scalogramimage(const Tscalogram& s, double& low, double& high) {
  TarrayDD M(s.nscale + 1, s.n + 1);
  for (std::int32_t j = 1; j <= s.nscale; ++j)
    for (std::int32_t t = 1; t <= s.n; ++t) {
      const double v = s.all[j][t];
      M[j][t] = s.power ? std::log2(v > 0 ? v : 1e-20) : v;
    }
  // An infinite span puts the floor at minus infinity, so the real part is not clipped and the
  // call just finds its range.
  clampbelowmax(M, s.power ? 13 : std::numeric_limits<double>::infinity(), low, high);
  return M;
}

void clampbelowmax(TarrayDD& M, double span, double& low, double& high) {
  const std::ptrdiff_t rows = M.length() - 1, cols = M.cols() - 1;
  high = -std::numeric_limits<double>::infinity();
  for (std::ptrdiff_t i = 1; i <= rows; ++i)
    for (std::ptrdiff_t j = 1; j <= cols; ++j) high = std::max(high, M[i][j]);
  // The floor depends on the largest cell, hence two passes. A maximum of 10 with a span of 13
  // raises cells below -3. A matrix without cells leaves both limits at minus infinity.
  const double floor = high - span;
  low = high;
  for (std::ptrdiff_t i = 1; i <= rows; ++i)
    for (std::ptrdiff_t j = 1; j <= cols; ++j) {
      if (M[i][j] < floor) M[i][j] = floor;
      low = std::min(low, M[i][j]);
    }
}

}  // namespace vemra
