#include "wapls.h"

#include <algorithm>
#include <cmath>

#include <numerics/linsolve.h>
#include <numerics/roundingzero.h>
#include <numerics/runtimerandom.h>
#include <numerics/series.h>

#include "calibration.h"

namespace vemra {

namespace {

// The power of two that brings a largest magnitude to [0.5, 1), as an
// exponent (0 for 0 or a value that is not finite): values scaled by it
// (exactly) neither overflow nor underflow when squared.
int scaleexponent(double largest) { return largest > 0 && std::isfinite(largest) ? std::ilogb(largest) + 1 : 0; }

}  // namespace

bool waplsfit(const TarrayDD& y, const TarrayD& x, const std::vector<std::int32_t>& rows, std::int32_t ntax,
              std::int32_t ncomp, Twaplsmodel& m) {
  const auto n = static_cast<std::int32_t>(rows.size());
  // The abundances of the rows used, times the power of two that brings the
  // largest into [0.5, 1) (exact): the fit depends only on their
  // proportions, and the weighted squares of the regression below do not
  // underflow for abundances near 1e-300.
  TarrayDD ys(n + 1, ntax + 1);
  double largesty = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t k = 1; k <= ntax; ++k) largesty = std::max(largesty, std::fabs(y[rows[i - 1]][k]));
  const double yunit = unitscalefor(largesty);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t k = 1; k <= ntax; ++k) ys[i][k] = y[rows[i - 1]][k] * yunit;
  TarrayD R(n + 1), C(ntax + 1), xc(n + 1), r(n + 1);
  double T = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double* yi = &ys[i][0];
    for (std::int32_t k = 1; k <= ntax; ++k) {
      R[i] += yi[k];
      C[k] += yi[k];
    }
    T += R[i];
  }
  m.use.assign(ntax + 1, 0);
  for (std::int32_t k = 1; k <= ntax; ++k) m.use[k] = C[k] != 0;
  // The weights R_i / T, not the products R_i x_i, so that the mean of
  // values near 1e-300 does not underflow.
  m.xbar = 0;
  for (std::int32_t i = 1; i <= n; ++i) m.xbar += R[i] / T * x[rows[i - 1]];
  // The centred x scaled by a power of two (exact) that brings its largest
  // magnitude to [0.5, 1): the weighted squares of the regression neither
  // overflow for values near 1e140 nor underflow for values near 1e-300.
  // Values equal within rounding (0.3 beside 0.1 + 0.2) have no spread: they
  // centre to 0, as equal values do, and leave the regression singular.
  Troundingspread spread;
  for (std::int32_t i = 1; i <= n; ++i) spread.add(x[rows[i - 1]]);
  const bool flat = spread.none();
  double largest = 0;
  for (std::int32_t i = 1; i <= n && !flat; ++i) largest = std::max(largest, std::fabs(x[rows[i - 1]] - m.xbar));
  const int exponent = scaleexponent(largest);
  for (std::int32_t i = 1; i <= n; ++i) r[i] = xc[i] = flat ? 0.0 : std::ldexp(x[rows[i - 1]] - m.xbar, -exponent);

  TarrayDD allu(ncomp + 1, ntax + 1), allr(ncomp + 1, n + 1);
  TarrayD beta;
  for (std::int32_t c = 1; c <= ncomp; ++c) {
    double* u = &allu[c][0];
    for (std::int32_t i = 1; i <= n; ++i) {
      const double* yi = &ys[i][0];
      for (std::int32_t k = 1; k <= ntax; ++k) u[k] += yi[k] * r[i];
    }
    for (std::int32_t k = 1; k <= ntax; ++k) u[k] = m.use[k] ? u[k] / C[k] : 0.0;
    for (std::int32_t i = 1; i <= n; ++i) {
      const double* yi = &ys[i][0];
      double s = 0;
      for (std::int32_t k = 1; k <= ntax; ++k) s += yi[k] * u[k];
      r[i] = s / R[i];
    }
    // Each earlier component's share comes off the sample scores and, with
    // the same factor, off the species scores, so that the sample scores
    // stay the weighted averages of the species scores and the optima built
    // from them reproduce the fitted values.
    for (std::int32_t e = 1; e < c; ++e) {
      double f = 0;
      for (std::int32_t i = 1; i <= n; ++i) f += R[i] * r[i] * allr[e][i];
      f /= T;
      for (std::int32_t i = 1; i <= n; ++i) r[i] -= f * allr[e][i];
      for (std::int32_t k = 1; k <= ntax; ++k) u[k] -= f * allu[e][k];
    }
    for (std::int32_t i = 1; i <= n; ++i) allr[c][i] = r[i];

    // Weighted least squares of the centred x on 1 and the components so far.
    const std::int32_t q = c + 1;
    const auto z = [&allr](std::int32_t i, std::int32_t a) { return a == 1 ? 1.0 : allr[a - 1][i]; };
    TarrayDD M(q + 1, q + 1), b(q + 1, 2);
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t a = 1; a <= q; ++a) {
        const double wa = R[i] * z(i, a);
        for (std::int32_t bb = 1; bb <= q; ++bb) M[a][bb] += wa * z(i, bb);
        b[a][1] += wa * xc[i];
      }
    for (std::int32_t a = 1; a <= q; ++a) {
      for (std::int32_t bb = 1; bb <= q; ++bb) M[a][bb] /= T;
      b[a][1] /= T;
    }
    std::int32_t err = 0;
    gaussinvert(M, q, b, 1, err);
    if (err) return false;
    beta = TarrayD(q + 1);
    for (std::int32_t a = 1; a <= q; ++a) beta[a] = b[a][1];
    for (std::int32_t i = 1; i <= n; ++i) {
      double fit = beta[1];
      for (std::int32_t e = 1; e <= c; ++e) fit += beta[e + 1] * allr[e][i];
      r[i] = xc[i] - fit;
    }
  }
  m.fitted = TarrayD(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) m.fitted[i] = std::ldexp(xc[i] - r[i], exponent) + m.xbar;
  m.uhat = TarrayD(ntax + 1);
  for (std::int32_t k = 1; k <= ntax; ++k) {
    double u = beta[1];
    for (std::int32_t c = 1; c <= ncomp; ++c) u += beta[c + 1] * allu[c][k];
    m.uhat[k] = std::ldexp(u, exponent);
  }
  return true;
}

