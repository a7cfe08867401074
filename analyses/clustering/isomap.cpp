#include "isomap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <numerics/eigen.h>
#include <numerics/numfailures.h>
#include <numerics/parallel.h>
#include <numerics/series.h>

#include "embedding.h"

namespace vemra {

namespace {

// No path: above every distance, also those of rows of values near 1e140.
constexpr double isomapnopath = std::numeric_limits<double>::infinity();

// One round of Floyd and Warshall: paths through row m. Row and column m
// keep their values in the round while G[m][m] is not negative, so the
// rows are then independent and run in parallel; a negative cycle through m
// (negative distances) takes the rows and columns in order.
void shortestthrough(TarrayDD& G, std::int32_t n, std::int32_t m) {
  if (G[m][m] < 0) {
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (G[i][m] != isomapnopath && G[m][j] != isomapnopath && G[i][m] + G[m][j] < G[i][j])
          G[i][j] = G[i][m] + G[m][j];
    return;
  }
  const double* gm = G[m].data();
  parallelfor(1, n, [&](std::int64_t row) {
    double* gi = G[row].data();
    const double gim = gi[m];
    if (gim == isomapnopath) return;
    for (std::int32_t j = 1; j <= n; ++j)
      if (gm[j] != isomapnopath && gim + gm[j] < gi[j]) gi[j] = gim + gm[j];
  });
}

}  // namespace

TarrayDD geodesicdistances(const TarrayDD& dist, std::int32_t n, std::int32_t k,
                           const std::function<void(int)>& progress) {
  TarrayDD G(n + 1, n + 1);
  G.fill(isomapnopath);
  for (std::int32_t i = 1; i <= n; ++i) G[i][i] = 0;
  foreachnearest(dist, n, k, [&](std::int32_t i, const std::vector<std::int32_t>& nearest) {
    for (std::int32_t j : nearest) G[i][j] = G[j][i] = dist[i][j];
  });
  int shown = -1;
  for (std::int32_t m = 1; m <= n; ++m) {
    shortestthrough(G, n, m);
    const int percent = static_cast<int>(100LL * m / n);
    if (progress && percent != shown) progress(shown = percent);
  }
  return G;
}

Tisomapresult isomap(const TarrayDD& dist, std::int32_t n, std::int32_t k, const std::function<void(int)>& progress) {
  TarrayDD B = geodesicdistances(dist, n, k, progress);
  Tisomapresult r;
  // Row 1 reaches every row when the graph is connected.
  for (std::int32_t j = 2; j <= n; ++j)
    if (B[1][j] == isomapnopath) {
      r.connected = false;
      return r;
    }
  const double unit = ordinaryunitscale(largestpresent(B, n, n));
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const double g = B[i][j] * unit;
      B[i][j] = -0.5 * (g * g);
    }
  doublecentre(B, n);
  TarrayDD V;
  if (!symeigensorted(B, n, r.d, V)) r.warnings << jacobifailuretext();
  // Eigenvalues and components that are 0 in exact arithmetic (rows on a
  // line leave the second axis without variance, the row at its centre has
  // no component) leave rounding residues. An axis without variance has no
  // direction: its components are 0, as its coordinates are.
  clearvalueresidues(r.d, n);
  clearvectorresidues(V, n, std::min(n, 2));
  r.ordvecs = TarrayDD(n + 1, 3);
  r.coordinates = TarrayDD(n + 1, 3);
  for (std::int32_t c = 1; c <= 2 && c <= n; ++c) {
    if (r.d[c] == 0.0) continue;
    const double root = std::sqrt(std::max(0.0, r.d[c])) / unit;
    for (std::int32_t row = 1; row <= n; ++row) {
      r.ordvecs[row][c] = V[row][c];
      r.coordinates[row][c] = V[row][c] * root;
    }
  }
  for (std::int32_t k = 1; k <= n; ++k) r.d[k] = r.d[k] / unit / unit;
  return r;
}

}  // namespace vemra
