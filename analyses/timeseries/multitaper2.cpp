#include "multitaper2.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include <numerics/multitaper.h>
#include <numerics/numfailures.h>
#include <numerics/parallel.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

namespace {

// Chi-square quantiles for 2K degrees of freedom divided by 2K (50, 90, 95,
// 99 %) and F(2, 2K - 2) quantiles (50, 90, 95, 99, 99.5, 99.9 %), as the
// window's tables print them, for K = 3 and K = 5.
constexpr std::array<double, 4> mtchisquare3{0.891, 1.774, 2.099, 2.802};
constexpr std::array<double, 4> mtchisquare5{0.934, 1.599, 1.831, 2.321};
constexpr std::array<double, 6> mtfisher3{0.828, 4.32, 6.94, 18, 26.28, 61.25};
constexpr std::array<double, 6> mtfisher5{0.757, 3.11, 4.46, 8.65, 11.04, 18.49};

// The real and imaginary eigencoefficients of each taper at frequencies
// 0..nf - 1, packed by taper (frequency i, taper k at i + k nf).
void mteigencoefficients(const std::vector<double>& y, const TarrayD& tapers, std::int32_t nwin, std::int32_t L,
                         TarrayD& re, TarrayD& im) {
  const std::int32_t n = static_cast<std::int32_t>(y.size());
  const std::int32_t nf = L / 2;
  parallelfor(0, nwin - 1, [&](std::int64_t k) {
    TarrayD tapered(n), amp(L + 1);
    const std::ptrdiff_t base = k * n;
    for (std::int32_t i = 0; i < n; ++i) tapered[i] = y[i] * tapers[base + i];
    mtpaddedfft(tapered, n, L, amp);
    const std::ptrdiff_t kf = k * nf;
    re[kf] = amp[0];
    im[kf] = 0.0;
    for (std::int32_t i = 1; i < nf; ++i) {
      re[kf + i] = amp[2 * i];
      im[kf + i] = amp[2 * i + 1];
    }
  });
}

// The misfit of an AR(1) background with coefficient rho and level white to
// the running median: sum over i of (ln max(|median_i|, 1e-12) - ln max(|B_i|,
// 1e-12))^2 with B_i = white (1 - rho^2) / (1 - 2 rho cos_i + rho^2), given
// logmedian_i and cos_i = cos(f_i / fny 3.1415926), over every stride-th i;
// the median and white in the unit of mtbackground.
// The terms are not negative, so once the sum passes bound the rho cannot be
// the best: the partial sum, above bound, is returned then.
double mtbackgroundmisfit(const std::vector<double>& logmedian, const std::vector<double>& cosines, double white,
                          double rho, double bound, std::size_t stride = 1) {
  double sum = 0.0;
  for (std::size_t i = 0; i < cosines.size() && sum <= bound; i += stride) {
    const double b = white * (1 - rho * rho) / (1 - 2 * rho * cosines[i] + rho * rho);
    const double d = logmedian[i] - std::log(std::max(std::fabs(b), 1e-12));
    sum += d * d;
  }
  return sum;
}

// The misfit of each rho of the grid, exact for every rho that can have the
// least; the others get a number above the least. The rho with the least
// misfit over every 256th frequency is summed in full first; its misfit
// bounds the sums of all others, so most of those stop after their first
// frequencies. Each block of rho runs on its own, with the same numbers on
// one core as on many.
std::vector<double> mtbackgroundmisfits(const std::vector<double>& logmedian, const std::vector<double>& cosines,
                                        double white, const std::vector<double>& grid) {
  constexpr std::int64_t block = 25;
  const std::int64_t count = static_cast<std::int64_t>(grid.size());
  std::vector<double> misfit(grid.size());
  parallelfor(0, (count - 1) / block, [&](std::int64_t c) {
    for (std::int64_t r = c * block; r < std::min(count, (c + 1) * block); ++r)
      misfit[r] = mtbackgroundmisfit(logmedian, cosines, white, grid[r], HUGE_VAL, 256);
  });
  const auto guess = std::min_element(misfit.begin(), misfit.end()) - misfit.begin();
  const double bound = mtbackgroundmisfit(logmedian, cosines, white, grid[guess], HUGE_VAL);
  parallelfor(0, (count - 1) / block, [&](std::int64_t c) {
    double least = bound;
    for (std::int64_t r = c * block; r < std::min(count, (c + 1) * block); ++r) {
      misfit[r] = mtbackgroundmisfit(logmedian, cosines, white, grid[r], least);
      least = std::min(least, misfit[r]);
    }
  });
  return misfit;
}

// The robust background: the running median, its mean as the white level,
// the AR(1) coefficient with the least misfit and the background itself.
// The misfit is taken with the spectrum times unit^2, unit the power of two
// that brings the centred series near 1, so that its floor of 1e-12 is
// relative to the series' own power, the same in any unit.
void mtbackground(Tmtspectrum& s, double fsmooth, double fny, double unit) {
  const std::int32_t m = static_cast<std::int32_t>(std::trunc(fsmooth / s.df));
  mtrunningmedian(s.specraw, s.nf, m / 2, s.specmed);
  double sum = 0.0;
  for (std::int32_t j = 1; j <= s.nf; ++j) sum += s.specmed[j];
  s.white = sum / s.nf;
  std::vector<double> grid;
  for (double rho = 0.0; rho <= 0.999; rho += 0.001) grid.push_back(rho);
  std::vector<double> logmedian(s.nf), cosines(s.nf);
  for (std::int32_t i = 1; i <= s.nf; ++i) {
    logmedian[i - 1] = std::log(std::max(std::fabs(s.specmed[i]) * unit * unit, 1e-12));
    const double f = (i - 1) * s.df;
    cosines[i - 1] = std::cos(f / fny * 3.1415926);
  }
  const std::vector<double> misfit = mtbackgroundmisfits(logmedian, cosines, s.white * unit * unit, grid);
  std::size_t best = 0;
  for (std::size_t r = 1; r < grid.size(); ++r)
    if (misfit[r] < misfit[best]) best = r;
  s.rho = grid[best];
  const double rho = s.rho;
  for (std::int32_t j = 1; j <= s.nf; ++j) {
    const double f = (j - 1) * s.df;
    s.specback[j] = s.white * (1 - rho * rho) / (1 - 2 * rho * std::cos(std::numbers::pi * f / fny) + rho * rho);
  }
}

// Bridges each significant line band of the raw spectrum in the reshaped and
// harmonic spectra, and spreads its power over the harmonic band.
void mtreshape(Tmtspectrum& s, double fthreshold, double o) {
  const TarrayD& raw = s.specraw;
  const std::int32_t nf = s.nf, nbnd = s.nbnd;
  std::vector<char> done(nf + 2, 0);
  for (std::int32_t j = std::max(nbnd, 1); j <= nf; ++j) {
    if (done[j] || !(s.ftest[j] > fthreshold && raw[j] > o * s.specback[j])) continue;
    const std::int32_t lo = std::max(j - nbnd / 2, nbnd + 1), hi = std::min(j + nbnd / 2, nf - 1);
    const std::int32_t lo2 = std::max(j - s.len / 2 - 1, nbnd), hi2 = std::min(j + s.len / 2 + 1, nf);
    double power = 0.0;
    for (std::int32_t i = lo; i <= hi; ++i) {
      s.specresh[i] = s.harmonic[i] = (raw[lo - 1] + raw[hi + 1]) / 2;
      done[i] = 1;
      power += raw[i];
    }
    for (std::int32_t i = lo2; i <= hi2; ++i) s.harmonic[i] = power / (hi2 - lo2 + 1);
  }
}

}  // namespace