double waplsestimate(const Twaplsmodel& m, const double* y, std::int32_t ntax) {
  double den = 0;
  for (std::int32_t k = 1; k <= ntax; ++k)
    if (m.use[k]) den += y[k];
  if (den == 0) return calibrationundefined;
  // Weighted by y_k / sum y: abundances near 1e-300 times coefficients of
  // the same size would underflow.
  double estimate = 0;
  for (std::int32_t k = 1; k <= ntax; ++k)
    if (m.use[k]) estimate += y[k] / den * m.uhat[k];
  return estimate + m.xbar;
}

Twaplsresult waplsanalysis(const TarrayDD& y, const TarrayD& x, std::int32_t nmod, std::int32_t npal,
                           std::int32_t ntax, std::int32_t ncomp, const std::function<void(int)>& progress,
                           bool parallel) {
  Twaplsresult res;
  std::vector<std::int32_t> all(nmod);
  for (std::int32_t i = 1; i <= nmod; ++i) all[i - 1] = i;
  Twaplsmodel full;
  if (!waplsfit(y, x, all, ntax, ncomp, full)) {
    res.refusal = QStringLiteral("WA-PLS failed: singular matrix - reduce the number of components");
    return res;
  }
  res.xhat = full.fitted;
  res.uhat = TarrayD(ntax + 1);
  for (std::int32_t k = 1; k <= ntax; ++k) res.uhat[k] = full.uhat[k] + full.xbar;
  res.xpal = TarrayD(npal + 1);
  for (std::int32_t j = 1; j <= npal; ++j) res.xpal[j] = waplsestimate(full, &y[nmod + j][0], ntax);
  res.rmse = calibrationrms(x, res.xhat, nmod);

  res.crossval = calibrationleaveoneout(
      nmod,
      [&](const std::vector<std::int32_t>& rows, std::int32_t k) {
        Twaplsmodel m;
        return waplsfit(y, x, rows, ntax, ncomp, m) ? waplsestimate(m, &y[k][0], ntax) : calibrationundefined;
      },
      progress, parallel);
  res.rmsep = calibrationrms(x, res.crossval, nmod);
  return res;
}

