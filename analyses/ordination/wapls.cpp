#include "wapls.h"

#include <cmath>

#include <numerics/linsolve.h>
#include <numerics/runtimerandom.h>

#include "calibration.h"

namespace vemra {

bool waplsfit(const TarrayDD& y, const TarrayD& x, const std::vector<std::int32_t>& rows, std::int32_t ntax,
              std::int32_t ncomp, Twaplsmodel& m) {
  const auto n = static_cast<std::int32_t>(rows.size());
  TarrayD R(n + 1), C(ntax + 1), xc(n + 1), r(n + 1);
  double T = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double* yi = &y[rows[i - 1]][0];
    for (std::int32_t k = 1; k <= ntax; ++k) {
      R[i] += yi[k];
      C[k] += yi[k];
    }
    T += R[i];
  }
  m.use.assign(ntax + 1, 0);
  for (std::int32_t k = 1; k <= ntax; ++k) m.use[k] = C[k] != 0;
  m.xbar = 0;
  for (std::int32_t i = 1; i <= n; ++i) m.xbar += R[i] * x[rows[i - 1]];
  m.xbar /= T;
  for (std::int32_t i = 1; i <= n; ++i) r[i] = xc[i] = x[rows[i - 1]] - m.xbar;

  TarrayDD allu(ncomp + 1, ntax + 1), allr(ncomp + 1, n + 1);
  TarrayD beta;
  for (std::int32_t c = 1; c <= ncomp; ++c) {
    double* u = &allu[c][0];
    for (std::int32_t i = 1; i <= n; ++i) {
      const double* yi = &y[rows[i - 1]][0];
      for (std::int32_t k = 1; k <= ntax; ++k) u[k] += yi[k] * r[i];
    }
    for (std::int32_t k = 1; k <= ntax; ++k) u[k] = m.use[k] ? u[k] / C[k] : 0.0;
    for (std::int32_t i = 1; i <= n; ++i) {
      const double* yi = &y[rows[i - 1]][0];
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
    gaussinvert(M, q, b, 1, err, true);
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
  for (std::int32_t i = 1; i <= n; ++i) m.fitted[i] = xc[i] - r[i] + m.xbar;
  m.uhat = TarrayD(ntax + 1);
  for (std::int32_t k = 1; k <= ntax; ++k) {
    double u = beta[1];
    for (std::int32_t c = 1; c <= ncomp; ++c) u += beta[c + 1] * allu[c][k];
    m.uhat[k] = u;
  }
  return true;
}

double waplsestimate(const Twaplsmodel& m, const double* y, std::int32_t ntax) {
  double num = 0, den = 0;
  for (std::int32_t k = 1; k <= ntax; ++k) {
    if (!m.use[k]) continue;
    num += y[k] * m.uhat[k];
    den += y[k];
  }
  return den == 0 ? calibrationundefined : num / den + m.xbar;
}

Twaplsresult waplsanalysis(const TarrayDD& y, const TarrayD& x, std::int32_t nmod, std::int32_t npal,
                           std::int32_t ntax, std::int32_t ncomp, const std::function<void(int)>& progress,
                           bool parallel) {
  Twaplsresult res;
  std::vector<std::int32_t> all(nmod);
  for (std::int32_t i = 1; i <= nmod; ++i) all[i - 1] = i;
  Twaplsmodel full;
  if (!waplsfit(y, x, all, ntax, ncomp, full)) return res;
  res.fitted = true;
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
    const double o = sum / n;
    s2 += (x[s] - o) * (x[s] - o);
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
      if (state[c] == Twaplscycle::usable) s1 += (pal[c][j] - mean) * (pal[c][j] - mean);
    boot.rmsep[j] = std::sqrt(s1 / boot.usable + s2);
  }
  return boot;
}

}  // namespace vemra
