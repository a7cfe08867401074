#include <algorithm>
#include <cmath>
#include <vector>

#include "distances.h"
#include "distpairs.h"
#include "linsolve.h"
#include "series.h"

namespace vemra {

using detail::Tdatarows;
using detail::Tdistfailure;

namespace {

// The deviations of the cells of each column from the mean of its known
// cells: exactly 0 in a column whose known values are equal within rounding
// (Troundingspread), whose mean rounds off their value (0.7 three times) or
// which differ by rounding alone (0.3 beside 0.1 + 0.2), so that its
// variance is 0, as that of a column alike in binary.
class Tdeviations {
 public:
  explicit Tdeviations(const Tdatarows& rows) : mean_(rows.N + 1), still_(static_cast<std::size_t>(rows.N) + 1) {
    for (std::int32_t c = 1; c <= rows.N; ++c) {
      double s = 0.0;
      std::int64_t k = 0;
      Troundingspread spread;
      for (std::int32_t i = 1; i <= rows.M; ++i)
        if (!ismissing(rows[i][c])) {
          s += rows[i][c];
          spread.add(rows[i][c]);
          ++k;
        }
      mean_[c] = s / static_cast<double>(k);
      still_[c] = spread.none();
    }
  }
  // The deviation of the known cell x of column c.
  double operator()(double x, std::int32_t c) const { return still_[c] ? 0.0 : x - mean_[c]; }

