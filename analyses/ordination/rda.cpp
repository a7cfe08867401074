#include "rda.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/descriptive.h>
#include <numerics/linsolve.h>
#include <numerics/numfailures.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

#include "constrained.h"
#include "nullaxes.h"
#include "pca.h"

namespace vemra {

namespace {

// a (rows x n) times b (n x cols).
TarrayDD rdaproduct(const TarrayDD& a, const TarrayDD& b, std::int32_t rows, std::int32_t n, std::int32_t cols) {
  TarrayDD c(rows + 1, cols + 1);
  for (std::int32_t i = 1; i <= rows; ++i) {
    double* ci = &c[i][0];
    for (std::int32_t k = 1; k <= n; ++k) {
      const double aik = a[i][k];
      const double* bk = &b[k][0];
      for (std::int32_t j = 1; j <= cols; ++j) ci[j] += aik * bk[j];
    }
  }
  return c;
}

// Sum of squares of the rows x cols cells about the mean of all of them.
double rdasquares(const TarrayDD& a, std::int32_t rows, std::int32_t cols) {
  double s = 0.0;
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= cols; ++j) s += a[i][j];
  const double m = s / (static_cast<double>(rows) * cols);
  double ss = 0.0;
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= cols; ++j) ss += (a[i][j] - m) * (a[i][j] - m);
  return ss;
}

// Pearson's r of column ia of a with column ib of b over rows 1..n, the
// same in any unit of either (pearsoncorrelation); 0 when either has no
// spread.
double rdacorrelation(const TarrayDD& a, std::int32_t ia, const TarrayDD& b, std::int32_t ib, std::int32_t n) {
  TarrayD x(n + 1), y(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    x[i] = a[i][ia];
    y[i] = b[i][ib];
  }
  return pearsoncorrelation(x, y, n);
}

// Eigenvalues w^2 / (N - 1) of the N x P matrix a, decreasing, with the
// eigenvectors in the columns of a P x P matrix (zero beyond min(N, P));
// false when the decomposition did not converge.
bool rdaaxes(const TarrayDD& a, std::int32_t N, std::int32_t P, TarrayD& d, TarrayDD& U) {
  TarrayDD V;
  if (!eigenanalysis(a, N, P, d, V)) return false;
  U = TarrayDD(P + 1, P + 1);
  for (std::int32_t i = 1; i <= P; ++i)
    for (std::int32_t k = 1; k <= std::min(N, P); ++k) U[i][k] = V[i][k];
  return true;
}

// The eigenvalues of the fit and of the residual are parts of the total
// inertia: a part within rounding of it is 0 (withoutresidue), as the
// residual of an exact fit is, whose decomposition leaves eigenvalues near
// 1E-31 of nothing but the rounding of the fitted values. The axes of
// eigenvalue 0 then get the vectors completenullaxes gives them, and every
// axis the components' sign rule (the decomposition's own signs change with
// the rounding of the data's unit).
void rdaorient(Trdaresult& r) {
  double total = 0.0;
  for (std::int32_t k = 1; k <= r.P; ++k) total += r.d[k] + r.dnon[k];
  for (std::int32_t k = 1; k <= r.P; ++k) {
    r.d[k] = withoutresidue(r.d[k], total);
    r.dnon[k] = withoutresidue(r.dnon[k], total);
  }
  const std::int32_t q = std::min(r.N, r.P);
  completenullaxes(r.d, r.U, r.P, q);
  completenullaxes(r.dnon, r.Unon, r.P, q);
  signconvention(r.U);
  signconvention(r.Unon);
}

// The columns of the N x P scores whose eigenvalue is 0: the rows have no
// spread along those axes, whose scores would be the rounding of the data.
void clearnullscores(TarrayDD& scores, const TarrayD& d, std::int32_t N, std::int32_t P) {
  for (std::int32_t k = 1; k <= P; ++k)
    if (nullscoreaxis(d[k], false))
      for (std::int32_t i = 1; i <= N; ++i) scores[i][k] = 0.0;
}

void centreblock(TarrayDD& a, std::int32_t rows, std::int32_t cols, TarrayDD* alsoby, std::int32_t alsorows) {
  for (std::int32_t j = 1; j <= cols; ++j) {
    double s = 0.0;
    for (std::int32_t i = 1; i <= rows; ++i) s += a[i][j];
    const double m = s / rows;
    for (std::int32_t i = 1; i <= rows; ++i) a[i][j] -= m;
    for (std::int32_t i = 1; alsoby && i <= alsorows; ++i) (*alsoby)[i][j] -= m;
  }
}

