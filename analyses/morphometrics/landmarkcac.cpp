#include "landmarkcac.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/eigen.h>
#include <numerics/linefit.h>
#include <numerics/numfailures.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <numerics/svd.h>

#include <analyses/ordination/pca.h>

namespace vemra {

namespace {

bool cacingroup(std::int32_t g) { return g >= 1 && g != missinggroup; }

// X := Y less the means of its rows' groups; rows of no group less the
// overall means.
void cacgroupcentre(const TarrayDD& Y, const TarrayI& groups, int M, int N, TarrayDD& X) {
  std::int32_t G = 0;
  for (int i = 1; i <= M; ++i)
    if (cacingroup(groups[i])) G = std::max(G, groups[i]);
  std::vector<double> sums(static_cast<std::size_t>(G) + 1);
  std::vector<int> counts(static_cast<std::size_t>(G) + 1);
  for (int i = 1; i <= M; ++i)
    if (cacingroup(groups[i])) ++counts[groups[i]];
  for (int j = 1; j <= N; ++j) {
    std::fill(sums.begin(), sums.end(), 0.0);
    double overall = 0;
    for (int i = 1; i <= M; ++i) {
      overall += Y[i][j];
      if (cacingroup(groups[i])) sums[groups[i]] += Y[i][j];
    }
    overall /= M;
    for (int i = 1; i <= M; ++i)
      X[i][j] = Y[i][j] - (cacingroup(groups[i]) ? sums[groups[i]] / counts[groups[i]] : overall);
  }
}

void caccentrecolumns(TarrayDD& X, int M, int N) {
  for (int j = 1; j <= N; ++j) {
    double mean = 0;
    for (int i = 1; i <= M; ++i) mean += X[i][j];
    mean /= M;
    for (int i = 1; i <= M; ++i) X[i][j] -= mean;
  }
}

// R² of the least-squares lines of X's columns on s.
double cacrsquared(const TarrayDD& X, const TarrayD& s, int M, int N) {
  TarrayD y, sig;
  y.setlength(M + 1);
  sig.setlength(M + 1);
  double fitted = 0, residual = 0;
  for (int j = 1; j <= N; ++j) {
    for (int i = 1; i <= M; ++i) y[i] = X[i][j];
    double alpha = 0, beta = 0, siga = 0, sigb = 0, chi2 = 0, q = 0;
    bool err = false;
    linefit(s, y, M, sig, 0, alpha, beta, siga, sigb, chi2, q, false, err);
    for (int i = 1; i <= M; ++i) {
      const double yhat = alpha + beta * s[i];
      fitted += yhat * yhat;
      residual += (X[i][j] - yhat) * (X[i][j] - yhat);
    }
  }
  return fitted / (fitted + residual);
}

}  // namespace

int Tlandmarkcac::offered() const {
  int k = 0;
  while (k + 1 < numcomp && !(d[k + 1] < 1e-30)) ++k;
  return k;
}

double Tlandmarkcac::cacscore(int i) const {
  double c = 0;
  for (int j = 1; j <= N; ++j) c += landcenter[i][j] * a[j];
  return c;
}

double Tlandmarkcac::rscscore(int i, int k, bool eigenvaluescale) const {
  double r = 0;
  for (int j = 1; j <= N; ++j) r += landcenter[i][j] * V[j][k];
  if (!eigenvaluescale) return r;
  return d[k] == 0 ? 0 : r * unit / std::sqrt(d[k]);
}

double Tlandmarkcac::loading(int j, int k, bool eigenvaluescale) const {
  if (!eigenvaluescale) return V[j][k];
  return d[k] == 0 ? 0 : V[j][k] * std::sqrt(d[k]) / unit;
}

double Tlandmarkcac::eigenvalue(int k) const { return d[k] / unit / unit; }

bool landmarkcac(const TarrayDD& Y, const TarrayD& size, const TarrayI& groups, int M, int N,
                               const Tlandmarkcacoptions& options, Tlandmarkcac& result) {
  Tlandmarkcac r;
  r.M = M;
  r.N = N;
  r.sizevec.setlength(M + 1);
  for (int i = 1; i <= M; ++i) r.sizevec[i] = options.logsizes ? std::log(size[i]) : size[i];
  r.meanshape.setlength(N + 1);
  r.landcenter.setlength(M + 1, N + 1);
  for (int j = 1; j <= N; ++j) {
    for (int i = 1; i <= M; ++i) r.meanshape[j] += Y[i][j];
    r.meanshape[j] /= M;
    for (int i = 1; i <= M; ++i) r.landcenter[i][j] = Y[i][j] - r.meanshape[j];
  }

  TarrayDD X;
  X.setlength(M + 1, N + 1);
  if (options.centregroups && groups.length() > M) {
    cacgroupcentre(Y, groups, M, N, X);
  } else {
    for (int i = 1; i <= M; ++i)
      for (int j = 1; j <= N; ++j) X[i][j] = Y[i][j];
  }
  caccentrecolumns(X, M, N);
  // A coordinate without spread (within its groups) leaves X the rounding of
  // its means alone, which would make a loading of its own.
  clearroundingcolumns(X, M, N, columnmagnitudes(Y, M, N));
  // Specimens of one shape leave X only the rounding of Y's means, which
  // the unit below would raise to a spread.
  if (zerowithinrounding(largestpresent(X, M, N), largestpresent(Y, M, N))) {
    result.refusal = QStringLiteral("Total variance is zero");
    return false;
  }
  // X and the sizes in powers of two (exact) that bring their largest
  // magnitudes into [0.5, 1): the direction a, the decomposition and R² are
  // the same, and no product of them underflows at 1E-298 or overflows.
  r.unit = unitscalefor(largestpresent(X, M, N));
  scalepresent(X, M, N, r.unit);
  const TarrayD s = scaledpresent(r.sizevec, M, unitscale(r.sizevec, M));

  double S = 0, norm = 0;
  for (int i = 1; i <= M; ++i) S += s[i] * s[i];
  r.a.setlength(N + 1);
  for (int j = 1; j <= N; ++j) {
    for (int i = 1; i <= M; ++i) r.a[j] += X[i][j] * s[i];
    r.a[j] /= S;
    norm += r.a[j] * r.a[j];
  }
  norm = std::sqrt(norm);
  for (int j = 1; j <= N; ++j) r.a[j] /= norm;

  TarrayDD R;
  R.setlength(M + 1, N + 1);
  for (int i = 1; i <= M; ++i) {
    double projection = 0;
    for (int k = 1; k <= N; ++k) projection += X[i][k] * r.a[k];
    for (int j = 1; j <= N; ++j) R[i][j] = X[i][j] - projection * r.a[j];
  }
  caccentrecolumns(R, M, N);

  std::int32_t err = 0;
  r.d.setlength(N + 1);
  r.V.setlength(N + 1, N + 1);
  svd(R, M, N, r.d, r.V, err);
  if (err > 0) {
    result.refusal = svdfailuretext();
    return false;
  }
  // A coordinate that takes no part in R leaves its rows of V the rounding
  // of the decomposition.
  clearvectorresidues(r.V, N, N);
  for (int k = 1; k <= N; ++k) r.d[k] = r.d[k] * r.d[k] / (M - 1);
  sorteigen(r.d, r.V, N);
  r.numcomp = M - 1 < N ? M - 1 : N - options.reserved;

  for (int k = 1; k < r.numcomp; ++k) r.totalvariance += std::abs(r.d[k]);
  if (r.totalvariance == 0) {
    result.refusal = QStringLiteral("Total variance is zero");
    return false;
  }
  signconvention(r.V);
  r.R2 = cacrsquared(X, r.sizevec, M, N);
  result = std::move(r);
  return true;
}

}  // namespace vemra
