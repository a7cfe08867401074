#include "cca.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/descriptive.h>
#include <numerics/eigen.h>
#include <numerics/numfailures.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <numerics/svd.h>

#include "constrained.h"
#include "pca.h"
#include "shares.h"

namespace vemra {

namespace {

void ccaprogress(const std::function<void(int)>& progress, int percent) {
  if (progress) progress(percent);
}

QString zerocolumntotal(const Tmyarray& data, std::int32_t M, std::int32_t j) {
  return QStringLiteral("Zero column total for column \"") + data.colnames.value(M + j - 1) + QLatin1Char('"');
}

// Contribution to chi-square of a count y with row total f, column total g
// and grand total t, all taken in the unit of the power of two that brings
// t into [0.5, 1) (exact): the contribution is the same in any unit, and the
// products of counts near 1E-170 do not underflow.
double chicontribution(double y, double f, double g, double t) {
  const double unit = unitscalefor(t);
  y *= unit;
  f *= unit;
  g *= unit;
  t *= unit;
  return (y * t - f * g) / (t * std::sqrt(f * g));
}

// The blocks, the totals and the contributions to chi-square; the refusal
// of the first that fails.
QString ccamargins(const Tmyarray& data, std::int32_t M, Tccaresult& r, const std::function<void(int)>& progress) {
  const std::int32_t N = r.N, P = r.P, Nm = r.Nmyst;
  TarrayDD Y, Ym;
  if (QString refusal = imputedblocks(data.arr, N, Nm, M, P, data.colnames, r.X, Y, Ym); !refusal.isEmpty())
    return refusal;
  for (const auto& [block, rows] : {std::pair{&Y, N}, std::pair{&Ym, Nm}})
    if (QString refusal = negativecountsrefusal(*block, rows, P); !refusal.isEmpty()) return refusal;
  r.fi = TarrayD(N + 1);
  r.fpp = 0;
  for (std::int32_t i = 1; i <= N; ++i) {
    for (std::int32_t j = 1; j <= P; ++j) r.fi[i] += Y[i][j];
    if (r.fi[i] == 0.0) return QStringLiteral("Zero row total for row ") + data.rownames.value(i - 1);
    r.fpp += r.fi[i];
  }
  r.fimyst = TarrayD(Nm + 1);
  r.fppmyst = r.fpp;
  for (std::int32_t i = 1; i <= Nm; ++i) {
    for (std::int32_t j = 1; j <= P; ++j) r.fimyst[i] += Ym[i][j];
    if (r.fimyst[i] == 0.0) return QStringLiteral("Zero row total for row ") + data.rownames.value(N + i - 1);
    r.fppmyst += r.fimyst[i];
  }
  ccaprogress(progress, 5);
  r.fj = TarrayD(P + 1);
  for (std::int32_t j = 1; j <= P; ++j) {
    for (std::int32_t i = 1; i <= N; ++i) r.fj[j] += Y[i][j];
    if (r.fj[j] == 0.0) return zerocolumntotal(data, M, j);
  }
  r.Qb = TarrayDD(N + 1, P + 1);
  for (std::int32_t j = 1; j <= P; ++j)
    if (!constantcolumnshare(Y, r.fi, N, j))  // its expected counts are its counts
      for (std::int32_t i = 1; i <= N; ++i) r.Qb[i][j] = chicontribution(Y[i][j], r.fi[i], r.fj[j], r.fpp);
  r.totalinert = 0;
  for (std::int32_t i = 1; i <= N; ++i)
    for (std::int32_t j = 1; j <= P; ++j) r.totalinert += r.Qb[i][j] * r.Qb[i][j];
  r.Qbmyst = TarrayDD(Nm + 1, P + 1);
  if (Nm > 0) {
    r.fjmyst = TarrayD(P + 1);
    for (std::int32_t j = 1; j <= P; ++j) {
      r.fjmyst[j] = r.fj[j];
      for (std::int32_t i = 1; i <= Nm; ++i) r.fjmyst[j] += Ym[i][j];
      if (r.fjmyst[j] == 0.0) return zerocolumntotal(data, M, j);
    }
    for (std::int32_t i = 1; i <= Nm; ++i)
      for (std::int32_t j = 1; j <= P; ++j)
        r.Qbmyst[i][j] = chicontribution(Ym[i][j], r.fimyst[i], r.fjmyst[j], r.fppmyst);
  }
  ccaprogress(progress, 10);
  return QString();
}

// The site scores and the biplot scores of the environment; the refusal for
// an axis on which the sites do not spread.
QString ccascores(Tccaresult& r, const TarrayDD& Z, const std::function<void(int)>& progress) {
  const std::int32_t N = r.N, P = r.P, M = r.M;
  r.Vhat = TarrayDD(N + 1, P + 1);
  r.Vhatmyst = TarrayDD(r.Nmyst + 1, P + 1);
  auto place = [&](const TarrayDD& Q, std::int32_t rows, const TarrayD& f, double total, TarrayDD& V) {
    for (std::int32_t i = 1; i <= rows; ++i) {
      const double w = std::sqrt(f[i] / total);
      for (std::int32_t a = 1; a <= P; ++a) {
        if (r.lambda[a] == 0.0) continue;
        double u = 0.0;
        for (std::int32_t j = 1; j <= P; ++j) u += Q[i][j] * r.U[j][a];
        V[i][a] = u / w / std::sqrt(r.lambda[a]);
      }
    }
  };
  place(r.Qb, N, r.fi, r.fpp, r.Vhat);
  ccaprogress(progress, 75);
  place(r.Qbmyst, r.Nmyst, r.fimyst, r.fppmyst, r.Vhatmyst);
  ccaprogress(progress, 80);
  ccaprogress(progress, 85);
  r.Cor = TarrayDD(M + 1, r.numaxes + 1);
  for (std::int32_t k = 1; k <= M; ++k)
    for (std::int32_t a = 1; a <= r.numaxes; ++a) {
      double sx = 0, sv = 0, sxv = 0;
      for (std::int32_t i = 1; i <= N; ++i) {
        sx += Z[i][k];
        sv += r.Vhat[i][a];
        sxv += Z[i][k] * r.Vhat[i][a];
      }
      double ssx = 0, ssv = 0;
      for (std::int32_t i = 1; i <= N; ++i) {
        const double x = Z[i][k] - sx / N, v = r.Vhat[i][a] - sv / N;
        ssx += x * x;
        ssv += v * v;
      }
      if (ssv == 0.0) return QStringLiteral("Zero standard deviation in site scores, axis ") + QString::number(a);
      r.Cor[k][a] = pearsonr(N, sx, sv, sxv, ssx, ssv);
    }
  ccaprogress(progress, 100);
  return QString();
}

// Jacobi rotations of the symmetric a (n x n), the decompositions that did
// not converge counted in unconverged (their last estimates are kept).
void ccajacobi(TarrayDD& a, std::int32_t n, TarrayD& d, TarrayDD& v, std::int32_t* unconverged) {
  std::int32_t nrot = 0;
  if (!jacobieigen(a, n, d, v, nrot) && unconverged) ++*unconverged;
}

// The eigenvalues of the fitted values' cross-product S without forming it:
// the fitted values are Yhat = A B with A[i][k] = sw[i] Z[i][k], so S =
// B' (A' A) B, whose non-zero eigenvalues are those of the M x M matrix
// K^(1/2) (B B') K^(1/2), K = A' A (Jacobi rotations on both). lambda[1..P]
// decreasing, the rest 0, negatives set to 0.
TarrayD ccafittedeigenvalues(const TarrayDD& Z, const std::vector<double>& sw, const TarrayDD& B, std::int32_t N,
                             std::int32_t M, std::int32_t P, std::int32_t* unconverged) {
  TarrayDD A(N + 1, M + 1);
  for (std::int32_t i = 1; i <= N; ++i)
    for (std::int32_t k = 1; k <= M; ++k) A[i][k] = sw[static_cast<std::size_t>(i)] * Z[i][k];
  TarrayDD K(M + 1, M + 1), C(M + 1, M + 1);
  for (std::int32_t a = 1; a <= M; ++a)
    for (std::int32_t b = a; b <= M; ++b) {
      double k = 0.0, c = 0.0;
      for (std::int32_t i = 1; i <= N; ++i) k += A[i][a] * A[i][b];
      for (std::int32_t j = 1; j <= P; ++j) c += B[a][j] * B[b][j];
      K[a][b] = K[b][a] = k;
      C[a][b] = C[b][a] = c;
    }
  TarrayD kd(M + 1);
  TarrayDD kv(M + 1, M + 1);
  ccajacobi(K, M, kd, kv, unconverged);
  // R = K^(1/2) = V diag(sqrt d) V'.
  TarrayDD R(M + 1, M + 1);
  for (std::int32_t a = 1; a <= M; ++a)
    for (std::int32_t b = 1; b <= M; ++b) {
      double s = 0.0;
      for (std::int32_t k = 1; k <= M; ++k) s += kv[a][k] * std::sqrt(std::max(kd[k], 0.0)) * kv[b][k];
      R[a][b] = s;
    }
  TarrayDD RC(M + 1, M + 1), H(M + 1, M + 1);
  for (std::int32_t a = 1; a <= M; ++a)
    for (std::int32_t b = 1; b <= M; ++b)
      for (std::int32_t k = 1; k <= M; ++k) RC[a][b] += R[a][k] * C[k][b];
  for (std::int32_t a = 1; a <= M; ++a)
    for (std::int32_t b = 1; b <= M; ++b)
      for (std::int32_t k = 1; k <= M; ++k) H[a][b] += RC[a][k] * R[k][b];
  TarrayD hd(M + 1);
  TarrayDD hv(M + 1, M + 1);
  ccajacobi(H, M, hd, hv, unconverged);
  sorteigen(hd, hv, M);
  TarrayD lambda(P + 1);
  for (std::int32_t a = 1; a <= std::min(M, P); ++a) lambda[a] = std::max(hd[a], 0.0);
  return lambda;
}

// Eigenvalues within rounding of 0 relative to the first (roundingzero.h)
// become 0: aliased environmental variables (one a multiple of another)
// leave an axis of rounding beside the real ones. Returns the number of
// axes left, those before the first 0.
std::int32_t dropresidualaxes(TarrayD& lambda, std::int32_t P) {
  std::int32_t axes = 0;
  for (std::int32_t a = 1; a <= P; ++a) {
    if (zerowithinrounding(lambda[a], lambda[1])) lambda[a] = 0.0;
    if (lambda[a] > 0.0 && axes == a - 1) axes = a;
  }
  return axes;
}

}  // namespace

std::int32_t ccaconstrained(const Tccaresult& r, const std::int32_t* order, TarrayD& lambda, TarrayDD* U,
                            TarrayDD* Zout, const std::function<void(int)>& progress, std::int32_t* unconverged) {
  const std::int32_t N = r.N, M = r.M, P = r.P;
  const TarrayDD& X = r.X;
  auto row = [&](std::int32_t i) { return order ? order[i] : i; };
  // The environment centred on its weighted mean and divided by its weighted
  // standard deviation, so that neither its origin nor its unit matters.
  // The values are taken in the unit of the power of two that brings the
  // largest into [0.5, 1), and their deviations in the one that brings the
  // largest deviation there (both exact), so that neither the products of
  // values and site weights near 1E-165 nor the squares of deviations near
  // 1E-170 underflow.
  TarrayDD Z(N + 1, M + 1);
  for (std::int32_t k = 1; k <= M; ++k) {
    // The variable's values, in any order, equal within rounding (0.3 beside
    // 0.1 + 0.2) have no spread.
    if (columnequalwithinrounding(X, N, k)) return k;
    double largestvalue = 0.0;
    for (std::int32_t i = 1; i <= N; ++i) largestvalue = std::max(largestvalue, std::fabs(X[row(i)][k]));
    const double valueunit = unitscalefor(largestvalue);
    double m = 0.0;
    for (std::int32_t i = 1; i <= N; ++i) m += X[row(i)][k] * valueunit * r.fi[i] / r.fpp;
    double largest = 0.0;
    for (std::int32_t i = 1; i <= N; ++i) largest = std::max(largest, std::fabs(X[row(i)][k] * valueunit - m));
    const double unit = unitscalefor(largest);
    double ss = 0.0;
    for (std::int32_t i = 1; i <= N; ++i) {
      const double d = (X[row(i)][k] * valueunit - m) * unit;
      ss += r.fi[i] * d * d;
    }
    const double s = std::sqrt(ss / r.fpp);
    for (std::int32_t i = 1; i <= N; ++i) Z[i][k] = (X[row(i)][k] * valueunit - m) * unit / s;
  }
  // Its weighted cross-product.
  TarrayDD R(M + 1, M + 1);
  for (std::int32_t a = 1; a <= M; ++a)
    for (std::int32_t b = 1; b <= M; ++b) {
      double s = 0.0;
      for (std::int32_t i = 1; i <= N; ++i) s += Z[i][a] * Z[i][b] * r.fi[i] / r.fpp;
      R[a][b] = s;
    }
  ccaprogress(progress, 15);
  // The pseudo-inverse of that cross-product.
  TarrayD W(M + 1);
  TarrayDD V(M + 1, M + 1);
  std::int32_t err = 0;
  svd(R, M, M, W, V, err);
  if (err != 0) return -1;
  ccaprogress(progress, 35);
  double wmax = 0.0;
  for (std::int32_t k = 1; k <= M; ++k) wmax = std::max(wmax, W[k]);
  for (std::int32_t k = 1; k <= M; ++k) {
    if (W[k] < wmax * 1e-6) W[k] = 0.0;
    for (std::int32_t a = 1; a <= M; ++a) V[a][k] = W[k] == 0.0 ? 0.0 : V[a][k] / W[k];
  }
  TarrayDD Rplus(M + 1, M + 1);
  for (std::int32_t a = 1; a <= M; ++a)
    for (std::int32_t b = 1; b <= M; ++b) {
      double s = 0.0;
      for (std::int32_t k = 1; k <= M; ++k) s += V[a][k] * R[b][k];
      Rplus[a][b] = s;
    }
  ccaprogress(progress, 40);
  // The regression coefficients B = G^T D^(1/2) Qb with G = Z Rplus^T.
  std::vector<double> sw(static_cast<std::size_t>(N) + 1);
  for (std::int32_t i = 1; i <= N; ++i) sw[static_cast<std::size_t>(i)] = std::sqrt(r.fi[i] / r.fpp);
  TarrayDD B(M + 1, P + 1);
  std::vector<double> g(static_cast<std::size_t>(M) + 1);
  for (std::int32_t i = 1; i <= N; ++i) {
    for (std::int32_t k = 1; k <= M; ++k) {
      double s = 0.0;
      for (std::int32_t l = 1; l <= M; ++l) s += Rplus[k][l] * Z[i][l];
      g[static_cast<std::size_t>(k)] = s * sw[static_cast<std::size_t>(i)];
    }
    const double* q = &r.Qb[i][0];
    for (std::int32_t k = 1; k <= M; ++k) {
      double* b = &B[k][0];
      const double gk = g[static_cast<std::size_t>(k)];
      for (std::int32_t j = 1; j <= P; ++j) b[j] += gk * q[j];
    }
  }
  ccaprogress(progress, 45);
  if (!U) {
    lambda = ccafittedeigenvalues(Z, sw, B, N, M, P, unconverged);
    return 0;
  }
  // The fitted values.
  TarrayDD Yhat(N + 1, P + 1);
  for (std::int32_t i = 1; i <= N; ++i) {
    double* y = &Yhat[i][0];
    for (std::int32_t k = 1; k <= M; ++k) {
      const double c = sw[static_cast<std::size_t>(i)] * Z[i][k];
      const double* b = &B[k][0];
      for (std::int32_t j = 1; j <= P; ++j) y[j] += c * b[j];
    }
  }
  // Their cross-product S. The columns are not centred again: with the
  // environment centred on its weighted means they already sum to 0 under
  // the square-root site weights, and centring them on their plain means
  // would distort S.
  TarrayDD S(P + 1, P + 1);
  for (std::int32_t i = 1; i <= N; ++i) {
    const double* y = &Yhat[i][0];
    for (std::int32_t a = 1; a <= P; ++a) {
      double* s = &S[a][0];
      const double ya = y[a];
      for (std::int32_t b = a; b <= P; ++b) s[b] += ya * y[b];
    }
  }
  for (std::int32_t a = 1; a <= P; ++a)
    for (std::int32_t b = a + 1; b <= P; ++b) S[b][a] = S[a][b];
  ccaprogress(progress, 50);
  // Its eigenanalysis.
  lambda = TarrayD(P + 1);
  TarrayDD vectors(P + 1, P + 1);
  ccajacobi(S, P, lambda, vectors, unconverged);
  sorteigen(lambda, vectors, P);
  for (std::int32_t a = 1; a <= P; ++a) lambda[a] = std::max(lambda[a], 0.0);
  if (U) *U = std::move(vectors);
  if (Zout) *Zout = std::move(Z);
  ccaprogress(progress, 70);
  return 0;
}

namespace {

// The analysis into the fresh result r, which holds the refusal when it fails.
void ccaanalysis(const Tmyarray& data, std::int32_t M, std::int32_t Nmyst, Tccaresult& r,
                 const std::function<void(int)>& progress) {
  r.M = M;
  r.P = data.numcolumns - M;
  r.Nmyst = Nmyst;
  r.N = data.numrows - Nmyst;
  r.numaxes = std::min({r.P - 1, M, r.N - 1});
  r.refusal = ccamargins(data, M, r, progress);
  if (!r.refusal.isEmpty()) return;
  TarrayDD Z;
  std::int32_t unconverged = 0;
  const std::int32_t code = ccaconstrained(r, nullptr, r.lambda, &r.U, &Z, progress, &unconverged);
  for (std::int32_t k = 0; k < unconverged; ++k) r.warnings << jacobifailuretext();
  if (code > 0) {
    r.refusal = QStringLiteral("Zero standard deviation in envir. variable ") + QString::number(code);
    return;
  }
  if (code < 0) {
    r.refusal = svdfailuretext();
    return;
  }
  // Only real axes are shown and tested; with none the site scores of axis 1
  // do not spread, the refusal below.
  r.numaxes = std::min(r.numaxes, std::max(1, dropresidualaxes(r.lambda, r.P)));
  r.refusal = ccascores(r, Z, progress);
}

}  // namespace

Tccaresult canonicalcorrespondence(const Tmyarray& data, std::int32_t M, std::int32_t Nmyst,
                                   const std::function<void(int)>& progress) {
  Tccaresult r;
  ccaanalysis(data, M, Nmyst, r, progress);
  return r;
}

double ccaspeciesscore(const Tccaresult& r, std::int32_t j, std::int32_t a, bool type2) {
  const double s = r.U[j][a] / std::sqrt(r.fj[j] / r.fpp);
  return type2 ? s * std::sqrt(r.lambda[a]) : s;
}

double ccasitescore(const Tccaresult& r, std::int32_t i, std::int32_t a, bool type2) {
  const double v = i <= r.N ? r.Vhat[i][a] : r.Vhatmyst[i - r.N][a];
  return type2 ? v : v * std::sqrt(r.lambda[a]);
}

Tccapermutation ccapermutationtest(const Tccaresult& r, std::int64_t n, const std::function<void(int)>& progress,
                                   bool parallel) {
  Tccapermutation found;
  const std::int32_t na = r.numaxes;
  double trace = 0.0;
  for (std::int32_t a = 1; a <= na; ++a) trace += r.lambda[a];
  // The permuted eigenvalues come from the M x M route of ccaconstrained;
  // they are compared with the observed ones from the same route, so that an
  // arrangement equal to the observed one reaches it exactly.
  TarrayD observed;
  std::int32_t unconverged = 0;
  ccaconstrained(r, nullptr, observed, nullptr, nullptr, nullptr, &unconverged);
  for (std::int32_t k = 0; k < unconverged; ++k) found.warnings << jacobifailuretext();
  std::vector<std::int32_t> slotunconverged(permutationblock);
  double observedtrace = 0.0;
  for (std::int32_t a = 1; a <= na; ++a) observedtrace += observed[a];
  std::vector<double> permuted(static_cast<std::size_t>(permutationblock) * (na + 1));
  TarrayD counts(na + 1);
  double tracecount = 0.0;
  const bool ok = rowswappermutations(
      r.N, n, progress,
      [&](std::int32_t slot, const std::int32_t* order) {
        TarrayD lambda;
        std::int32_t& failures = slotunconverged[static_cast<std::size_t>(slot)];
        failures = 0;
        if (ccaconstrained(r, order, lambda, nullptr, nullptr, nullptr, &failures) != 0) return false;
        double* out = permuted.data() + static_cast<std::ptrdiff_t>(slot) * (na + 1);
        for (std::int32_t a = 1; a <= na; ++a) out[a] = lambda[a];
        return true;
      },
      [&](std::int32_t slot) {
        for (std::int32_t k = 0; k < slotunconverged[static_cast<std::size_t>(slot)]; ++k)
          found.warnings << jacobifailuretext();
        const double* l = permuted.data() + static_cast<std::ptrdiff_t>(slot) * (na + 1);
        double t = 0.0;
        for (std::int32_t a = 1; a <= na; ++a) {
          if (l[a] >= observed[a]) counts[a] += 1.0;
          t += l[a];
        }
        if (t >= observedtrace) tracecount += 1.0;
      },
      parallel);
  if (!ok) {
    found.refusal = svdfailuretext();
    return found;
  }
  found.trace = trace;
  found.pvec = TarrayD(na + 1);
  for (std::int32_t a = 1; a <= na; ++a) found.pvec[a] = (counts[a] + 1.0) / (static_cast<double>(n) + 1.0);
  found.tracep = (tracecount + 1.0) / (static_cast<double>(n) + 1.0);
  return found;
}

}  // namespace vemra
