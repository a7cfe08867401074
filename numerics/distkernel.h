#pragma once
// Library-internal: a fast path for the column sums of complete rows. For a
// complete row i, the sums of a block of rows j are accumulated together, two
// rows per vector lane pair, from the rows held in column-major panels; each
// pair still adds its columns in the order 1..N, so every value is
// bitwise the one the pair-by-pair loop gives. Pairs with a missing cell take
// the pair-by-pair loop.
//
// A measure Op provides:
//   // one column: x, y and their difference t (0 where they are equal
//   // within rounding, valuedifference), T double or Tlanes
//   template <class T> static void add(T x, T y, T t, T& s0, T& s1);
//   static Tdistfailure finish(double s0, double s1, std::int64_t k, std::int32_t N, double& d);

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "distpairs.h"

namespace vemra::detail {

// Two doubles worked on as one (GCC and Clang vector extension), loaded from
// any address of a double.
using Tlanes = double __attribute__((vector_size(16), aligned(8), may_alias));
using Tlanebits = std::int64_t __attribute__((vector_size(16), aligned(8), may_alias));

inline double magnitude(double x) { return std::fabs(x); }
// |x| of both lanes: the sign bits cleared, as fabs does.
inline Tlanes magnitude(Tlanes x) {
  return reinterpret_cast<Tlanes>(reinterpret_cast<Tlanebits>(x) & Tlanebits{INT64_MAX, INT64_MAX});
}

// x - y of both lanes, 0 in a lane where they are equal within rounding: the
// valuedifference of each, bit for bit.
inline Tlanes valuedifference(Tlanes x, Tlanes y) {
  const Tlanes t = x - y, ax = magnitude(x), ay = magnitude(y);
  const Tlanebits tie = magnitude(t) <= valueroundingtolerance * (ax > ay ? ax : ay);
  return reinterpret_cast<Tlanes>(reinterpret_cast<Tlanebits>(t) & ~tie);
}

// Rows j accumulated together; a multiple of 2 (the lanes).
inline constexpr std::int32_t kernelblock = 8;

// The data rows 1..M in panels of kernelblock rows, each panel column by
// column (cell c of the panel's row jj at c * kernelblock + jj), padded with
// zeros, so a block of rows is read from contiguous memory; and the columns
// that hold values equal within rounding but not in binary, the only ones
// whose differences need the test (none sought without seekties: rows that
// are not data, as the whitened rows of Mahalanobis' distances).
struct Tpanels {
  explicit Tpanels(const Tdatarows& rows, bool seekties = true)
      : width(static_cast<std::size_t>(rows.N + 1) * kernelblock),
        t(static_cast<std::size_t>((rows.M + kernelblock - 1) / kernelblock) * width, 0.0),
        ties(seekties ? roundingtiecolumns(rows) : std::vector<char>(static_cast<std::size_t>(rows.N) + 1, 0)),
        anyties(std::any_of(ties.begin(), ties.end(), [](char t) { return t != 0; })) {
    for (std::int32_t i = 1; i <= rows.M; ++i) {
      double* p = t.data() + static_cast<std::size_t>((i - 1) / kernelblock) * width + (i - 1) % kernelblock;
      for (std::int32_t c = 1; c <= rows.N; ++c) p[static_cast<std::size_t>(c) * kernelblock] = rows[i][c];
    }
  }
  // The panel that starts at row j0 + 1 (j0 a multiple of kernelblock).
  const double* panel(std::int32_t j0) const { return t.data() + static_cast<std::size_t>(j0 / kernelblock) * width; }
  std::size_t width;
  std::vector<double> t;
  std::vector<char> ties;
  bool anyties;
};

// One pair by the shared columns.
template <class Op>
Tdistfailure sharedpair(const double* a, const double* b, std::int32_t N, double& d) {
  double s0 = 0.0, s1 = 0.0;
  const std::int64_t k =
      forshared(a, b, N, [&](double x, double y) { Op::add(x, y, vemra::valuedifference(x, y), s0, s1); });
  return Op::finish(s0, s1, k, N, d);
}

// The sums of the row's cells a[1..N] with those of a block of rows, read
// from its panel. With Ties, the columns that hold values equal within
// rounding but not in binary take the difference that is 0 for them
// (valuedifference); without, no column does (the plain loop).
template <class Op, bool Ties>
[[gnu::always_inline]] inline void addblock(const double* a, const double* panel, std::int32_t N,
                                            const std::vector<char>& ties, Tlanes* s0, Tlanes* s1) {
  for (std::int32_t c = 1; c <= N; ++c) {
    const Tlanes x = {a[c], a[c]};
    const double* y = panel + static_cast<std::size_t>(c) * kernelblock;
    if (Ties && ties[c]) {
#pragma GCC unroll 8
      for (std::int32_t p = 0; p < kernelblock / 2; ++p) {
        const Tlanes b = *reinterpret_cast<const Tlanes*>(y + 2 * p);
        Op::add(x, b, valuedifference(x, b), s0[p], s1[p]);
      }
      continue;
    }
    // Unrolled, so that the sums stay in registers instead of making a
    // store-and-reload chain through the stack on every column.
#pragma GCC unroll 8
    for (std::int32_t p = 0; p < kernelblock / 2; ++p) {
      const Tlanes b = *reinterpret_cast<const Tlanes*>(y + 2 * p);
      Op::add(x, b, x - b, s0[p], s1[p]);
    }
  }
}

// Row i of measure Op from column `from` on: out[j - from] for j = from..M.
// Blocks for complete pairs, the shared-column loop for the others, and the
// row's first failure in column order.
template <class Op>
Trowstop kernelrow(const Tdatarows& rows, const Tpanels& panels, std::int32_t i, std::int32_t from, double* out) {
  const std::int32_t M = rows.M, N = rows.N;
  const double* a = rows[i];
  const bool fast = rows.complete[i] && N >= 1;  // then a complete pair cannot fail
  if (fast) {
    constexpr std::int32_t pairs = kernelblock / 2;
    for (std::int32_t j0 = (from - 1) / kernelblock * kernelblock; j0 < M; j0 += kernelblock) {
      Tlanes s0[pairs] = {}, s1[pairs] = {};
      if (panels.anyties)
        addblock<Op, true>(a, panels.panel(j0), N, panels.ties, s0, s1);
      else
        addblock<Op, false>(a, panels.panel(j0), N, panels.ties, s0, s1);
      const std::int32_t count = std::min(kernelblock, M - j0);
      for (std::int32_t jj = 0; jj < count; ++jj) {
        const std::int32_t j = j0 + jj + 1;
        if (j >= from && rows.complete[j]) Op::finish(s0[jj / 2][jj % 2], s1[jj / 2][jj % 2], N, N, out[j - from]);
      }
    }
  }
  for (std::int32_t j = from; j <= M; ++j) {
    if (fast && rows.complete[j]) continue;
    double d = 0.0;
    const Tdistfailure f = sharedpair<Op>(a, rows[j], N, d);
    if (f != Tdistfailure::none) return {j, f};
    out[j - from] = d;
  }
  return rowdone;
}

// The rows of measure Op, whole.
template <class Op>
Trowfunction kernelrows(const Tdatarows& rows, const Tpanels& panels) {
  return [&rows, &panels](std::int32_t i, double* out) { return kernelrow<Op>(rows, panels, i, 1, out + 1); };
}

}  // namespace vemra::detail