double mtbandwidth(std::int32_t nwin) { return nwin == 3 ? 2.0 : 3.0; }

std::int32_t mtlength(std::int32_t n) {
  std::int32_t e = 0;
  for (std::int32_t r = n - 1; r > 0; r /= 2) ++e;
  return std::max(std::int32_t{1} << std::max(e, 1), 1024);
}

void mtrunningmedian(const TarrayD& s, std::int32_t nf, std::int32_t h, TarrayD& median) {
  // The positions 1..nf in ascending order of their values, equal values by
  // position; not-a-number sorts above every number (a spectrum without
  // meaning, from a series too short for its tapers). The order is total,
  // so which of equal values is taken cannot show.
  const auto before = [&s](std::int32_t a, std::int32_t b) {
    const bool anan = std::isnan(s[a]), bnan = std::isnan(s[b]);
    if (anan != bnan) return bnan;
    if (!anan && s[a] != s[b]) return s[a] < s[b];
    return a < b;
  };
  std::vector<std::int32_t> order(nf), rank(nf + 1);
  std::iota(order.begin(), order.end(), 1);
  std::sort(order.begin(), order.end(), before);
  for (std::int32_t r = 0; r < nf; ++r) rank[order[r]] = r + 1;
  // inwindow counts the window's values by rank (a Fenwick tree): the
  // median is the value of the smallest rank with (c + 1) div 2 at or below.
  std::vector<std::int32_t> inwindow(nf + 1, 0);
  const auto count = [&](std::int32_t at, std::int32_t change) {
    for (std::int32_t i = rank[at]; i <= nf; i += i & -i) inwindow[i] += change;
  };
  std::int32_t top = 1;
  while (top * 2 <= nf) top *= 2;
  const auto kth = [&](std::int32_t k) {
    std::int32_t at = 0;
    for (std::int32_t step = top; step > 0; step /= 2)
      if (at + step <= nf && inwindow[at + step] < k) {
        at += step;
        k -= inwindow[at];
      }
    return at + 1;
  };
  std::int32_t first = 1, last = 0;  // the window now held
  for (std::int32_t j = 1; j <= nf; ++j) {
    const std::int32_t a = std::max(1, j - h), b = std::min(nf, j + h);
    while (last < b) count(++last, 1);
    while (first < a) count(first++, -1);
    median[j] = s[order[kth((last - first + 2) / 2) - 1]];
  }
}

