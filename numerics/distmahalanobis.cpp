#include <cmath>
#include <vector>

#include "distances.h"
#include "distpairs.h"
#include "linsolve.h"

namespace vemra {

using detail::Tdatarows;
using detail::Tdistfailure;

namespace {

// The covariance matrix of the columns with pairwise deletion: each entry over
// the rows where both cells are known, about the column means over each
// column's own known cells, divided by that number of rows minus 1.
TarrayDD pairwisecovariance(const Tdatarows& rows) {
  const std::int32_t M = rows.M, N = rows.N;
  TarrayD mean(N + 1);
  for (std::int32_t c = 1; c <= N; ++c) {
    double s = 0.0;
    std::int64_t k = 0;
    for (std::int32_t i = 1; i <= M; ++i)
      if (!ismissing(rows[i][c])) {
        s += rows[i][c];
        ++k;
      }
    mean[c] = s / static_cast<double>(k);
  }
  TarrayDD cov(N + 1, N + 1);
  for (std::int32_t p = 1; p <= N; ++p)
    for (std::int32_t q = 1; q <= N; ++q) {
      double s = 0.0;
      std::int64_t k = 0;
      for (std::int32_t i = 1; i <= M; ++i) {
        const double x = rows[i][p], y = rows[i][q];
        if (ismissing(x) || ismissing(y)) continue;
        s += (x - mean[p]) * (y - mean[q]);
        ++k;
      }
      cov[p][q] = s / static_cast<double>(k - 1);
    }
  return cov;
}

}  // namespace

void distmahalanobis(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err) {
  const Tdatarows rows(data, M, N);
  TarrayDD inverse = pairwisecovariance(rows);
  TarrayDD rhs(N + 1, 2);
  std::int32_t inverted = 0;
  gaussinvert(inverse, N, rhs, 1, inverted, false);
  if (inverted != 0) {
    err = inverted;
    return;
  }
  detail::sizedistresult(result, M);
  const double* sinv = inverse.data();
  const std::int64_t stride = inverse.cols();
  detail::buildrows(
      result, M, static_cast<std::int64_t>(N) * N, rows.anymissing() || N < 1, err, false,
      [&rows, sinv, stride, M, N](std::int32_t i, double* out) -> detail::Trowstop {
        std::vector<double> diff(static_cast<std::size_t>(N) + 1), w(static_cast<std::size_t>(N) + 1);
        std::vector<char> shared(static_cast<std::size_t>(N) + 1);
        for (std::int32_t j = 1; j <= M; ++j) {
          const double* a = rows[i];
          const double* b = rows[j];
          std::int64_t k = 0;
          for (std::int32_t c = 1; c <= N; ++c) {
            shared[c] = !ismissing(a[c]) && !ismissing(b[c]);
            diff[c] = shared[c] ? a[c] - b[c] : 0.0;
            k += shared[c];
          }
          if (k == 0) return {j, Tdistfailure::nocommon};
          // w_q = sum over shared p of diff_p S^-1[p][q], added in the order of p.
          std::fill(w.begin(), w.end(), 0.0);
          for (std::int32_t p = 1; p <= N; ++p) {
            if (!shared[p]) continue;
            const double dp = diff[p];
            const double* srow = sinv + p * stride;
            for (std::int32_t q = 1; q <= N; ++q) w[q] += dp * srow[q];
          }
          double quad = 0.0;
          for (std::int32_t q = 1; q <= N; ++q)
            if (shared[q]) quad += w[q] * diff[q];
          out[j] = std::sqrt(N * quad / static_cast<double>(k));
        }
        return detail::rowdone;
      });
}

}  // namespace vemra
