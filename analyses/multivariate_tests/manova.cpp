#include "manova.h"

#include <algorithm>
#include <cmath>

#include <numerics/descriptive.h>
#include <numerics/eigen.h>
#include <numerics/linsolve.h>
#include <numerics/mathfunctions.h>
#include <numerics/numfailures.h>
#include <numerics/permutation.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

namespace {

// Sums of squares and cross-products of the rows of x (those of a's
// selection in a unit) about the means of their labels (1..g): exactly 0 in
// a column where a label's rows are equal within rounding (labeldeviations).
TarrayDD crossproducts(const TarrayDD& x, const Tmyarray& a, const std::int32_t* labels, std::int32_t g,
                       const TarrayDD& means) {
  const std::int32_t n = a.numcolumns;
  const TarrayDD dev = labeldeviations(x, a.numrows, n, labels, g, means);
  TarrayDD S(n + 1, n + 1);
  for (std::int32_t i = 1; i <= a.numrows; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      for (std::int32_t l = 1; l <= n; ++l) S[j][l] += dev[i][j] * dev[i][l];
  return S;
}

// The eigenvalues (descending) and eigenvectors of the symmetric a; "Jacobi
// did not converge" added to warnings when the rotations did not (their
// estimates are kept).
void sortedeigen(TarrayDD a, std::int32_t n, TarrayD& values, TarrayDD& vectors, QStringList& warnings) {
  values = TarrayD(n + 1);
  vectors = TarrayDD(n + 1, n + 1);
  std::int32_t rotations = 0;
  if (!jacobieigen(a, n, values, vectors, rotations)) warnings << jacobifailuretext();
  sorteigen(values, vectors, n);
}

// v'Tv for column k of V.
double alongdirection(const TarrayDD& T, const TarrayDD& V, std::int32_t k, std::int32_t n) {
  double s = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) s += V[i][k] * T[i][j] * V[j][k];
  return s;
}

// The diagonal of W^-1/2 in the eigenvectors V of W (eigenvalues e,
// descending), into d: 1/sqrt(e_k) for a direction with within-group
// spread. A direction along which nothing varies at all (a constraint:
// parts that sum to 1, or to 100) is 0 in W and T in exact arithmetic and
// adds nothing: it takes 0 (rounding leaves it near 1E-17 of the largest in
// both, which 1/sqrt(e) would blow up into an eigenvalue of noise). Such a
// direction has e and v'Tv within rounding of T's trace. One without
// within-group spread along which the groups differ (v'Tv = v'Bv well above
// 0) leaves W singular, with no within-group variation to test the groups
// against: false. The within-group spread is read against the total
// spread, not against W's largest eigenvalue: groups of identical rows leave
// all of W 0.
bool inverseroots(const TarrayD& e, const TarrayDD& V, const TarrayDD& T, std::int32_t n, TarrayD& d) {
  double traceT = 0;
  for (std::int32_t i = 1; i <= n; ++i) traceT += T[i][i];
  d = TarrayD(n + 1);
  for (std::int32_t k = 1; k <= n; ++k) {
    if (e[k] > 0 && !zerowithinrounding(e[k], traceT))
      d[k] = 1 / std::sqrt(e[k]);
    else if (!zerowithinrounding(alongdirection(T, V, k, n), traceT))
      return false;
  }
  return true;
}

// W^-1/2 B W^-1/2, made exactly symmetric, into M; false when W is singular
// along a direction in which the groups differ.
bool symmetricform(const TarrayDD& W, const TarrayDD& B, const TarrayDD& T, std::int32_t n, TarrayDD& M,
                   QStringList& warnings) {
  TarrayD e, d;
  TarrayDD V;
  sortedeigen(W, n, e, V, warnings);
  if (!inverseroots(e, V, T, n, d)) return false;
  TarrayDD root(n + 1, n + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      for (std::int32_t k = 1; k <= n; ++k) root[i][j] += V[i][k] * d[k] * V[j][k];
  TarrayDD RB(n + 1, n + 1);
  M = TarrayDD(n + 1, n + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      for (std::int32_t k = 1; k <= n; ++k) RB[i][j] += root[i][k] * B[k][j];
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      for (std::int32_t k = 1; k <= n; ++k) M[i][j] += RB[i][k] * root[k][j];
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) M[i][j] = M[j][i] = (M[i][j] + M[j][i]) / 2;
  return true;
}

// Whether the group means are equal but for rounding in every variable: each
// between-groups sum of squares B[j][j] within rounding of the total T[j][j]
// (roundingzero.h), each variable in its own unit. B = T - W is a difference
// of sums, so means that are equal leave a residue of rounding in it rather
// than 0, and eigenvalues of W^-1 B near 1E-16 rather than 0.
bool nobetweengroups(const TarrayDD& B, const TarrayDD& T, std::int32_t n) {
  for (std::int32_t j = 1; j <= n; ++j)
    if (!zerowithinrounding(B[j][j], T[j][j])) return false;
  return true;
}

}  // namespace

Tmanova manova(const Tmyarray& a) {
  Tmanova m;
  m.N = a.numrows;
  m.n = a.numcolumns;
  m.g = a.numgroups1;
  const std::int32_t n = m.n;
  m.unit = unitscalefor(largestpresent(a.arr, m.N, n));
  TarrayDD x = a.arr;
  scalepresent(x, m.N, n, m.unit);
  m.sizes = groupsizes(a);
  m.Gmeans = TarrayDD(m.g + 1, n + 1);
  TarrayDD grand(2, n + 1);
  for (std::int32_t i = 1; i <= m.N; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      m.Gmeans[a.group1nums[i]][j] += x[i][j];
      grand[1][j] += x[i][j];
    }
  for (std::int32_t j = 1; j <= n; ++j) {
    for (std::int32_t k = 1; k <= m.g; ++k) m.Gmeans[k][j] /= m.sizes[k];
    grand[1][j] /= m.N;
  }
  TarrayI all(m.N + 1);
  all.fill(1);
  const TarrayDD W = crossproducts(x, a, a.group1nums.data(), m.g, m.Gmeans);
  const TarrayDD T = crossproducts(x, a, all.data(), 1, grand);
  TarrayDD B = T;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) B[i][j] -= W[i][j];

