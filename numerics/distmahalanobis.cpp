#include <cmath>
#include <vector>

#include "distances.h"
#include "distpairs.h"
#include "linsolve.h"
#include "parallel.h"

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

// The pair values sqrt(N Q / k), Q = (x_i - x_j)' S^-1 (x_i - x_j) over the
// shared columns.
class Tquadratic {
 public:
  Tquadratic(const Tdatarows& rows, const TarrayDD& inverse)
      : rows_(rows), sinv_(inverse.data()), stride_(inverse.cols()) {}

  // Scratch space of one thread.
  struct Twork {
    explicit Twork(const Tquadratic& q)
        : diff(static_cast<std::size_t>(q.rows_.N) + 1), w(diff.size()), shared(diff.size()) {}
    std::vector<double> diff, w;
    std::vector<char> shared;
  };

  // False when the rows share no column.
  bool distance(std::int32_t i, std::int32_t j, Twork& work, double& d) const {
    const std::int32_t N = rows_.N;
    const double* a = rows_[i];
    const double* b = rows_[j];
    std::int64_t k = 0;
    for (std::int32_t c = 1; c <= N; ++c) {
      work.shared[c] = !ismissing(a[c]) && !ismissing(b[c]);
      work.diff[c] = work.shared[c] ? a[c] - b[c] : 0.0;
      k += work.shared[c];
    }
    if (k == 0) return false;
    // w_q = sum over shared p of diff_p S^-1[p][q], added in the order of p.
    double* w = work.w.data();
    std::fill(work.w.begin(), work.w.end(), 0.0);
    for (std::int32_t p = 1; p <= N; ++p) {
      if (!work.shared[p]) continue;
      const double dp = work.diff[p];
      const double* srow = sinv_ + p * stride_;
      for (std::int32_t q = 1; q <= N; ++q) w[q] += dp * srow[q];
    }
    double quad = 0.0;
    for (std::int32_t q = 1; q <= N; ++q)
      if (work.shared[q]) quad += w[q] * work.diff[q];
    d = std::sqrt(N * quad / static_cast<double>(k));
    return true;
  }

 private:
  const Tdatarows& rows_;
  const double* sinv_;
  std::int64_t stride_;
};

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
  const Tquadratic pairs(rows, inverse);
  if (rows.anymissing() || N < 1) {
    detail::buildrows(result, M, static_cast<std::int64_t>(N) * N, true, err, false,
                      [&pairs, M](std::int32_t i, double* out) -> detail::Trowstop {
                        Tquadratic::Twork work(pairs);
                        for (std::int32_t j = 1; j <= M; ++j)
                          if (!pairs.distance(i, j, work, out[j])) return {j, Tdistfailure::nocommon};
                        return detail::rowdone;
                      });
    return;
  }
  // Complete rows: no pair fails, and (i, j) and (j, i) are the same sums with
  // every difference negated, so the value is bitwise the same; one is mirrored.
  parallelfor(
      1, M,
      [&pairs, &result](std::int64_t i) {
        Tquadratic::Twork work(pairs);
        for (std::int64_t j = 1; j <= i; ++j) {
          double d = 0.0;
          pairs.distance(static_cast<std::int32_t>(i), static_cast<std::int32_t>(j), work, d);
          result[i][j] = d;
          result[j][i] = d;
        }
      },
      static_cast<std::int64_t>(M) * M * N * N >= 2000000);
}

}  // namespace vemra
