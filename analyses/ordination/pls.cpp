#include "pls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/dataunit.h>
#include <numerics/descriptive.h>
#include <numerics/distances.h>
#include <numerics/eigen.h>
#include <numerics/random.h>
#include <numerics/roundingzero.h>
#include <numerics/numfailures.h>
#include <numerics/series.h>
#include <numerics/svd.h>
#include <numerics/truncate.h>

#include "constrained.h"
#include "pca.h"

namespace vemra {

namespace {

// Singular values (descending) and, when asked, vectors of the p1 x p2
// cross matrix, the values and vector elements within rounding of 0 set to
// 0; false when the decomposition did not converge.
bool plsdecompose(const TarrayDD& R12, std::int32_t p1, std::int32_t p2, TarrayD& D, TarrayDD& F1, TarrayDD& F2) {
  F1 = R12;
  D = TarrayD(p2 + 1);
  F2 = TarrayDD(p2 + 1, p2 + 1);
  std::int32_t err = 0;
  svd(F1, p1, p2, D, F2, err);
  if (err != 0) return false;
  clearvalueresidues(D, p2);
  clearvectorresidues(F1, p1, p2);
  clearvectorresidues(F2, p2, p2);
  sorteigen2(D, F2, F1, p2, p1);
  return true;
}

// Each pair of axes takes the sign that the components' rule gives block 1's
// vector, and block 2's vector follows it, so that the pair keeps the sign of
// the covariance it carries: the decomposition's own signs change with the
// rounding of the data's unit. A pair without covariance (D[k] = 0) has no
// sign to keep: block 2's vector takes the rule by itself.
void pairsigns(TarrayDD& F1, TarrayDD& F2, const TarrayD& D, std::int32_t p1, std::int32_t p2) {
  const TarrayDD before = F1;
  signconvention(F1);
  TarrayDD own = F2;
  signconvention(own);
  for (std::int32_t k = 1; k <= p2; ++k) {
    if (D[k] == 0.0) {
      for (std::int32_t j = 1; j <= p2; ++j) F2[j][k] = own[j][k];
      continue;
    }
    std::int32_t i = 1;
    while (i <= p1 && before[i][k] == 0.0) ++i;
    if (i <= p1 && F1[i][k] != before[i][k])
      for (std::int32_t j = 1; j <= p2; ++j) F2[j][k] = -F2[j][k];
  }
}

// The scores of the p columns of arr from offset + 1 on along the axes
// 1..axes of the loadings F: sum_j arr[i][offset + j] F[j][k]. An axis along
// which the rows' scores are equal within rounding of the values they were
// formed from (Troundingspread; formed[j] the largest magnitude of column j
// before centring, in the unit of arr) scores 0: the block does not vary
// along it, as two equal columns do not along (1, -1) / sqrt 2.
TarrayDD blockscores(const TarrayDD& arr, std::int32_t M, std::int32_t offset, std::int32_t p, const TarrayDD& F,
                     std::int32_t axes, const TarrayD& formed) {
  TarrayDD S(M + 1, axes + 1);
  for (std::int32_t k = 1; k <= axes; ++k) {
    double size = 0.0;
    for (std::int32_t j = 1; j <= p; ++j) size += formed[offset + j] * std::fabs(F[j][k]);
    Troundingspread spread;
    for (std::int32_t i = 1; i <= M; ++i) {
      for (std::int32_t j = 1; j <= p; ++j) S[i][k] += arr[i][offset + j] * F[j][k];
      spread.add(S[i][k], size);
    }
    if (spread.none())
      for (std::int32_t i = 1; i <= M; ++i) S[i][k] = 0.0;
  }
  return S;
}

}  // namespace

void PLScovar(const TarrayDD& arr, TarrayDD& R12, std::int32_t p1, std::int32_t p2, std::int32_t M,
              const std::int32_t* order) {
  R12 = TarrayDD(p1 + 1, p2 + 1);
  for (std::int32_t r = 1; r <= M; ++r) {
    const double* a = &arr[order[r]][0];
    const double* b = &arr[r][p1];
    for (std::int32_t i = 1; i <= p1; ++i) {
      double* row = &R12[i][0];
      for (std::int32_t j = 1; j <= p2; ++j) row[j] += a[i] * b[j];
    }
  }
  for (std::int32_t i = 1; i <= p1; ++i)
    for (std::int32_t j = 1; j <= p2; ++j) R12[i][j] /= (M - 1);
}

void plsshuffle(std::int32_t* order, std::int32_t M) {
  for (std::int32_t q = M; q >= 2; --q) {
    const std::int32_t i = static_cast<std::int32_t>(truncate(randomuniform() * q)) + 1;
    std::swap(order[i], order[q]);
  }
}

bool twoblockpls(const Tmyarray& data, std::int32_t p1, bool correlation, std::int32_t permutations,
                 Tplsresult& r) {
  r = Tplsresult{};
  const std::int32_t M = r.M = data.numrows, N = r.N = data.numcolumns;
  const std::int32_t p2 = r.p2 = N - p1;
  r.p1 = p1;
  r.correlation = correlation;
  r.permutations = permutations;
  r.refusal = imputedblock(data.arr, 0, M, 0, N, data.colnames, r.arr);
  if (!r.refusal.isEmpty()) return false;
  TarrayD sd(N + 1);
  const TarrayD magnitude = columnmagnitudes(r.arr, M, N);
  for (std::int32_t j = 1; j <= N; ++j) {
    double s = 0.0;
    for (std::int32_t i = 1; i <= M; ++i) s += r.arr[i][j];
    for (std::int32_t i = 1; i <= M; ++i) r.arr[i][j] -= s / M;
  }
  clearroundingcolumns(r.arr, M, N, magnitude);
  for (std::int32_t j = 1; j <= N; ++j) sd[j] = columnsd(r.arr, M, j, 0.0);
  TarrayD formed = magnitude;  // the magnitude of each column's values, in the unit of arr
  if (correlation)
    for (std::int32_t j = 1; j <= N; ++j) {
      if (sd[j] == 0.0) {
        r.refusal = QStringLiteral("Zero variance in column");
        return false;
      }
      for (std::int32_t i = 1; i <= M; ++i) r.arr[i][j] /= sd[j];
      formed[j] /= sd[j];
    }
  // The imputed blocks have no missing cell: the build cannot fail.
  std::int32_t err = 0;
  disteuclidean(r.arr, r.distmat, M, N, err);
  std::vector<std::int32_t> order(static_cast<std::size_t>(M) + 1);
  for (std::int32_t i = 0; i <= M; ++i) order[static_cast<std::size_t>(i)] = i;
  double largest = 0.0;
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) largest = std::max(largest, std::fabs(r.arr[i][j]));
  r.scale = unitscalefor(largest);
  TarrayDD scaled = r.arr;
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) scaled[i][j] *= r.scale;
  TarrayDD R12;
  PLScovar(scaled, R12, p1, p2, M, order.data());
  if (!plsdecompose(R12, p1, p2, r.D, r.F1, r.F2)) {
    r.refusal = svdfailuretext();
    return false;
  }
  pairsigns(r.F1, r.F2, r.D, p1, p2);
  r.pmin = std::min(p1, p2);
  r.S1 = blockscores(r.arr, M, 0, p1, r.F1, r.pmin, formed);
  r.S2 = blockscores(r.arr, M, p1, p2, r.F2, r.pmin, formed);
  double& S = r.S;
  for (std::int32_t k = 1; k <= r.pmin; ++k) S += r.D[k] * r.D[k];
  r.share = TarrayD(r.pmin + 1);
  for (std::int32_t k = 1; k <= r.pmin; ++k) r.share[k] = S > 0.0 ? 100.0 * r.D[k] * r.D[k] / S : missingvalue;

  if (permutations > 0) {
    TarrayD count(r.pmin + 1);
    bool failed = false;
    for (std::int32_t t = 1; t <= permutations; ++t) {
      plsshuffle(order.data(), M);
      PLScovar(scaled, R12, p1, p2, M, order.data());
      TarrayD d;
      TarrayDD f1, f2;
      if (!plsdecompose(R12, p1, p2, d, f1, f2)) {
        failed = true;
        continue;
      }
      double T = 0.0;
      for (std::int32_t k = 1; k <= r.pmin; ++k) T += d[k] * d[k];
      for (std::int32_t k = 1; k <= r.pmin; ++k)
        if (d[k] * d[k] / T >= r.D[k] * r.D[k] / S) count[k] += 1.0;
    }
    if (failed) r.warnings << svdfailuretext();
    r.p = TarrayD(r.pmin + 1);
    for (std::int32_t k = 1; k <= r.pmin; ++k)
      r.p[k] = S > 0.0 ? (count[k] + 1.0) / (permutations + 1.0) : missingvalue;
  }

  // The largest S, that of the blocks' standard deviations (1 each with the
  // correlation option), in the same unit.
  TarrayD unitsd(N + 1);
  for (std::int32_t j = 1; j <= N; ++j) unitsd[j] = correlation ? r.scale : sd[j] * r.scale;
  double maximum = 0.0;
  for (std::int32_t i = 1; i <= p1; ++i)
    for (std::int32_t j = 1; j <= p2; ++j) maximum += (unitsd[i] * unitsd[p1 + j]) * (unitsd[i] * unitsd[p1 + j]);
  r.sqcovar = maximum > 0.0 ? 100.0 * S / maximum : missingvalue;
  todataunit(r, r.scale);
  return true;
}

double plsscore(const Tplsresult& r, std::int32_t block, std::int32_t i, std::int32_t k) {
  return block == 1 ? r.S1[i][k] : r.S2[i][k];
}

}  // namespace vemra
