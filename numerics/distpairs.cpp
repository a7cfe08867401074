/*
 * Runs a row function over rows 1..M, in parallel once the work is large enough, and leaves in the
 * result what a sequential loop stopping at the first failing pair would leave. buildrows wraps
 * fillrows and turns its failure into err; the result must already have its size, since neither
 * sets it. Tdatarows gives row functions their cells and completeness flags.
 */
#include "distpairs.h"

#include <algorithm>

#include "parallel.h"

namespace vemra::detail {

namespace {

// Rows per block of the committing mode: enough to keep every thread busy.
constexpr std::int32_t blockrows = 64;
// Below this many column visits a matrix is built on the calling thread.
constexpr std::int64_t parallelwork = 200000;

}  // namespace

void sizedistresult(TarrayDD& result, std::int32_t M) { result.setlength(M + 1, M + 1); }

Tdistfailure fillrows(TarrayDD& result, std::int32_t M, std::int64_t pairwork, bool canfail,
                      const Trowfunction& row) {
  // A pairwork of 0 counts as 1. With M = 100 and pairwork 10 the product is 100000, so the
  // calling thread does it all.
  const bool parallel = static_cast<std::int64_t>(M) * M * std::max<std::int64_t>(pairwork, 1) >= parallelwork;
  if (!canfail) {
    parallelfor(1, M, [&](std::int64_t i) { row(static_cast<std::int32_t>(i), result[i].data()); }, parallel);
    return Tdistfailure::none;
  }
  const std::int32_t rows = std::min(blockrows, M);
  TarrayDD scratch(rows, M + 1);
  std::vector<Trowstop> stops(static_cast<std::size_t>(rows));
  for (std::int32_t first = 1; first <= M; first += rows) {
    const std::int32_t last = std::min(M, first + rows - 1);
    parallelfor(
        first, last,
        [&](std::int64_t i) {
          stops[static_cast<std::size_t>(i - first)] =
              row(static_cast<std::int32_t>(i), scratch[i - first].data());
        },
        parallel);
    for (std::int32_t i = first; i <= last; ++i) {
      const Trowstop stop = stops[static_cast<std::size_t>(i - first)];
      // A failure at column 4 commits columns 1..3 of that row; later rows of the block are
      // dropped with the scratch.
      const std::int32_t written = stop.failure == Tdistfailure::none ? M : stop.col - 1;
      std::copy_n(scratch[i - first].data() + 1, written, result[i].data() + 1);
      if (stop.failure != Tdistfailure::none) return stop.failure;
    }
  }
  return Tdistfailure::none;
}

bool buildrows(TarrayDD& result, std::int32_t M, std::int64_t pairwork, bool canfail, std::int32_t& err,
               const Trowfunction& row) {
  const Tdistfailure failure = fillrows(result, M, pairwork, canfail, row);
  // On success err is left as it was, so the caller has to clear it beforehand.
  if (failure == Tdistfailure::none) return true;
  setdistfailure(failure, err);
  return false;
}

void mirrorupper(TarrayDD& result, std::int32_t M) {
  constexpr std::int32_t tile = 64;
  parallelfor(
      0, (M - 1) / tile,
      [&result, M](std::int64_t t) {
        // Each tile writes only its own rows j0..j1 below the diagonal and reads only above it, so
        // tiles cannot conflict.
        const auto j0 = static_cast<std::int32_t>(t) * tile + 1, j1 = std::min(M, j0 + tile - 1);
        for (std::int32_t i0 = 1; i0 < j1; i0 += tile)
          for (std::int32_t j = j0; j <= j1; ++j) {
            double* row = result[j].data();
            for (std::int32_t i = i0; i < std::min(i0 + tile, j); ++i) row[i] = result[i][j];
          }
      },
      static_cast<std::int64_t>(M) * M >= parallelwork);
}

Tdatarows::Tdatarows(const TarrayDD& data, std::int32_t M_, std::int32_t N_)
    : rows(static_cast<std::size_t>(M_) + 1, nullptr), complete(static_cast<std::size_t>(M_) + 1, 0), M(M_), N(N_) {
  for (std::int32_t i = 1; i <= M; ++i) {
    // Points into data, which must outlive this object and keep its storage.
    rows[i] = data[i].data();
    complete[i] = std::none_of(rows[i] + 1, rows[i] + N + 1, ismissing);
  }
}

bool Tdatarows::anymissing() const {
  // Entry 0 is unused and stays 0, so counting it would always report a missing cell.
  return std::any_of(complete.begin() + 1, complete.end(), [](char c) { return c == 0; });
}

}  // namespace vemra::detail
