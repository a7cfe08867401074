#include "multinorm.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/descriptive.h>
#include <numerics/eigen.h>
#include <numerics/interrupt.h>
#include <numerics/linsolve.h>
#include <numerics/mathfunctions.h>
#include <numerics/numfailures.h>
#include <numerics/parallel.h>
#include <numerics/permutation.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

namespace {

// Sums of cross-products of the columns of X over its n rows, divided by
// n - 1 (the covariance matrix of centred data).
TarrayDD multinormcovar(const TarrayDD& X, std::int32_t n, std::int32_t p) {
  TarrayDD S(p + 1, p + 1);
  for (std::int32_t i = 1; i <= p; ++i) {
    checkinterrupt();
    for (std::int32_t j = 1; j <= p; ++j) {
      double sum = 0;
      for (std::int32_t r = 1; r <= n; ++r) sum += X[r][i] * X[r][j];
      S[i][j] = sum / (n - 1);
    }
  }
  return S;
}

// The eigenvalues (descending) and eigenvectors of the correlation matrix of
// S; false when the rotations did not converge (their estimates are kept).
bool correlationeigen(const TarrayDD& S, std::int32_t p, TarrayD& values, TarrayDD& vectors) {
  TarrayDD C(p + 1, p + 1);
  for (std::int32_t i = 1; i <= p; ++i)
    for (std::int32_t j = 1; j <= p; ++j) C[i][j] = S[i][j] / (std::sqrt(S[i][i]) * std::sqrt(S[j][j]));
  values = TarrayD(p + 1);
  vectors = TarrayDD(p + 1, p + 1);
  std::int32_t rotations = 0;
  const bool converged = jacobieigen(C, p, values, vectors, rotations);
  sorteigen(values, vectors, p);
  return converged;
}

// The Doornik-Hansen transformation y_r = E diag(1/sqrt(lambda)) E'
// diag(1/sqrt(S_jj)) x_r, stored as Y[i][r] (p x n).
TarrayDD doornikhansendata(const TarrayDD& X, const TarrayDD& S, const TarrayD& values, const TarrayDD& E,
                           std::int32_t n, std::int32_t p) {
  TarrayDD H(p + 1, p + 1);
  for (std::int32_t i = 1; i <= p; ++i) {
    checkinterrupt();
    for (std::int32_t j = 1; j <= p; ++j) {
      double sum = 0;
      for (std::int32_t k = 1; k <= p; ++k) sum += E[i][k] * E[j][k] / std::sqrt(values[k]);
      H[i][j] = sum / std::sqrt(S[j][j]);
    }
  }
  TarrayDD Y(p + 1, n + 1);
  for (std::int32_t i = 1; i <= p; ++i) {
    checkinterrupt();
    for (std::int32_t r = 1; r <= n; ++r) {
      double sum = 0;
      for (std::int32_t j = 1; j <= p; ++j) sum += H[i][j] * X[r][j];
      Y[i][r] = sum;
    }
  }
  return Y;
}

// z1^2 + z2^2 of one transformed variable y[1..n], or false when the
// transformation cannot be formed (omega^2 <= 1 or alpha <= 0).
bool doornikhansenterm(const double* y, std::int32_t rows, double& term) {
  const double n = rows;
  double s2 = 0, s3 = 0, s4 = 0;
  for (std::int32_t r = 1; r <= rows; ++r) {
    const double y2 = y[r] * y[r];
    s2 += y2;
    s3 += y2 * y[r];
    s4 += y2 * y2;
  }
  const double rootb1 = std::sqrt(n) * s3 / std::pow(s2, 1.5);
  const double b1 = rootb1 * rootb1;
  const double b2 = n * s4 / (s2 * s2);
  const double beta =
      std::max(1.0, 3 * (n * n + 27 * n - 70) * (n + 1) * (n + 3) / ((n - 2) * (n + 5) * (n + 7) * (n + 9)));
  const double omega2 = std::sqrt(2 * (beta - 1)) - 1;
  if (omega2 <= 1) return false;
  const double delta = 1 / std::sqrt(std::log(std::sqrt(omega2)));
  const double y1 = rootb1 * std::sqrt((omega2 - 1) * (n + 1) * (n + 3) / (12 * (n - 2)));
  const double z1 = delta * std::log(y1 + std::sqrt(y1 * y1 + 1));
  const double Q = (n - 3) * (n + 1) * (n * n + 15 * n - 4);
  const double a = (n - 2) * (n + 5) * (n + 7) * (n * n + 27 * n - 70) / (6 * Q);
  const double c = (n - 7) * (n + 5) * (n + 7) * (n * n + 2 * n - 5) / (6 * Q);
  const double k = (n + 5) * (n + 7) * (n * n * n + 37 * n * n + 11 * n - 313) / (12 * Q);
  const double alpha = a + b1 * c;
  if (alpha <= 0) return false;
  const double chi = 2 * k * (b2 - 1 - b1);
  const double z2 = (std::cbrt(std::fabs(chi) / (2 * alpha)) - 1 + 1 / (9 * alpha)) * std::sqrt(9 * alpha);
  term = z1 * z1 + z2 * z2;
  return true;
}

void doornikhansen(const TarrayDD& Y, std::int32_t n, std::int32_t p, Tmultinorm& t) {
  t.Ep = 0;
  for (std::int32_t i = 1; i <= p; ++i) {
    double term = 0;
    if (!doornikhansenterm(Y[i].data(), n, term)) {
      t.warnings << QStringLiteral("Omnibus test failed");
      return;
    }
    t.Ep += term;
  }
  t.omnibus = true;
  t.pEp = gammq(p, t.Ep / 2);
}

// The rows of D[r][s] = x_r' S^-1 x_s are formed a block at a time on all
// cores and summed on the calling thread in row order, as one running sum.
constexpr std::int32_t mardiablock = 256;

void mardia(const TarrayDD& X, const TarrayDD& Sinv, std::int32_t n, std::int32_t p, Tmultinorm& t) {
  TarrayDD XS(n + 1, p + 1);
  for (std::int32_t r = 1; r <= n; ++r) {
    checkinterrupt();
    for (std::int32_t j = 1; j <= p; ++j) {
      double sum = 0;
      for (std::int32_t k = 1; k <= p; ++k) sum += X[r][k] * Sinv[k][j];
      XS[r][j] = sum;
    }
  }
  std::vector<double> D(static_cast<std::size_t>(mardiablock) * n);
  double skew = 0, skewsize = 0, kurt = 0;
  for (std::int32_t first = 1; first <= n; first += mardiablock) {
    checkinterrupt();
    const std::int32_t rows = std::min(mardiablock, n - first + 1);
    parallelfor(0, rows - 1, [&](std::int64_t b) {
      const double* xs = XS[first + static_cast<std::int32_t>(b)].data();
      double* out = D.data() + b * n;
      for (std::int32_t s = 1; s <= n; ++s) {
        const double* x = X[s].data();
        double sum = 0;
        for (std::int32_t j = 1; j <= p; ++j) sum += xs[j] * x[j];
        out[s - 1] = sum;
      }
    });
    for (std::int32_t b = 0; b < rows; ++b) {
      const double* row = D.data() + static_cast<std::size_t>(b) * n;
      for (std::int32_t s = 0; s < n; ++s) {
        const double cube = row[s] * row[s] * row[s];
        skew += cube;
        skewsize += std::fabs(cube);
      }
      const double diagonal = row[first + b - 1];
      kurt += diagonal * diagonal;
    }
  }
  const double N = n, P = p;
  // Rows symmetric about their centre have no skewness: the cubes cancel
  // in exact arithmetic, and their sum within rounding of the sum of their
  // magnitudes is 0, not a residue (often negative) of either sign.
  t.b1p = withoutresidue(skew, skewsize) / (N * N);
  if (t.b1p < 0) {
    t.warnings << QStringLiteral("Ill-conditioned data, p for skewness may be inaccurate");
    t.b1p = 0.0001;
  }
  t.b2p = kurt / N;
  t.df = P * (P + 1) * (P + 2) / 6;
  t.A = N * t.b1p / 6;
  t.pA = gammq(t.df / 2, t.A / 2);
  const double kprime = (P + 1) * (N + 1) * (N + 3) / (N * ((N + 1) * (P + 1) - 6));
  t.Acorrected = N * t.b1p * kprime / 6;
  t.pAcorrected = gammq(t.df / 2, t.Acorrected / 2);
  t.z = (t.b2p - P * (P + 2)) / std::sqrt(8 * P * (P + 2) / N);
  t.pz = 2 - erfcomp(-std::fabs(t.z) / std::sqrt(2.0));
}

// The refusal of a correlation matrix whose i-th eigenvalue (descending) is
// the first below 1e-10.
QString notfullranktext(std::int32_t i) {
  return QStringLiteral("Data do not have full rank. Suggest run test on PCA scores, first ") +
         QString::number(i - 1) + QStringLiteral(" axes");
}

// The index of the first of values[1..count] (descending) below 1e-10;
// count + 1 when none is.
std::int32_t firstnullvalue(const TarrayD& values, std::int32_t count) {
  std::int32_t i = 1;
  while (i <= count && !(values[i] < 1e-10)) ++i;
  return i;
}

// The eigenvalues (descending) of the correlation matrix C = Z'Z of the n
// centred rows X, Z[r][j] = X[r][j] / sqrt(sum of X[.][j]^2), taken from the
// n x n matrix Z Z', which has the same nonzero eigenvalues: with more
// columns than rows they are all that C has besides zeros, and the n x n
// decomposition takes a moment where the p x p one takes minutes. False
// when the rotations did not converge (their estimates are kept).
bool gramcorrelationvalues(const TarrayDD& X, std::int32_t n, std::int32_t p, TarrayD& values) {
  TarrayDD Z(n + 1, p + 1);
  for (std::int32_t j = 1; j <= p; ++j) {
    double squares = 0;
    for (std::int32_t r = 1; r <= n; ++r) squares += X[r][j] * X[r][j];
    const double root = std::sqrt(squares);
    for (std::int32_t r = 1; r <= n; ++r) Z[r][j] = X[r][j] / root;
  }
  TarrayDD G(n + 1, n + 1);
  for (std::int32_t r = 1; r <= n; ++r) {
    checkinterrupt();
    for (std::int32_t s = 1; s <= n; ++s) {
      double sum = 0;
      for (std::int32_t j = 1; j <= p; ++j) sum += Z[r][j] * Z[s][j];
      G[r][s] = sum;
    }
  }
  values = TarrayD(n + 1);
  TarrayDD vectors(n + 1, n + 1);
  std::int32_t rotations = 0;
  const bool converged = jacobieigen(G, n, values, vectors, rotations);
  sorteigen(values, vectors, n);
  return converged;
}

}  // namespace

