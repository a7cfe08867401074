#include "correspond.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/eigen.h>
#include <numerics/series.h>
#include <numerics/sorting.h>
#include <numerics/svd.h>

#include "shares.h"

namespace vemra {

QString correspondrefusal(const TarrayDD& x, std::int32_t M, std::int32_t N) {
  if (M < 3 || N < 3) return QStringLiteral("At least 3 rows and 3 columns required");
  if (QString refusal = negativecountsrefusal(x, M, N); !refusal.isEmpty()) return refusal;
  double total = 0;
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) total += x[i][j];
  if (total == 0) return QStringLiteral("Matrix is all zero");
  for (std::int32_t i = 1; i <= M; ++i) {
    double s = 0;
    for (std::int32_t j = 1; j <= N; ++j) s += x[i][j];
    if (s == 0) return QStringLiteral("Matrix contains all-zero rows");
  }
  for (std::int32_t j = 1; j <= N; ++j) {
    double s = 0;
    for (std::int32_t i = 1; i <= M; ++i) s += x[i][j];
    if (s == 0) return QStringLiteral("Matrix contains all-zero columns");
  }
  return {};
}

namespace {

// Principal coordinates d_k W_ik / sqrt(mass_i) of n points from their
// singular vectors W (n x it).
TarrayDD caprincipal(const TarrayDD& W, const TarrayD& mass, const TarrayD& d, std::int32_t n, std::int32_t it) {
  TarrayDD P(n + 1, it + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t k = 1; k <= it; ++k) P[i][k] = d[k] * W[i][k] / std::sqrt(mass[i]);
  return P;
}

double casquaredcosine(const TarrayDD& P, std::int32_t i, std::int32_t k, std::int32_t it) {
  double s = 0;
  for (std::int32_t l = 1; l < it; ++l) s += P[i][l] * P[i][l];
  return s > 0 ? P[i][k] * P[i][k] / s : 0.0;
}

// mass (coordinate / d)^2, the share of an axis' inertia due to one point.
double caabsolute(double mass, double coordinate, double d) {
  if (d <= 0) return 0.0;
  const double standard = coordinate / d;
  return mass * standard * standard;
}

double cascale(double d, Tcascaling s, bool rows) {
  switch (s) {
    case Tcascaling::rowprincipal: return rows ? 1.0 : d;
    case Tcascaling::columnprincipal: return rows ? d : 1.0;
    case Tcascaling::symmetric: return std::sqrt(d);
  }
  return 1.0;
}

}  // namespace

Tcorrespondresult correspondence(const TarrayDD& x, std::int32_t M, std::int32_t N) {
  Tcorrespondresult r;
  r.refusal = correspondrefusal(x, M, N);
  if (!r.refusal.isEmpty()) return r;
  double T = 0;
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) T += x[i][j];
  TarrayD rm(M + 1), cm(N + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) {
      rm[i] += x[i][j] / T;
      cm[j] += x[i][j] / T;
    }
  // S or its transpose, so that the decomposed matrix has no fewer rows than
  // columns.
  const bool transposed = M < N;
  const std::int32_t m = transposed ? N : M, n = transposed ? M : N;
  // A row or column of constant shares has the average profile: its
  // residuals are 0, not the rounding of one-decimal values (constantrowshare,
  // constantcolumnshare).
  std::vector<bool> averagerow(M + 1), averagecolumn(N + 1);
  for (std::int32_t i = 1; i <= M; ++i) averagerow[i] = constantrowshare(x, cm, N, i);
  for (std::int32_t j = 1; j <= N; ++j) averagecolumn[j] = constantcolumnshare(x, rm, M, j);
  TarrayDD a(m + 1, n + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) {
      const double e = rm[i] * cm[j];
      const double s = averagerow[i] || averagecolumn[j] ? 0.0 : (x[i][j] / T - e) / std::sqrt(e);
      if (transposed) a[j][i] = s;
      else a[i][j] = s;
    }
  TarrayD d(n + 1);
  TarrayDD v(n + 1, n + 1);
  std::int32_t err = 0;
  svd(a, m, n, d, v, err);
  if (err != 0) {
    r.refusal = QStringLiteral("SVD did not converge");
    return r;
  }
  svdreorder(a, v, d, m, n);
  // A table of fewer distinct row (or column) profiles than axes leaves
  // singular values that are rounding: 0, so that those axes have no
  // coordinates and contribute nothing rather than shares of rounding.
  clearvalueresidues(d, n);
  const std::int32_t it = n;
  double inertia = 0;
  for (std::int32_t k = 1; k < it; ++k) inertia += d[k] * d[k];
  std::int32_t axes = 0;
  while (axes < it - 1 && d[axes + 1] * d[axes + 1] >= 1e-30) ++axes;
  // Proportional rows (or columns) leave only rounding noise: no axis to show.
  if (inertia == 0 || axes == 0) {
    r.refusal = QStringLiteral("No axes: the rows (or columns) are proportional");
    return r;
  }
  r.M = M;
  r.N = N;
  r.it = it;
  r.r = rm;
  r.c = cm;
  r.Dalpha = d;
  r.F = caprincipal(transposed ? v : a, rm, d, M, it);
  r.G = caprincipal(transposed ? a : v, cm, d, N, it);
  r.inertia = inertia;
  r.axes = axes;
  return r;
}

double carowscore(const Tcorrespondresult& r, std::int32_t i, std::int32_t k, Tcascaling s) {
  const double q = cascale(r.Dalpha[k], s, true);
  return q > 0 ? r.F[i][k] / q : 0.0;
}

double cacolumnscore(const Tcorrespondresult& r, std::int32_t j, std::int32_t k, Tcascaling s) {
  const double q = cascale(r.Dalpha[k], s, false);
  return q > 0 ? r.G[j][k] / q : 0.0;
}

double carowctr(const Tcorrespondresult& r, std::int32_t i, std::int32_t k) {
  return caabsolute(r.r[i], r.F[i][k], r.Dalpha[k]);
}

double carowcor(const Tcorrespondresult& r, std::int32_t i, std::int32_t k) {
  return casquaredcosine(r.F, i, k, r.it);
}

double cacolumnctr(const Tcorrespondresult& r, std::int32_t j, std::int32_t k) {
  return caabsolute(r.c[j], r.G[j][k], r.Dalpha[k]);
}

double cacolumncor(const Tcorrespondresult& r, std::int32_t j, std::int32_t k) {
  return casquaredcosine(r.G, j, k, r.it);
}

Tcarelay carelay(const Tcorrespondresult& r, Tcascaling s, bool invert, bool logged) {
  Tcarelay out;
  out.sampscore = TarrayD(r.M + 1);
  Tvaluerange range;
  for (std::int32_t i = 1; i <= r.M; ++i) range.add(carowscore(r, i, 1, s));
  const double lo = range.lo, hi = range.hi;
  for (std::int32_t i = 1; i <= r.M; ++i) {
    double v = hi > lo ? (carowscore(r, i, 1, s) - lo) * 99 / (hi - lo) + 1 : 1.0;
    if (invert) v = 101 - v;
    if (logged) v = std::log10(v);
    out.sampscore[i] = v;
  }
  TarrayD keys(r.N + 1);
  out.order = Tvector<std::int32_t>(r.N + 1);
  for (std::int32_t j = 1; j <= r.N; ++j) {
    keys[j] = cacolumnscore(r, j, 1, s);
    out.order[j] = j;
  }
  heapsort2(r.N, keys, out.order);
  return out;
}

}  // namespace vemra