namespace {

enum class Twaplscycle : char { usable, unusable, singular };

}  // namespace

Twaplsbootstrap waplsbootstrap(const TarrayDD& y, const TarrayD& x, std::int32_t nmod, std::int32_t npal,
                               std::int32_t ntax, std::int32_t ncomp, std::int32_t cycles,
                               const std::function<void(int)>& progress, bool parallel) {
  // Every resample first, in the generator's order.
  std::vector<std::int32_t> draws(static_cast<std::size_t>(cycles) * nmod);
  for (auto& d : draws) d = runtimerandom(nmod) + 1;

  std::vector<Twaplscycle> state(cycles + 1, Twaplscycle::unusable);
  TarrayDD pal(cycles + 1, npal + 1), oob(cycles + 1, nmod + 1);
  calibrationruns(
      cycles,
      [&](std::int32_t c) {
        const std::vector<std::int32_t> rows(draws.begin() + static_cast<std::ptrdiff_t>(c - 1) * nmod,
                                             draws.begin() + static_cast<std::ptrdiff_t>(c) * nmod);
        std::vector<char> inbag(nmod + 1, 0);
        for (const std::int32_t s : rows) inbag[s] = 1;
        for (std::int32_t k = 1; k <= ntax; ++k) {
          double total = 0;
          for (const std::int32_t s : rows) total += y[s][k];
          if (total == 0) return;
        }
        Twaplsmodel m;
        if (!waplsfit(y, x, rows, ntax, ncomp, m)) {
          state[c] = Twaplscycle::singular;
          return;
        }
        state[c] = Twaplscycle::usable;
        for (std::int32_t j = 1; j <= npal; ++j) pal[c][j] = waplsestimate(m, &y[nmod + j][0], ntax);
        for (std::int32_t s = 1; s <= nmod; ++s)
          oob[c][s] = inbag[s] ? calibrationundefined : waplsestimate(m, &y[s][0], ntax);
      },
      progress, parallel);

  Twaplsbootstrap boot;
  boot.rmsep = TarrayD(npal + 1);
  boot.rmsep.fill(calibrationundefined);
  for (std::int32_t c = 1; c <= cycles; ++c) {
    if (state[c] == Twaplscycle::singular) {
      boot.singular = true;
      return boot;
    }
    boot.usable += state[c] == Twaplscycle::usable;
  }
  if (boot.usable == 0) return boot;
  // s2: the out-of-bag error of the modern rows that were ever out of bag.
  // The errors are summed in the units of x scaled by a power of two, so
  // that their squares keep values near 1e140 or 1e-300.
  double largest = 0;
  for (std::int32_t s = 1; s <= nmod; ++s) largest = std::max(largest, std::fabs(x[s]));
  const int exponent = scaleexponent(largest);
  const auto scaled = [exponent](double v) { return std::ldexp(v, -exponent); };
  double s2 = 0;
  std::int32_t ever = 0;
  for (std::int32_t s = 1; s <= nmod; ++s) {
    double sum = 0;
    std::int32_t n = 0;
    for (std::int32_t c = 1; c <= cycles; ++c)
      if (state[c] == Twaplscycle::usable && !ismissing(oob[c][s])) {
        sum += oob[c][s];
        ++n;
      }
    if (n == 0) continue;
    const double e = scaled(x[s] - sum / n);
    s2 += e * e;
    ++ever;
  }
  if (ever == 0) return boot;
  s2 /= ever;
  for (std::int32_t j = 1; j <= npal; ++j) {
    double sum = 0;
    bool defined = true;
    for (std::int32_t c = 1; c <= cycles; ++c)
      if (state[c] == Twaplscycle::usable) {
        defined = defined && !ismissing(pal[c][j]);
        sum += pal[c][j];
      }
    if (!defined) continue;
    const double mean = sum / boot.usable;
    double s1 = 0;
    for (std::int32_t c = 1; c <= cycles; ++c)
      if (state[c] == Twaplscycle::usable) {
        const double e = scaled(pal[c][j] - mean);
        s1 += e * e;
      }
    boot.rmsep[j] = std::ldexp(std::sqrt(s1 / boot.usable + s2), exponent);
  }
  return boot;
}

}  // namespace vemra
