#include "multallometry.h"

#include <atomic>
#include <cmath>
#include <vector>

#include <analyses/ordination/pca.h>
#include <numerics/descriptive.h>
#include <numerics/parallel.h>
#include <numerics/numfailures.h>
#include <numerics/runtimerandom.h>
#include <numerics/sorting.h>

namespace vemra {

namespace {

// Each column of the logs less its mean; a column whose values are equal
// within rounding (a constant measurement, or a resample drawing one
// specimen throughout) exactly 0, not the rounding of its mean, which the
// decomposition would take for a direction of variance.
void centrelogs(TarrayDD& X, std::int32_t M, std::int32_t N) {
  for (std::int32_t j = 1; j <= N; ++j)
    if (columnequalwithinrounding(X, M, j))
      for (std::int32_t i = 1; i <= M; ++i) X[i][j] = 0.0;
  centrecolumns(X, M, N);
}

// The first eigenvector of the centred logs, each element divided by their
// mean, into coeffs[1..N], and the first eigenvalue's percent of the total;
// false when the decomposition failed.
bool allometriccoefficients(TarrayDD X, std::int32_t M, std::int32_t N, TarrayD& coeffs, double& pc1percent,
                            double& meanloading) {
  centrelogs(X, M, N);
  TarrayD d;
  TarrayDD V;
  if (!eigenanalysis(X, M, N, d, V)) return false;
  double total = 0.0, sum = 0.0;
  for (std::int32_t k = 1; k <= N; ++k) total += std::fabs(d[k]);
  for (std::int32_t j = 1; j <= N; ++j) sum += V[j][1];
  const double m = meanloading = sum / N;
  pc1percent = 100.0 * d[1] / total;
  coeffs = TarrayD(N + 1);
  for (std::int32_t j = 1; j <= N; ++j) coeffs[j] = V[j][1] / m;
  return true;
}

// Whether every column of the logs is equal within rounding: identical
// specimens leave no variance to decompose (their centred logs are 0, or
// the rounding of their means), and no first component.
bool novariance(const TarrayDD& logs, std::int32_t M, std::int32_t N) {
  for (std::int32_t j = 1; j <= N; ++j)
    if (!columnequalwithinrounding(logs, M, j)) return false;
  return true;
}

}  // namespace

QString allometryrefusal(const Tmyarray& data) {
  if (data.numrows < 2 || data.numcolumns < 2) return QStringLiteral("At least two rows and columns must be selected");
  for (std::int32_t i = 1; i <= data.numrows; ++i)
    for (std::int32_t j = 1; j <= data.numcolumns; ++j) {
      if (ismissing(data.arr[i][j])) return QStringLiteral("Missing values not supported");
      if (data.arr[i][j] <= 0.0) return QStringLiteral("Zero or negative values not allowed");
    }
  return {};
}

TarrayDD allometrylogs(const Tmyarray& data) {
  TarrayDD logs(data.numrows + 1, data.numcolumns + 1);
  for (std::int32_t i = 1; i <= data.numrows; ++i)
    for (std::int32_t j = 1; j <= data.numcolumns; ++j) logs[i][j] = std::log(data.arr[i][j]);
  return logs;
}

Tallometryresult multallometry(const TarrayDD& logs, std::int32_t M, std::int32_t N) {
  Tallometryresult r;
  r.M = M;
  r.N = N;
  if (novariance(logs, M, N)) {
    r.refusal = QStringLiteral("Total variance is zero");
    return r;
  }
  double m;
  if (!allometriccoefficients(logs, M, N, r.coeffs, r.pc1percent, m)) {
    r.refusal = svdfailuretext();
    return r;
  }
  // The loadings form a unit vector: a mean within rounding of 0 is 0.
  if (std::fabs(m) < 1e-12) {
    r.refusal = QStringLiteral("Allometric coefficients undefined (zero mean loading)");
    return r;
  }
  const std::int32_t B = allometryreplicates;
  for (TarrayD* v : {&r.perc5, &r.perc95, &r.lower, &r.upper}) {
    *v = TarrayD(N + 1);
    for (std::int32_t j = 1; j <= N; ++j) (*v)[j] = missingvalue;
  }

  std::vector<std::int32_t> rows(static_cast<std::size_t>(B) * M);
  for (std::int32_t& row : rows) row = runtimerandom(M) + 1;
  // Replicate b's coefficient of variable j at values[j][b].
  TarrayDD values(N + 1, B + 1);
  std::atomic<bool> failed = false;
  parallelfor(1, B, [&](std::int64_t b) {
    TarrayDD X(M + 1, N + 1);
    const std::int32_t* drawn = rows.data() + (b - 1) * M;
    for (std::int32_t i = 1; i <= M; ++i)
      std::copy(logs[drawn[i - 1]].begin() + 1, logs[drawn[i - 1]].end(), X[i].begin() + 1);
    TarrayD c;
    double pct, m;
    if (!allometriccoefficients(std::move(X), M, N, c, pct, m)) {
      failed = true;
      return;
    }
    for (std::int32_t j = 1; j <= N; ++j) values[j][b] = c[j];
  });
  if (failed) {
    r.warnings << svdfailuretext();
    return r;
  }
  TarrayD x(B + 1);
  for (std::int32_t j = 1; j <= N; ++j) {
    std::copy(values[j].begin() + 1, values[j].end(), x.begin() + 1);
    heapsort(B, x);
    r.perc5[j] = x[50];
    r.perc95[j] = x[1950];
    r.lower[j] = 2.0 * r.coeffs[j] - r.perc95[j];
    r.upper[j] = 2.0 * r.coeffs[j] - r.perc5[j];
  }
  r.limits = true;
  return r;
}

}  // namespace vemra