Tmultinormdata multinormdata(const Tmyarray& a, bool withingroups) {
  const std::int32_t n = a.numrows, p = a.numcolumns;
  // Each value minus the mean of its group (or of all rows), exactly 0 in a
  // column where the group's values are equal within rounding.
  TarrayI labels(n + 1);
  for (std::int32_t r = 1; r <= n; ++r) labels[r] = withingroups ? a.group1nums[r] : 1;
  const std::int32_t groups = withingroups ? a.numgroups1 : 1;
  TarrayDD means(groups + 1, p + 1);
  labelmeans(a.arr, n, p, labels.data(), groups, means);
  Tmultinormdata data{labeldeviations(a.arr, n, p, labels.data(), groups, means), TarrayBool(p + 1)};
  TarrayDD& X = data.X;
  for (std::int32_t r = 1; r <= n; ++r)
    for (std::int32_t j = 1; j <= p; ++j) {
      if (labels[r] == 0) X[r][j] = 0;
      data.varies[j] = data.varies[j] || X[r][j] != 0;
    }
  for (std::int32_t j = 1; j <= p; ++j) {
    double sum = 0;
    for (std::int32_t r = 1; r <= n; ++r) sum += X[r][j];
    const double mean = sum / n;
    for (std::int32_t r = 1; r <= n; ++r) X[r][j] -= mean;
  }
  return data;
}

