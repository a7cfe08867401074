/*
 * Turns a table of counts into incidences, the number of quadrats holding each taxon, and derives
 * four richness estimates from them. quadratrichness builds a presence matrix once, passes its row
 * sums to quadratestimates, and takes the two analytic deviations from the same sums. The
 * replicates then resample the columns of that matrix and go through quadratestimates again, so
 * observed and resampled values share one formula.
 */
#include "quadrat.h"

#include <cmath>
#include <vector>

#include <numerics/descriptive.h>
#include <numerics/parallel.h>
#include <numerics/random.h>

namespace vemra {
namespace {

// Chao 2's variance in its three cases.
double chao2variance(const Tquadratestimates& e, double Q1, double Q2, double Minc, double A) {
  // Without taxa sobs and Minc are both 0, and 0/0 makes the result NaN, which the result text
  // shows as NA.
  if (Q1 == 0) {
    const double x = std::exp(-Minc / e.sobs);
    return e.sobs * x * (1 - x);
  }
  // Q1 is above 0 here, so at least one taxon exists and chao2 is a nonzero divisor.
  if (Q2 == 0)
    return A * Q1 * (Q1 - 1) / 2 + A * A * Q1 * (2 * Q1 - 1) * (2 * Q1 - 1) / 4 -
           A * A * Q1 * Q1 * Q1 * Q1 / (4 * e.chao2);
  const double q = Q2 + 1;
  return A * Q1 * (Q1 - 1) / (2 * q) + A * A * Q1 * (2 * Q1 - 1) * (2 * Q1 - 1) / (4 * q * q) +
         A * A * Q1 * Q1 * Q2 * (Q1 - 1) * (Q1 - 1) / (4 * q * q * q * q);
}

// Jackknife 1's variance A (sum_u u^2 g_u - Q1^2 / m), g_u the quadrats
// holding exactly u uniques.
double jack1variance(const std::vector<std::uint8_t>& present, const TarrayI& Y, std::int32_t n, std::int32_t m,
                     double Q1, double A) {
  double sumsq = 0;
  for (std::int32_t j = 0; j < m; ++j) {
    double u = 0;
    for (std::int32_t k = 1; k <= n; ++k)
      if (Y[k] == 1 && present[static_cast<std::size_t>(k - 1) * m + j]) u += 1;
    // Uniques gathered in one quadrat raise the variance: with m = 4, two in the same quadrat give
    // 0.75 * (4 - 1) = 2.25, two in different ones 0.75 * (2 - 1) = 0.75.
    sumsq += u * u;
  }
  return A * (sumsq - Q1 * Q1 / m);
}

}  // namespace

// Needs m of at least 2, since Jackknife 2 divides by m - 1. Incidences 1, 1, 2 over 4 quadrats
// give sobs 3, Chao 2 3 + 0.75 * 2 / 4 = 3.375 and Jackknife 1 3 + 2 * 3 / 4 = 4.5.
Tquadratestimates quadratestimates(const TarrayI& Y, std::int32_t n, std::int32_t m) {
  Tquadratestimates e;
  double Q1 = 0, Q2 = 0, B = 0;
  const double dm = m;
  for (std::int32_t k = 1; k <= n; ++k) {
    if (Y[k] <= 0) continue;
    e.sobs += 1;
    if (Y[k] == 1) Q1 += 1;
    if (Y[k] == 2) Q2 += 1;
    // The chance that m draws with replacement all miss the taxon; it is 0 for a taxon in every
    // quadrat.
    B += std::pow(1 - Y[k] / dm, dm);
  }
  const double A = (dm - 1) / dm;
  e.chao2 = e.sobs + A * Q1 * (Q1 - 1) / (2 * (Q2 + 1));
  e.jack1 = e.sobs + Q1 * (dm - 1) / dm;
  e.jack2 = e.sobs + Q1 * (2 * dm - 3) / dm - Q2 * (dm - 2) * (dm - 2) / (dm * (dm - 1));
  e.boot = e.sobs + B;
  return e;
}

Tquadratrichness quadratrichness(const TarrayDD& table, std::int32_t n, std::int32_t m, std::int32_t replicates,
                                 bool parallel) {
  std::vector<std::uint8_t> present(static_cast<std::size_t>(n) * m);
  TarrayI Y(n + 1);
  double Minc = 0, Q1 = 0, Q2 = 0;
  for (std::int32_t k = 1; k <= n; ++k) {
    for (std::int32_t j = 1; j <= m; ++j) {
      const double v = table[k][j];
      const bool p = v > 0 && v != missingvalue;
      present[static_cast<std::size_t>(k - 1) * m + (j - 1)] = p;
      Y[k] += p;
    }
    Minc += Y[k];
    Q1 += Y[k] == 1;
    Q2 += Y[k] == 2;
  }
  Tquadratrichness r;
  r.observed = quadratestimates(Y, n, m);
  const double A = (m - 1.0) / m;
  r.chao2sd = std::sqrt(chao2variance(r.observed, Q1, Q2, Minc, A));
  r.jack1sd = std::sqrt(jack1variance(present, Y, n, m, Q1, A));

  TarrayD u(static_cast<std::ptrdiff_t>(replicates) * m + 1);
  randomuniforms(replicates * m, u);
  std::vector<TarrayD> series(4, TarrayD(replicates + 1));
  parallelfor(
      1, replicates,
      [&](std::int64_t rep) {
        std::vector<std::int32_t> column(static_cast<std::size_t>(m));
        // Zero-based column: with m = 5 a draw of 0.37 gives int(1.85) = 1.
        for (std::int32_t p = 0; p < m; ++p) column[p] = static_cast<std::int32_t>(u[(rep - 1) * m + p + 1] * m);
        TarrayI y(n + 1);
        for (std::int32_t k = 1; k <= n; ++k) {
          const std::uint8_t* row = &present[static_cast<std::size_t>(k - 1) * m];
          // A quadrat drawn twice counts twice, so y[k] can still reach m.
          for (std::int32_t p = 0; p < m; ++p) y[k] += row[column[p]];
        }
        const Tquadratestimates e = quadratestimates(y, n, m);
        // Each replicate writes only its own index, so the parallel pieces need no lock.
        series[0][rep] = e.chao2;
        series[1][rep] = e.jack1;
        series[2][rep] = e.jack2;
        series[3][rep] = e.boot;
      },
      parallel);
  for (int s = 0; s < 4; ++s) {
    r.mean[s] = vecmean(series[s]);
    r.sd[s] = vecstdev(series[s]);
  }
  return r;
}

}  // namespace vemra
