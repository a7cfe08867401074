#include "mantelcorr.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <numerics/parallel.h>
#include <numerics/truncate.h>

namespace vemra {

TarrayD mantelcorrelogram(const TarrayDD& cmat, std::int32_t M) {
  TarrayD r(M / 2 + 2);
  for (std::int32_t L = 0; L <= M / 2; ++L) {
    double sum = 0;
    for (std::int32_t j = 1; j <= M - L; ++j) sum += cmat[j + L][j];
    r[L + 1] = sum / (M - L);
  }
  return r;
}

TarrayD mantelspectrum(const TarrayD& r, std::int32_t K) {
  double mean = 0;
  for (std::int32_t l = 1; l <= K; ++l) mean += r[l];
  mean /= K;
  std::vector<double> centred(K + 1);
  for (std::int32_t l = 1; l <= K; ++l) centred[l] = r[l] - mean;
  TarrayD specy(K);
  for (std::int32_t k = 1; k <= K - 1; ++k) {
    double sum = 0;
    for (std::int32_t l = 1; l <= K; ++l) sum += centred[l] * std::cos((k - 1) * (l - 1) * std::numbers::pi / K);
    specy[k] = std::fabs(sum / K);
  }
  return specy;
}

Tmantelscalogram mantelscalogram(const TarrayDD& cmat, std::int32_t M, bool parallel) {
  Tmantelscalogram s;
  s.minsim = 2147483647;
  s.maxsim = -2147483647;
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
        // The pairs of lag d by position, contiguous for the smoothing.
        std::vector<double> filed(M + 1, missingvalue);
        for (std::int32_t j = 1; j + d <= M; ++j) filed[(2 * j + d) / 2] = cmat[j + d][j];
        const double h = d / 4.0;
        const auto e = static_cast<std::int32_t>(truncate(h));
        std::vector<double> weight(e + 1);
        for (std::int32_t o = 0; o <= e; ++o) weight[o] = std::exp(-(o / h) * (o / h));
        for (std::int32_t q = 1; q <= M; ++q) {
          if (ismissing(filed[q])) continue;
          double num = 0, den = 0;
          for (std::int32_t t = std::max(1, q - e), last = std::min(M, q + e); t <= last; ++t)
            if (!ismissing(filed[t])) {
              const double g = weight[std::abs(t - q)];
              num += g * filed[t];
              den += g;
            }
          s.w2[d][q] = num / den;
        }
      },
      parallel);
  return s;
}

}  // namespace vemra