Tmtspectrum mtspectrum(const std::vector<double>& x, const Tmtoptions& options) {
  const std::int32_t n = static_cast<std::int32_t>(x.size());
  const std::int32_t nwin = options.nwin;
  const double nw = mtbandwidth(nwin), dt = options.dt;
  Tmtspectrum s;
  s.L = mtlength(n);
  s.nf = s.L / 2;
  s.df = 1.0 / (s.L * dt);
  const double rayleigh = 1.0 / (n * dt), fny = 0.5 / dt;
  s.nbnd = static_cast<std::int32_t>(std::trunc(2 * nw * rayleigh / s.df));
  s.len = static_cast<std::int32_t>(std::trunc(rayleigh / s.df));
  for (TarrayD* v : {&s.specraw, &s.specresh, &s.harmonic, &s.specback, &s.specmed, &s.ftest}) v->setlength(s.nf + 1);

  const auto& chi = nwin == 3 ? mtchisquare3 : mtchisquare5;
  const auto& fisher = nwin == 3 ? mtfisher3 : mtfisher5;
  std::copy(chi.begin(), chi.end(), s.conf.begin() + 1);
  const double fthreshold = fisher[options.iper - 1];
  const double o = s.conf[std::min(options.iper, 4)];

  // Values equal within rounding (0.3 beside 0.1 + 0.2) have no spread:
  // their deviations, rounding of the mean, are the 0 of equal values.
  Troundingspread spread;
  double mean = 0.0;
  for (const double v : x) {
    spread.add(v);
    mean += v;
  }
  mean /= n;
  double largest = 0.0;
  if (!spread.none()) {
    std::vector<double> y(x.size());
    for (std::int32_t i = 0; i < n; ++i) {
      y[i] = x[i] - mean;
      largest = std::fmax(largest, std::fabs(y[i]));
    }
    TarrayD lambda(nwin + 1), tapers(static_cast<std::ptrdiff_t>(n) * nwin), tapsum(nwin);
    dpsstapers(n, nwin, lambda, nw, tapers, tapsum);
    const std::ptrdiff_t packed = static_cast<std::ptrdiff_t>(nwin) * s.nf;
    TarrayD re(packed), im(packed);
    mteigencoefficients(y, tapers, nwin, s.L, re, im);
    TarrayD power(packed), spectrum(s.nf), fvalue(s.nf);
    for (std::ptrdiff_t i = 0; i < packed; ++i) power[i] = re[i] * re[i] + im[i] * im[i];
    if (options.adaptive) {
      double avar = 0.0;
      for (std::int32_t i = 0; i < std::min(n, s.nf); ++i) avar += y[i] * y[i];
      TarrayD dcf(packed), degf(s.nf);
      mtadaptive(power, dcf, lambda, nwin, s.nf, spectrum, degf, avar);
    } else {
      if (!mthires(power, lambda, nwin, s.nf, spectrum)) s.warnings << hiresfailuretext();
      for (std::int32_t j = 0; j < s.nf; ++j) spectrum[j] *= spectrum[j];
    }
    mtftest(re, im, s.nf, nwin, fvalue, tapsum);
    for (std::int32_t j = 1; j <= s.nf; ++j) {
      s.specraw[j] = s.specresh[j] = s.harmonic[j] = spectrum[j - 1];
      s.ftest[j] = fvalue[j - 1];
    }
  }
  mtbackground(s, std::max(fny / 5, 2 * nw * rayleigh), fny, unitscalefor(largest));
  mtreshape(s, fthreshold, o);
  return s;
}

}  // namespace vemra
