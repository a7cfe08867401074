/*
 * Measures how well a sinusoid of each trial frequency fits an unevenly sampled series around each
 * time point. maketau and makefreq lay out the two grids from the sorted times, wwt walks them
 * with one wwzcell fit per cell, solved through matinv, and wwzimage turns the table into log rows
 * for display. wwzcoi works from the grid alone and takes the ntau and dtstep that maketau hands
 * back.
 */
#include "wwz.h"

#include <atomic>
#include <cmath>
#include <numbers>

#include <numerics/parallel.h>
#include <numerics/series.h>
#include <numerics/truncate.h>

#include "wavelet.h"

namespace vemra {

void maketau(const TarrayD& t, std::int32_t numdat, TarrayD& tau, std::int32_t& ntau, double& dtstep) {
  const double last = t[numdat];
  dtstep = (last - t[1]) / 400;
  std::vector<double> points{t[1]};
  for (std::int32_t i = 2; i <= 100000; ++i) {
    const double v = t[1] + (i - 1) * dtstep;
    // Rounding decides whether the last point survives: a span of 400 gives steps of 1 and 401
    // points, but a final sum a hair above last would leave 400.
    if (v > last) break;
    points.push_back(v);
  }
  ntau = static_cast<std::int32_t>(points.size());
  tau.setlength(ntau + 1);
  for (std::int32_t i = 1; i <= ntau; ++i) tau[i] = points[static_cast<std::size_t>(i - 1)];
}

void makefreq(const TarrayD& t, std::int32_t numdat, TarrayD& freq, std::int32_t& nfreq) {
  const double T = t[numdat] - t[1];
  const double step = (100 / T - 1 / T) / 1000;
  // The quotient is 1000 only up to rounding, so it is rounded before freq[1] is counted; cutting
  // 999.9999 down would lose the top frequency.
  nfreq = static_cast<std::int32_t>(std::nearbyint((100 / T - 1 / T) / step)) + 1;
  freq.setlength(nfreq + 1);
  freq[1] = 1 / T;
  for (std::int32_t i = 2; i <= nfreq; ++i) freq[i] = freq[1] + (i - 1) * step;
}

bool matinv(double dmat[3][3]) {
  double inv[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const auto addrow = [&](int to, int from, double factor) {
    for (int c = 0; c < 3; ++c) {
      dmat[to][c] += factor * dmat[from][c];
      inv[to][c] += factor * inv[from][c];
    }
  };
  for (int p = 0; p < 3; ++p) {
    if (dmat[p][p] == 0) {
      if (p == 2) return false;
      for (int r = p + 1; r < 3; ++r)
        if (dmat[r][p] != 0) addrow(p, r, 1);
      if (dmat[p][p] == 0) return false;
    }
    // Copied first, because the division at c = p overwrites dmat[p][p] while later entries still
    // need the old value.
    const double pivot = dmat[p][p];
    for (int c = 0; c < 3; ++c) {
      dmat[p][c] /= pivot;
      inv[p][c] /= pivot;
    }
    for (int r = 0; r < 3; ++r)
      if (r != p && dmat[r][p] != 0) addrow(r, p, -dmat[r][p]);
  }
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) dmat[r][c] = inv[r][c];
  return true;
}

double wwzcell(const TarrayD& t, const TarrayD& x, std::int32_t numdat, double tau, double omega, double dcon,
               std::int32_t& start) {
  double dmat[3][3] = {};
  double v[3] = {};
  double S = 0, W2 = 0, V = 0;
  for (std::int32_t i = start; i <= numdat; ++i) {
    const double z = omega * (t[i] - tau);
    const double w = std::exp(-dcon * z * z);
    // With dcon = 1/72 this holds while |z| is under about 38.6, so a higher frequency uses a
    // narrower stretch of the data.
    if (w > 1e-9) {
      const double c = std::cos(z), s = std::sin(z), xi = x[i];
      S += w;
      W2 += w * w;
      dmat[0][1] += w * c;
      dmat[0][2] += w * s;
      dmat[1][1] += w * c * c;
      dmat[1][2] += w * c * s;
      dmat[2][2] += w * s * s;
      v[0] += w * xi;
      V += w * xi * xi;
      v[1] += w * c * xi;
      v[2] += w * s * xi;
    } else if (z > 0) {
      break;  // every later point lies further right
    } else {
      // A larger omega pushes this point further left, so it can stay skipped; that holds only
      // while tau is fixed and the frequencies ascend.
      start = i + 1;
    }
  }
  const double neff = W2 > 0 ? S * S / W2 : 0;
  // Five points of equal weight give neff = 5, one dominant point about 1. The fit has three
  // coefficients, and the factor neff - 3 below must stay positive.
  if (neff <= 3) return 0;
  for (int j = 0; j < 3; ++j) {
    v[j] /= S;
    dmat[j][1] /= S;
    dmat[j][2] /= S;
  }
  V /= S;
  dmat[0][0] = 1;
  const double mean = v[0];
  V -= mean * mean;
  if (V <= 0) V = 1e-12;
  dmat[1][0] = dmat[0][1];
  dmat[2][0] = dmat[0][2];
  dmat[2][1] = dmat[1][2];
  if (!matinv(dmat)) return 0;
  double a[3];
  for (int r = 0; r < 3; ++r) a[r] = dmat[r][0] * v[0] + dmat[r][1] * v[1] + dmat[r][2] * v[2];
  const double P = (a[0] * v[0] + a[1] * v[1] + a[2] * v[2]) - mean * mean;
  if (V == P) return 0;
  const double Z = (neff - 3) * P / (2 * (V - P));
  return Z < 1e-9 ? 0 : Z;
}

TarrayDD wwt(const TarrayD& t, const TarrayD& x, std::int32_t numdat, const TarrayD& tau, std::int32_t ntau,
             const TarrayD& freq, std::int32_t nfreq, double dcon, const std::function<void(int)>& progress,
             bool parallel) {
  TarrayDD all(ntau + 1, nfreq + 1);
  const TarrayD unitx = scaledpresent(x, numdat, unitscale(x, numdat));
  std::atomic<std::int32_t> done{0};
  parallelfor(
      1, ntau,
      [&](std::int64_t k) {
        // The skipped points belong to one tau, so each time point begins again at 1. Each k
        // writes only its own row of all, which needs no lock.
        std::int32_t start = 1;
        for (std::int32_t l = 1; l <= nfreq; ++l)
          all[k][l] = wwzcell(t, unitx, numdat, tau[k], 2 * std::numbers::pi * freq[l], dcon, start);
        const std::int32_t finished = ++done;
        if (progress && finished % 10 == 0 && ntau > 1)
          progress(static_cast<int>(truncate((finished - 1) * 100.0 / (ntau - 1))));
      },
      parallel);
  return all;
}

TarrayD wwzcoi(std::int32_t ntau, double dtstep, double dcon) {
  const double omega0 = 1 / std::sqrt(2 * dcon);
  const double F = 4 * std::numbers::pi / (omega0 + std::sqrt(omega0 * omega0 + 2)) / std::sqrt(2.0);
  TarrayD coi(ntau + 1);
  for (std::int32_t i = 1; i <= (ntau + 1) / 2; ++i) {
    coi[i] = F * dtstep * (i - 1);
    coi[ntau - i + 1] = coi[i];
  }
  // The distance is 0 at both ends, and its reciprocal below would be infinite.
  coi[1] = 0.00001;
  coi[ntau] = 0.00001;
  for (std::int32_t i = 1; i <= ntau; ++i) coi[i] = 1 / coi[i];
  return coi;
}

TarrayDD wwzimage(const TarrayDD& all, std::int32_t ntau, std::int32_t nfreq, double& low, double& high) {
  TarrayDD M(nfreq + 1, ntau + 1);
  for (std::int32_t r = 1; r <= nfreq; ++r)
    for (std::int32_t k = 1; k <= ntau; ++k) {
      const double z = all[k][nfreq - r + 1];
      M[r][k] = std::log2(z > 0 ? z : 1e-20);
    }
  clampbelowmax(M, 13, low, high);
  return M;
}

}  // namespace vemra