Tmultinorm multinormtest(const Tmultinormdata& data, std::int32_t n, std::int32_t p) {
  Tmultinorm t;
  // Each column is tested in the unit of the power of two that brings its
  // largest into [0.5, 1) (exact), so that the covariances of data near
  // 1E-150 do not underflow nor those near 1E160 overflow, beside a column
  // of another magnitude too; the statistics do not change when a column is
  // scaled.
  TarrayDD X = data.X;
  for (std::int32_t j = 1; j <= p; ++j) {
    double largest = 0;
    for (std::int32_t r = 1; r <= n; ++r) largest = std::max(largest, std::fabs(X[r][j]));
    const double unit = unitscalefor(largest);
    for (std::int32_t r = 1; r <= n; ++r) X[r][j] *= unit;
  }
  for (std::int32_t i = 1; i <= p; ++i)
    if (!data.varies[i]) {
      t.warnings << QStringLiteral("Data contains column with zero variance");
      return t;
    }
  TarrayD values;
  if (p > n) {
    // The rank of n centred rows is below n: refused for certain.
    if (!gramcorrelationvalues(X, n, p, values)) t.warnings << jacobifailuretext();
    t.warnings << notfullranktext(firstnullvalue(values, n));
    return t;
  }
  TarrayDD S = multinormcovar(X, n, p);
  TarrayDD E;
  if (!correlationeigen(S, p, values, E)) t.warnings << jacobifailuretext();
  if (const std::int32_t i = firstnullvalue(values, p); i <= p) {
    t.warnings << notfullranktext(i);
    return t;
  }
  doornikhansen(doornikhansendata(X, S, values, E, n, p), n, p, t);

  if (!gaussinvert(S, p)) {
    t.warnings << QStringLiteral("Singular covariance matrix");
    return t;
  }
  mardia(X, S, n, p, t);
  t.computed = true;
  return t;
}

}  // namespace vemra
