#pragma once
// Library-internal: a fast path for the column sums of complete rows. For a
// complete row i, the sums of a block of rows j are accumulated together, the
// data held column by column, so the inner loop runs over j and vectorises;
// each pair still adds its columns in the order 1..N, so every value is
// bitwise the one the pair-by-pair loop gives. Pairs with a missing cell take
// the pair-by-pair loop.
//
// A measure Op provides:
//   static void add(double x, double y, double& s0, double& s1);  // one column
//   static Tdistfailure finish(double s0, double s1, std::int64_t k, std::int32_t N, double& d);

#include <vector>

#include "distpairs.h"

namespace vemra::detail {

inline constexpr std::int32_t kernelblock = 32;

// The data rows 1..M column by column: column c at c * stride, padded with zeros.
struct Tcolumnmajor {
  explicit Tcolumnmajor(const Tdatarows& rows)
      : stride((rows.M + kernelblock - 1) / kernelblock * kernelblock),
        t(static_cast<std::size_t>(rows.N + 1) * static_cast<std::size_t>(stride), 0.0) {
    for (std::int32_t i = 1; i <= rows.M; ++i)
      for (std::int32_t c = 1; c <= rows.N; ++c) t[static_cast<std::size_t>(c) * stride + i - 1] = rows[i][c];
  }
  const double* column(std::int32_t c) const { return t.data() + static_cast<std::size_t>(c) * stride; }
  std::int64_t stride;
  std::vector<double> t;
};

// One pair by the shared columns.
template <class Op>
Tdistfailure sharedpair(const double* a, const double* b, std::int32_t N, double& d) {
  double s0 = 0.0, s1 = 0.0;
  const std::int64_t k = forshared(a, b, N, [&](double x, double y) { Op::add(x, y, s0, s1); });
  return Op::finish(s0, s1, k, N, d);
}

// The rows of measure Op: blocks for complete pairs, the shared-column loop
// for the others, and the row's first failure in column order.
template <class Op>
Trowfunction kernelrows(const Tdatarows& rows, const Tcolumnmajor& columns) {
  return [&rows, &columns](std::int32_t i, double* out) -> Trowstop {
    const std::int32_t M = rows.M, N = rows.N;
    const double* a = rows[i];
    const bool fast = rows.complete[i] && N >= 1;  // then a complete pair cannot fail
    if (fast) {
      for (std::int32_t j0 = 0; j0 < M; j0 += kernelblock) {
        double s0[kernelblock] = {}, s1[kernelblock] = {};
        for (std::int32_t c = 1; c <= N; ++c) {
          const double x = a[c];
          const double* y = columns.column(c) + j0;
          for (std::int32_t jj = 0; jj < kernelblock; ++jj) Op::add(x, y[jj], s0[jj], s1[jj]);
        }
        const std::int32_t count = std::min(kernelblock, M - j0);
        for (std::int32_t jj = 0; jj < count; ++jj)
          if (rows.complete[j0 + jj + 1]) Op::finish(s0[jj], s1[jj], N, N, out[j0 + jj + 1]);
      }
    }
    for (std::int32_t j = 1; j <= M; ++j) {
      if (fast && rows.complete[j]) continue;
      double d = 0.0;
      const Tdistfailure f = sharedpair<Op>(a, rows[j], N, d);
      if (f != Tdistfailure::none) return {j, f};
      out[j] = d;
    }
    return rowdone;
  };
}

}  // namespace vemra::detail
