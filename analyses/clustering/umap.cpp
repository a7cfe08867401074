#include "umap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <numerics/eigen.h>
#include <numerics/numfailures.h>
#include <numerics/levenberg.h>
#include <numerics/parallel.h>
#include <numerics/series.h>

#include "embedding.h"

namespace vemra {

namespace {

// 2 to the power of the sum of the memberships: the row's effective number
// of neighbours.
double umapk(const TarrayD& p, std::int32_t n) {
  double sum = 0;
  for (std::int32_t j = 1; j <= n; ++j) sum += p[j];
  return std::pow(2.0, sum);
}

// P := the fuzzy graph: each row's memberships at its own sigma, then
// (P + P^T) / 2.
void fuzzygraph(const TarrayDD& dist, std::int32_t n, std::int32_t neighbours, TarrayDD& P) {
  TarrayD rho(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    // The nearest distance, however large (a missing one is none).
    rho[i] = std::numeric_limits<double>::infinity();
    for (std::int32_t j = 1; j <= n; ++j)
      if (j != i && !ismissing(dist[i][j]) && dist[i][j] < rho[i]) rho[i] = dist[i][j];
  }
  P = TarrayDD(n + 1, n + 1);
  parallelfor(1, n, [&](std::int64_t row) {
    const auto i = static_cast<std::int32_t>(row);
    TarrayD p(n + 1);
    prob_high_dim(dist, n, i, rho[i], sigma_binary_search(dist, n, i, rho[i], neighbours), p);
    std::copy_n(p.data() + 1, n, P[i].data() + 1);
  });
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = i; j <= n; ++j) P[i][j] = P[j][i] = (P[i][j] + P[j][i]) / 2;
}

}  // namespace

void prob_high_dim(const TarrayDD& dist, std::int32_t n, std::int32_t row, double rho, double sigma, TarrayD& p) {
  for (std::int32_t j = 1; j <= n; ++j) p[j] = std::exp(-std::max(0.0, dist[row][j] - rho) / sigma);
}

double sigma_binary_search(const TarrayDD& dist, std::int32_t n, std::int32_t row, double rho, double target) {
  double lo = 0, hi = 1000, sigma = 0;
  TarrayD p(n + 1);
  for (int pass = 1; pass <= 20; ++pass) {
    sigma = (lo + hi) / 2;
    prob_high_dim(dist, n, row, rho, sigma, p);
    const double k = umapk(p, n);
    if (k < target)
      lo = sigma;
    else
      hi = sigma;
    if (std::fabs(target - k) <= 1e-5) break;
  }
  return sigma;
}

void find_ab(double& a, double& b, double min_dist) {
  constexpr std::int32_t m = 1000;
  TarrayD x(m + 1), y(m + 1);
  for (std::int32_t i = 1; i <= m; ++i) {
    x[i] = (i - 1) / 100.0;
    y[i] = x[i] < min_dist ? 1.0 : std::exp(min_dist - x[i]);
  }
  TarrayD par{1.0, 1.0};
  levmarstatus status;
  levmarfit(2, par, x, y, m, 99, false, levmardefaultcontrol, status, 0);
  a = par[0];
  b = par[1];
}

bool SpectralEmbedding(const TarrayDD& dist, std::int32_t n, TarrayDD& y, std::int32_t neighbours, bool kernel) {
  TarrayDD L(n + 1, n + 1);
  foreachnearest(dist, n, neighbours, [&L](std::int32_t i, const std::vector<std::int32_t>& nearest) {
    for (std::int32_t j : nearest) L[i][j] = L[j][i] = 1.0;
  });
  if (kernel) {
    double m = -HUGE_VAL;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j < i; ++j) m = std::max(m, dist[i][j]);
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (L[i][j] == 1.0) L[i][j] = std::exp(-dist[i][j] / (0.02 * m));
  }
  // L holds the adjacency A; it becomes the normalised Laplacian in place.
  TarrayD rootdeg(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    double deg = 0;
    for (std::int32_t j = 1; j <= n; ++j) deg += L[i][j];
    for (std::int32_t j = 1; j <= n; ++j) L[i][j] = j == i ? deg - L[i][i] : -L[i][j];
    rootdeg[i] = std::sqrt(deg);
  }
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) L[i][j] = L[i][j] / rootdeg[i] / rootdeg[j];
  TarrayD values;
  TarrayDD V;
  const bool converged = symeigensorted(L, n, values, V);
  // Components that are 0 in exact arithmetic (rows outside the rows an
  // eigenvector lives on) leave rounding residues.
  clearvectorresidues(V, n, n);
  for (std::int32_t c = 1; c <= 2; ++c)
    for (std::int32_t r = 1; r <= n; ++r) y[r][c] = n - c >= 1 ? V[r][n - c] : 0.0;
  return converged;
}

Tumapresult umap(TarrayDD& dist, std::int32_t n, const Tumapoptions& o, const std::function<void(int)>& progress) {
  // Squared in the distances' unit, or beyond 2^-64 .. 2^64 in their
  // power-of-two unit, so that distances near 1E-298 do not square to 0 nor
  // those near 1E160 to infinity (ordinaryunitscale: the search for sigma
  // keeps its bounds in the data's unit).
  const double unit = ordinaryunitscale(largestpresent(dist, n, n));
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const double d = dist[i][j] * unit;
      dist[i][j] = d * d;
    }
  Tumapresult r;
  TarrayDD P;
  if (o.method == Tumapmethod::umap) {
    fuzzygraph(dist, n, o.umapneighbours, P);
    find_ab(r.a, r.b, o.mindist);
  }
  r.yfinal = TarrayDD(n + 1, 3);
  if (!SpectralEmbedding(dist, n, r.yfinal, o.embedneighbours, o.kernel)) r.warnings << jacobifailuretext();
  if (o.method == Tumapmethod::umap) {
    TarrayDD grad(n + 1, 3);
    for (std::int32_t step = 1; step <= o.iterations; ++step) {
      CE_gradient(grad, P, r.yfinal, n, r.a, r.b);
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t d = 1; d <= 2; ++d) r.yfinal[i][d] -= 1.0 * grad[i][d];
      if (progress) progress(static_cast<int>(100LL * step / o.iterations));
    }
  }
  return r;
}

}  // namespace vemra