// The overall test: R^2, R^2adj, F and the permutation p; X the centred
// explanatory matrix and H = (X'X)^-1 X' in the same unit.
void rdatest(Trdaresult& r, const TarrayDD& X, const TarrayDD& H, const TarrayDD& Yhat, std::int32_t permutations,
             const std::function<void(int)>& progress, bool parallel) {
  const std::int32_t N = r.N, M = r.M, P = r.P;
  const double ssfit = rdasquares(Yhat, N, P), sstot = rdasquares(r.Y, N, P);
  // The residual sum of squares SStot - SSfit within rounding of SStot is 0
  // (roundingzero.h): an exact fit, R^2 1 and an infinite F, where the
  // rounding of the fitted values left 1 - R^2 a residue of either sign.
  const auto exactfit = [sstot](double fit) { return zerowithinrounding(sstot - fit, sstot); };
  r.r2 = sstot > 0.0 ? (exactfit(ssfit) ? 1.0 : ssfit / sstot) : 0.0;
  r.tested = N - M - 1 > 0 && sstot > 0.0;
  if (!r.tested) return;
  r.r2adj = 1.0 - (1.0 - r.r2) * (N - 1) / (N - M - 1);
  const double dfs = static_cast<double>(M) * P, dfr = static_cast<double>(N - M - 1) * P;
  auto fstatistic = [&](double fit) {
    const double r2 = fit / sstot;
    return exactfit(fit) ? HUGE_VAL : (r2 / dfs) / ((1.0 - r2) / dfr);
  };
  r.Fstat = fstatistic(ssfit);
  std::vector<double> fp(permutationblock);
  std::int64_t c = 0;
  rowswappermutations(
      N, permutations, progress,
      [&](std::int32_t slot, const std::int32_t* order) {
        TarrayDD HY(M + 1, P + 1);
        for (std::int32_t m = 1; m <= M; ++m) {
          double* h = &HY[m][0];
          for (std::int32_t i = 1; i <= N; ++i) {
            const double hmi = H[m][i];
            const double* y = &r.Y[order[i]][0];
            for (std::int32_t j = 1; j <= P; ++j) h[j] += hmi * y[j];
          }
        }
        fp[static_cast<std::size_t>(slot)] = fstatistic(rdasquares(rdaproduct(X, HY, N, M, P), N, P));
        return true;
      },
      [&](std::int32_t slot) {
        if (r.Fstat <= fp[static_cast<std::size_t>(slot)]) ++c;
      },
      parallel);
  r.p = (static_cast<double>(c) + 1.0) / (permutations + 1.0);
}

}  // namespace