 private:
  TarrayD mean_;
  std::vector<char> still_;
};

// The covariance matrix of the columns with pairwise deletion: each entry over
// the rows where both cells are known, about the column means over each
// column's own known cells, divided by that number of rows minus 1. With
// every row complete the products are accumulated row by row, the upper
// triangle only (each entry still adds its rows in order, so the sums are the
// same bit for bit).
TarrayDD pairwisecovariance(const Tdatarows& rows) {
  const std::int32_t M = rows.M, N = rows.N;
  const Tdeviations deviation(rows);
  TarrayDD cov(N + 1, N + 1);
  if (!rows.anymissing()) {
    TarrayD d(N + 1);
    for (std::int32_t i = 1; i <= M; ++i) {
      for (std::int32_t c = 1; c <= N; ++c) d[c] = deviation(rows[i][c], c);
      for (std::int32_t p = 1; p <= N; ++p) {
        double* cp = cov[p].data();
        const double dp = d[p];
        for (std::int32_t q = p; q <= N; ++q) cp[q] += dp * d[q];
      }
    }
    // The lower triangle is the upper one: the products commute exactly.
    for (std::int32_t p = 1; p <= N; ++p)
      for (std::int32_t q = p; q <= N; ++q) cov[q][p] = cov[p][q] /= static_cast<double>(M - 1);
    return cov;
  }
  for (std::int32_t p = 1; p <= N; ++p)
    for (std::int32_t q = 1; q <= N; ++q) {
      double s = 0.0;
      std::int64_t k = 0;
      for (std::int32_t i = 1; i <= M; ++i) {
        const double x = rows[i][p], y = rows[i][q];
        if (ismissing(x) || ismissing(y)) continue;
        s += deviation(x, p) * deviation(y, q);
        ++k;
      }
      cov[p][q] = s / static_cast<double>(k - 1);
    }
  return cov;
}

// The lower triangular L with L L^T = s (Cholesky-Banachiewicz, rows 1..n);
// false when s is not numerically positive definite.
bool choleskyfactor(const TarrayDD& s, std::int32_t n, TarrayDD& L) {
  L = TarrayDD(n + 1, n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    double* li = L[i].data();
    for (std::int32_t j = 1; j <= i; ++j) {
      const double* lj = L[j].data();
      double sum = s[i][j];
      for (std::int32_t k = 1; k < j; ++k) sum -= li[k] * lj[k];
      if (j < i) {
        li[j] = sum / lj[j];
      } else {
        if (!(sum > 0.0)) return false;
        li[i] = std::sqrt(sum);
      }
    }
  }
  return true;
}

// The complete rows whitened: z_i = L^-1 x_i by forward substitution, so that
// (x_i - x_j)' S^-1 (x_i - x_j) = |z_i - z_j|^2. Rows with a missing cell
// keep their cells (they take the masked quadratic form). False when S is not
// positive definite. The rows are solved a block at a time, column by column
// across the block, so the independent rows fill the vector lanes instead of
// one row's sequential dot chain; each cell still takes the operations of
// z_p = (x_p - sum_{k<p} L_pk z_k) / L_pp in the order k = 1..p-1.
bool whiten(const Tdatarows& rows, const TarrayDD& cov, TarrayDD& z) {
  const std::int32_t M = rows.M, N = rows.N;
  TarrayDD L;
  if (N < 1 || !choleskyfactor(cov, N, L)) return false;
  z = TarrayDD(M + 1, N + 1);
  constexpr std::int32_t block = 8;
  std::vector<double> t(static_cast<std::size_t>(N + 1) * block);
  for (std::int32_t i0 = 1; i0 <= M; i0 += block) {
    const std::int32_t count = std::min(block, M - i0 + 1);
    for (std::int32_t r = 0; r < count; ++r)
      for (std::int32_t c = 1; c <= N; ++c) t[static_cast<std::size_t>(c) * block + r] = rows[i0 + r][c];
    for (std::int32_t p = 1; p <= N; ++p) {
      const double* lp = L[p].data();
      double* tp = t.data() + static_cast<std::size_t>(p) * block;
      for (std::int32_t k = 1; k < p; ++k) {
        const double* tk = t.data() + static_cast<std::size_t>(k) * block;
        const double l = lp[k];
        for (std::int32_t r = 0; r < block; ++r) tp[r] -= l * tk[r];
      }
      for (std::int32_t r = 0; r < block; ++r) tp[r] /= lp[p];
    }
    for (std::int32_t r = 0; r < count; ++r) {
      const double* x = rows[i0 + r];
      double* zi = z[i0 + r].data();
      const bool complete = rows.complete[i0 + r];
      for (std::int32_t c = 1; c <= N; ++c) zi[c] = complete ? t[static_cast<std::size_t>(c) * block + r] : x[c];
    }
  }
  return true;
}

// The pair values sqrt(N Q / k), Q = (x_i - x_j)' S^-1 (x_i - x_j) over the
// shared columns: the squared Euclidean distance of the whitened rows when
// both are complete, else the quadratic form over the shared columns, whose
// differences are 0 where the cells are equal within rounding
// (valuedifference).
class Tquadratic {
 public:
  Tquadratic(const Tdatarows& rows, const TarrayDD& inverse, const TarrayDD* whitened)
      : rows_(rows), sinv_(inverse.data()), stride_(inverse.cols()), whitened_(whitened) {}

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
    if (whitened_ && rows_.complete[i] && rows_.complete[j]) {
      const double* a = (*whitened_)[i].data();
      const double* b = (*whitened_)[j].data();
      double s = 0.0;
      for (std::int32_t c = 1; c <= N; ++c) s += (a[c] - b[c]) * (a[c] - b[c]);
      d = std::sqrt(N * s / N);
      return true;
    }
    const double* a = rows_[i];
    const double* b = rows_[j];
    std::int64_t k = 0;
    for (std::int32_t c = 1; c <= N; ++c) {
      work.shared[c] = !ismissing(a[c]) && !ismissing(b[c]);
      work.diff[c] = work.shared[c] ? valuedifference(a[c], b[c]) : 0.0;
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
  const TarrayDD* whitened_;
};

}  // namespace

void distmahalanobis(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err) {
  // The same distances in any unit: the covariances of data near 1E-160
  // would be subnormal, those near 1E-200 underflow to 0.
  const Tunitmatrix unit(data, M, N);
  const Tdatarows rows(unit.data(), M, N);
  const TarrayDD cov = pairwisecovariance(rows);
  TarrayDD inverse = cov;
  TarrayDD rhs(N + 1, 2);
  std::int32_t inverted = 0;
  gaussinvert(inverse, N, rhs, 1, inverted);
  if (inverted != 0) {
    detail::setdistfailure(inverted == 2 ? Tdistfailure::gausssingular : Tdistfailure::gaussillconditioned, err);
    return;
  }
  // With every row complete the matrix is the Euclidean one of the whitened
  // rows: O(M N^2) for the whitening instead of O(N^2) for every pair. Cells
  // equal within rounding but not in binary whiten to values that differ by
  // their rounding: then every pair takes the quadratic form of its
  // differences.
  const std::vector<char> ties = detail::roundingtiecolumns(rows);
  TarrayDD z;
  const bool whitened = std::none_of(ties.begin(), ties.end(), [](char t) { return t != 0; }) && whiten(rows, cov, z);
  if (whitened && !rows.anymissing()) {
    detail::whiteneddistances(z, result, M, N, err);
    return;
  }
  detail::sizedistresult(result, M);
  const Tquadratic pairs(rows, inverse, whitened ? &z : nullptr);
  detail::buildrows(result, M, static_cast<std::int64_t>(N) * N, rows.anymissing() || N < 1, err,
                    [&pairs, M](std::int32_t i, double* out) -> detail::Trowstop {
                      Tquadratic::Twork work(pairs);
                      for (std::int32_t j = 1; j <= M; ++j)
                        if (!pairs.distance(i, j, work, out[j])) return {j, Tdistfailure::nocommon};
                      return detail::rowdone;
                    });
}

}  // namespace vemra
