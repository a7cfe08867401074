#include "mantelcorr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <numerics/parallel.h>
#include <numerics/roundingzero.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

// sum g value / sum g filed over t = q-e..q+e within 1..M, g = weight[t-q+e].
double smoothedat(const std::vector<double>& value, const std::vector<double>& filed,
                  const std::vector<double>& weight, std::int32_t q, std::int32_t e, std::int32_t M) {
  const std::int32_t first = std::max(1, q - e), last = std::min(M, q + e);
  const double* v = value.data();
  const double* f = filed.data();
  const double* g = weight.data() + e;  // g[o], o = t - q
  double num = 0, den = 0;
  for (std::int32_t t = first; t <= last; ++t) {
    num += g[t - q] * v[t];
    den += g[t - q] * f[t];
  }
  return num / den;
}

}  // namespace

TarrayD mantelcorrelogram(const TarrayDD& cmat, std::int32_t M) {
  const std::int32_t top = M / 2;
  TarrayD r(top + 2);
  // Row by row for contiguous reads; each lag still sums its pairs in the
  // order of j.
  std::vector<double> sum(top + 1, 0.0);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = std::max(1, i - top); j <= i; ++j) sum[i - j] += cmat[i][j];
  for (std::int32_t L = 0; L <= top; ++L) r[L + 1] = sum[L] / (M - L);
  return r;
}

TarrayD mantelspectrum(const TarrayD& r, std::int32_t K) {
  double mean = 0, magnitude = 0;
  for (std::int32_t l = 1; l <= K; ++l) {
    mean += r[l];
    magnitude += std::fabs(r[l]);
  }
  mean /= K;
  std::vector<double> centred(K + 1);
  for (std::int32_t l = 1; l <= K; ++l) centred[l] = r[l] - mean;
  // Centring leaves each value a rounding of the correlogram's own size, so
  // a sum within rounding of that size is 0 (the power at frequency 0 always
  // is: the centred values sum to 0).
  TarrayD specy(K);
  for (std::int32_t k = 1; k <= K - 1; ++k) {
    double sum = 0;
    for (std::int32_t l = 1; l <= K; ++l) sum += centred[l] * std::cos((k - 1) * (l - 1) * std::numbers::pi / K);
    specy[k] = std::fabs(withoutresidue(sum, magnitude) / K);
  }
  return specy;
}

Tmantelscalogram mantelscalogram(const TarrayDD& cmat, std::int32_t M, bool parallel) {
  Tmantelscalogram s;
  // From the values themselves: a user's matrix may hold similarities
  // beyond +-2147483647.
  s.minsim = std::numeric_limits<double>::infinity();
  s.maxsim = -std::numeric_limits<double>::infinity();
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M - 1; ++j) {
      s.minsim = std::min(s.minsim, cmat[i][j]);
      s.maxsim = std::max(s.maxsim, cmat[i][j]);
    }
  s.w2 = TarrayDD(M + 1, M + 1);
  for (std::int32_t d = 0; d <= M; ++d)
    for (std::int32_t q = 0; q <= M; ++q) s.w2[d][q] = missingvalue;
  parallelfor(
      1, M - 1,
      [&](std::int64_t lag) {
        const auto d = static_cast<std::int32_t>(lag);
        // The pairs of lag d by position, contiguous for the smoothing: the
        // value (0 where none is filed) and whether one is filed (1 or 0), so
        // that the weighted sums need no branch.
        std::vector<double> value(M + 1, 0.0), filed(M + 1, 0.0);
        for (std::int32_t j = 1; j + d <= M; ++j) {
          const std::int32_t q = (2 * j + d) / 2;
          if (ismissing(cmat[j + d][j])) continue;
          value[q] = cmat[j + d][j];
          filed[q] = 1;
        }
        const double h = d / 4.0;
        const auto e = static_cast<std::int32_t>(truncate(h));
        std::vector<double> weight(2 * e + 1);  // g at t - q = -e..e
        for (std::int32_t o = -e; o <= e; ++o) weight[o + e] = std::exp(-(o / h) * (o / h));
        for (std::int32_t q = 1; q <= M; ++q)
          if (filed[q] != 0) s.w2[d][q] = smoothedat(value, filed, weight, q, e, M);
      },
      parallel);
  return s;
}

}  // namespace vemra