  TarrayDD M;
  if (!symmetricform(W, B, T, n, M, m.warnings)) {
    m.refusal = QStringLiteral("Singular covariance matrix");
    return m;
  }
  sortedeigen(M, n, m.eval, m.evec, m.warnings);
  const bool failed = nobetweengroups(B, T, n);
  if (failed) m.warnings << QStringLiteral("MANOVA failed");
  for (std::int32_t i = 1; i <= n; ++i) m.eval[i] = failed ? 0.0 : std::max(m.eval[i], 0.0);

  m.covWbak = W;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) m.covWbak[i][j] /= m.N - m.g;
  m.inverted = gaussinvert(m.covWbak, n);
  return m;
}

Tmanovatests manovatests(const Tmanova& m, std::int32_t c) {
  Tmanovatests t;
  const double p = m.n - c, q = m.g - 1, N = m.N, g = m.g;
  t.wilks = 1;
  t.pillai = 0;
  for (std::int32_t i = 1; i <= m.n; ++i) {
    t.wilks *= 1 / (1 + m.eval[i]);
    t.pillai += m.eval[i] / (m.eval[i] + 1);
  }
  // Wilks' lambda with Rao's F approximation.
  const double r = p * p + q * q - 5;
  const double tt = r > 0 ? std::sqrt((p * p * q * q - 4) / r) : 1;
  const double w = N - g - (p - g + 2) / 2;
  t.wilksdf1 = p * q;
  t.wilksdf2 = w * tt - (p * q - 2) / 2;
  const double y = std::pow(t.wilks, 1 / tt);
  t.wilksF = ((1 - y) / y) * (t.wilksdf2 / t.wilksdf1);
  if (t.wilksdf2 < 1) t.warnings << QStringLiteral("Too many variables compared with cases");
  t.wilksformed = t.wilksF > 0;
  if (t.wilksformed)
    t.wilksp = incbeta(t.wilksdf2 / 2, t.wilksdf1 / 2, t.wilksdf2 / (t.wilksdf2 + t.wilksdf1 * t.wilksF));
  // Pillai's trace.
  const double s = std::min(p, q);
  t.pillaidf1 = p * q;
  t.pillaidf2 = s * (N - g - p + s);
  t.big = t.pillai / s >= 1;
  if (!t.big) {
    t.pillaiF = ((t.pillai / s) / t.pillaidf1) / ((1 - t.pillai / s) / t.pillaidf2);
    t.pillaip = incbeta(t.pillaidf2 / 2, t.pillaidf1 / 2, t.pillaidf2 / (t.pillaidf2 + t.pillaidf1 * t.pillaiF));
  }
  return t;
}

double hotelling_p(std::int32_t ma, std::int32_t mb, std::int32_t p, double d2) {
  const double a = ma, b2 = mb, P = p;
  const double b = a + b2 - P - 1;
  const double F = a * b2 * b * d2 / ((a + b2) * (a + b2 - 2) * P);
  return incbeta(b / 2, P / 2, b / (b + P * F));
}

Tmanovapairs manovapairs(const Tmanova& m, std::int32_t c) {
  Tmanovapairs r{Tpairwise(m.g), TarrayDD(m.g + 1, m.g + 1)};
  forpairs(m.g, [&](std::int32_t i, std::int32_t j) {
    const std::int32_t ma = m.sizes[i], mb = m.sizes[j];
    if (!m.inverted || ma + mb <= m.n + 1) return true;
    double d2 = 0;
    for (std::int32_t k = 1; k <= m.n; ++k)
      for (std::int32_t l = 1; l <= m.n; ++l)
        d2 += (m.Gmeans[i][k] - m.Gmeans[j][k]) * m.covWbak[k][l] * (m.Gmeans[i][l] - m.Gmeans[j][l]);
    const double p = hotelling_p(ma, mb, m.n - c, d2);
    r.pairs.setpair(i, j, p, d2);
    r.pairs.bonfvals[i][j] = r.pairs.bonfvals[j][i] = p * r.pairs.bonferroni;
    r.t2[i][j] = r.t2[j][i] = d2 * ma * mb / (ma + mb);
    return true;
  });
  sequentialbonferroni(r.pairs);
  return r;
}

}  // namespace vemra