namespace {

// The analysis into the fresh result r, which holds the refusal when it fails.
void rdaanalysis(const Tmyarray& data, std::int32_t M, std::int32_t Nmyst, std::int32_t permutations,
                 Trdaresult& r, const std::function<void(int)>& progress, bool parallel) {
  const std::int32_t P = r.P = data.numcolumns - M, N = r.N = data.numrows - Nmyst;
  r.M = M;
  r.Nmyst = Nmyst;
  r.numaxes = std::min({P, M, N - 1});
  r.numnon = std::min(P, N - 1);
  r.refusal = imputedblocks(data.arr, N, Nmyst, M, P, data.colnames, r.X, r.Y, r.Ymyst);
  if (!r.refusal.isEmpty()) return;
  // A column whose values have no spread within rounding centres to exactly
  // 0: a constant response has no extent and a constant explanatory variable
  // leaves X'X singular, whatever residues the rounding of its mean leaves.
  const TarrayD xmagnitude = columnmagnitudes(r.X, N, M), ymagnitude = columnmagnitudes(r.Y, N, P);
  centreblock(r.X, N, M, nullptr, 0);
  centreblock(r.Y, N, P, &r.Ymyst, Nmyst);
  clearroundingcolumns(r.X, N, M, xmagnitude);
  clearroundingcolumns(r.Y, N, P, ymagnitude);
  // The regression, with H = (X'X)^-1 X' formed once, X taken in the unit
  // of a power of two (exact) where its cross-products of values near
  // 1E-158 do not underflow: the fitted values XHY are the same in any unit.
  const Tunitmatrix xunit(r.X, N, M);
  const TarrayDD& X = xunit.data();
  TarrayDD A(M + 1, M + 1);
  for (std::int32_t a = 1; a <= M; ++a)
    for (std::int32_t b = 1; b <= M; ++b)
      for (std::int32_t i = 1; i <= N; ++i) A[a][b] += X[i][a] * X[i][b];
  std::int32_t err = 0;
  crossproductinvert(A, M, err);
  if (err != 0) {
    r.refusal = gaussfailuretext(err);
    return;
  }
  TarrayDD Xt(M + 1, N + 1);
  for (std::int32_t i = 1; i <= N; ++i)
    for (std::int32_t m = 1; m <= M; ++m) Xt[m][i] = X[i][m];
  const TarrayDD H = rdaproduct(A, Xt, M, M, N);
  const TarrayDD Yhat = rdaproduct(X, rdaproduct(H, r.Y, M, N, P), N, M, P);
  TarrayDD resid(N + 1, P + 1);
  for (std::int32_t i = 1; i <= N; ++i)
    for (std::int32_t j = 1; j <= P; ++j) resid[i][j] = r.Y[i][j] - Yhat[i][j];
  if (!rdaaxes(Yhat, N, P, r.d, r.U) || !rdaaxes(resid, N, P, r.dnon, r.Unon)) {
    r.refusal = svdfailuretext();
    return;
  }
  rdaorient(r);
  r.sumeig = 0.0;
  for (std::int32_t k = 1; k <= P; ++k) r.sumeig += r.d[k] + r.dnon[k];
  r.F = rdaproduct(r.Y, r.U, N, P, P);
  r.Z = rdaproduct(Yhat, r.U, N, P, P);
  r.Fnon = rdaproduct(resid, r.Unon, N, P, P);
  clearnullscores(r.Z, r.d, N, P);
  clearnullscores(r.Fnon, r.dnon, N, P);
  r.Fmyst = rdaproduct(r.Ymyst, r.U, Nmyst, P, P);
  r.corr = TarrayD(r.numaxes + 1);
  r.Rxz = TarrayDD(M + 1, r.numaxes + 1);
  for (std::int32_t a = 1; a <= r.numaxes; ++a) {
    r.corr[a] = rdacorrelation(r.F, a, r.Z, a, N);
    for (std::int32_t m = 1; m <= M; ++m) r.Rxz[m][a] = rdacorrelation(r.X, m, r.Z, a, N);
  }
  rdatest(r, X, H, Yhat, permutations, progress, parallel);
}

}  // namespace

Trdaresult redundancyanalysis(const Tmyarray& data, std::int32_t M, std::int32_t Nmyst, std::int32_t permutations,
                              const std::function<void(int)>& progress, bool parallel) {
  Trdaresult r;
  rdaanalysis(data, M, Nmyst, permutations, r, progress, parallel);
  return r;
}

// v / sqrt(s), or 0 where s is 0: an axis or a total inertia of 0 (constant
// responses) has no extent, so its scores and arrows lie at the origin.
static double rdaunscale(double v, double s) { return s > 0.0 ? v / std::sqrt(s) : 0.0; }

double rdaresponsescore(const Trdaresult& r, std::int32_t i, std::int32_t a, bool type2) {
  return type2 ? r.U[i][a] * std::sqrt(r.d[a]) : r.U[i][a];
}

double rdasitescore(const Trdaresult& r, std::int32_t i, std::int32_t a, bool type2, bool fitted) {
  const double v = i > r.N ? r.Fmyst[i - r.N][a] : fitted ? r.Z[i][a] : r.F[i][a];
  return type2 ? rdaunscale(v, r.d[a]) : v;
}

double rdaexplanatoryscore(const Trdaresult& r, std::int32_t m, std::int32_t a, bool type2) {
  return type2 ? r.Rxz[m][a] : rdaunscale(r.Rxz[m][a] * std::sqrt(r.d[a]), r.sumeig);
}

double rdaresidualresponse(const Trdaresult& r, std::int32_t i, std::int32_t k, bool type2) {
  return type2 ? r.Unon[i][k] * std::sqrt(r.dnon[k]) : r.Unon[i][k];
}

double rdaresidualsite(const Trdaresult& r, std::int32_t i, std::int32_t k, bool type2) {
  return type2 ? rdaunscale(r.Fnon[i][k], r.dnon[k]) : r.Fnon[i][k];
}

}  // namespace vemra
