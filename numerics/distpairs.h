#pragma once
// Library-internal: the pair loop shared by the distance builders. A builder
// describes one row of the matrix; fillrows computes the rows in parallel and
// commits exactly what the sequential loop (i = 1..M, j = 1..M, stopping at
// the first failing pair) would have written.

#include <cstdint>
#include <functional>
#include <vector>

#include "arrays.h"
#include "distfailures.h"
#include "roundingzero.h"

namespace vemra::detail {

using vemra::Tdistfailure;

// err := the failure's code.
inline void setdistfailure(Tdistfailure failure, std::int32_t& err) { err = distfailurecode(failure); }

// Sizes the result to (M + 1) x (M + 1), keeping the elements it had.
void sizedistresult(TarrayDD& result, std::int32_t M);

// Where a row stopped: the failing column (0 when the row is complete) and why.
struct Trowstop {
  std::int32_t col = 0;
  Tdistfailure failure = Tdistfailure::none;
};
inline constexpr Trowstop rowdone{};

// row(i, out) writes out[j] for j = 1..M in order and returns at its first
// failing pair without writing it. Rows run concurrently. canfail false: rows
// are written straight into the result. canfail true: rows are computed into
// scratch space and committed in order up to the first failure, so later
// entries keep their values. pairwork estimates the cost of one pair (the
// number of columns); small matrices run on the calling thread. Returns the
// first failure.
using Trowfunction = std::function<Trowstop(std::int32_t i, double* out)>;
Tdistfailure fillrows(TarrayDD& result, std::int32_t M, std::int64_t pairwork, bool canfail,
                      const Trowfunction& row);

// result[j][i] := result[i][j] for 1 <= i < j <= M, in tiles, in parallel.
void mirrorupper(TarrayDD& result, std::int32_t M);

// Pointers to the data rows 1..M (cells 1..N) and whether each row is
// complete (no missing cell).
struct Tdatarows {
  Tdatarows(const TarrayDD& data, std::int32_t M, std::int32_t N);
  const double* operator[](std::int32_t i) const { return rows[i]; }
  bool anymissing() const;
  std::vector<const double*> rows;
  std::vector<char> complete;
  std::int32_t M, N;
};

// The Euclidean distances of the complete rows z[1..M] (columns 1..N) of
// Mahalanobis' builder, whitened from data without values equal within
// rounding: disteuclidean without looking for such values among rows that
// are not data.
void whiteneddistances(const TarrayDD& z, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);

// Per column c = 1..N (entry c): whether two of its known values differ in
// binary but are equal within rounding (rangewithinrounding). In the other
// columns values equal within rounding are equal, and their difference is
// already the valuedifference.
std::vector<char> roundingtiecolumns(const Tdatarows& rows);

// Calls f(a[c], b[c]) for every column c = 1..N known in both rows and
// returns their number k.
template <class F>
inline std::int64_t forshared(const double* a, const double* b, std::int32_t N, F&& f) {
  std::int64_t k = 0;
  for (std::int32_t c = 1; c <= N; ++c)
    if (!ismissing(a[c]) && !ismissing(b[c])) {
      f(a[c], b[c]);
      ++k;
    }
  return k;
}

// A row computed pair by pair: pair(i, j, value) returns the failure of the
// pair (none: value holds the distance).
template <class Pair>
Trowfunction pairrows(std::int32_t M, Pair pair) {
  return [M, pair](std::int32_t i, double* out) -> Trowstop {
    for (std::int32_t j = 1; j <= M; ++j) {
      double value = 0.0;
      const Tdistfailure f = pair(i, j, value);
      if (f != Tdistfailure::none) return {j, f};
      out[j] = value;
    }
    return rowdone;
  };
}

// Runs the rows and sets err to the first failure; true when the matrix is
// complete.
bool buildrows(TarrayDD& result, std::int32_t M, std::int64_t pairwork, bool canfail, std::int32_t& err,
               const Trowfunction& row);

}  // namespace vemra::detail
