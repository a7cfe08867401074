/*
 * Copies numbers between script arrays and the numerical library's arrays, both ways. Library
 * arrays are allocated one element larger in each dimension, because the numbers start at index 1
 * and element 0 is unused. Argument checks come first and raise script errors, so the copying can
 * rely on the number of dimensions. Long copies check in with the running script, by block or by
 * row.
 */
#include "scriptarrays.h"

namespace vemra {

using script::Tarray;
using script::Tkind;
using script::Tvalue;

namespace {

// The upper bound of a dimension as a count of elements from 1.
std::ptrdiff_t countfrom1(const Tarray& a, int dim) { return static_cast<std::ptrdiff_t>(std::max<std::int64_t>(a.hi[dim], 0)); }

}  // namespace

const Tarray& scriptarrayarg(const Tvalue& v) {
  if (v.kind() != Tkind::array) script::fail(QStringLiteral("Array expected"));
  return v.asarray();
}

const Tarray& scriptmatrixarg(const Tvalue& v) {
  if (v.kind() != Tkind::array || v.asarray().dims != 2) script::fail(QStringLiteral("Matrix expected"));
  return v.asarray();
}

std::ptrdiff_t scriptrows(const Tvalue& v) { return countfrom1(scriptmatrixarg(v), 0); }
std::ptrdiff_t scriptcols(const Tvalue& v) { return countfrom1(scriptmatrixarg(v), 1); }

std::ptrdiff_t scriptlength(const Tvalue& v) { return countfrom1(scriptarrayarg(v), 0); }

TarrayD scriptvector(const Tvalue& v) {
  const Tarray& a = scriptarrayarg(v);
  const std::ptrdiff_t n = countfrom1(a, 0);
  TarrayD x(n + 1);
  // A block covers elements from + 1 to to, so consecutive blocks neither overlap nor leave a gap.
  script::inblocks(n, [&](std::int64_t from, std::int64_t to) {
    for (std::int64_t i = from + 1; i <= to; ++i)
      x[i] = script::toreal(a.get(a.dims == 1 ? a.offset(i) : a.offset(i, 1)));
  });
  return x;
}

TarrayD scriptpresentvalues(const Tvalue& v) {
  const TarrayD x = scriptvector(v);
  std::ptrdiff_t k = 0;
  // Counts first, so that the result has its exact size: 3, missing, 5 gives k = 2 and p[1] = 3,
  // p[2] = 5.
  for (std::ptrdiff_t i = 1; i <= datacount(x); ++i) k += !ismissing(x[i]);
  TarrayD p(k + 1);
  k = 0;
  for (std::ptrdiff_t i = 1; i <= datacount(x); ++i)
    if (!ismissing(x[i])) p[++k] = x[i];
  return p;
}

TarrayDD scriptmatrix(const Tvalue& v) {
  const Tarray& a = scriptmatrixarg(v);
  const std::ptrdiff_t m = scriptrows(v), n = scriptcols(v);
  TarrayDD x(m + 1, n + 1);
  for (std::ptrdiff_t i = 1; i <= m; ++i) {
    script::checkrun();
    for (std::ptrdiff_t j = 1; j <= n; ++j) x[i][j] = script::toreal(a.get(a.offset(i, j)));
  }
  return x;
}

Tvalue newscriptvector(std::int64_t n, Tkind elem) {
  if (n < 0) script::fail(QStringLiteral("Negative array size"));
  // A size of 0 is allowed and gives the empty range 1..0.
  const std::int64_t lo[] = {1}, hi[] = {n};
  return Tvalue::array(Tarray::make(1, lo, hi, elem));
}

Tvalue newscriptmatrix(std::int64_t m, std::int64_t n) {
  if (m < 0 || n < 0) script::fail(QStringLiteral("Negative array size"));
  const std::int64_t lo[] = {1, 1}, hi[] = {m, n};
  return Tvalue::array(Tarray::make(2, lo, hi, Tkind::real));
}

Tvalue scriptvalue(const TarrayD& x, std::ptrdiff_t n) {
  Tvalue v = newscriptvector(n);
  Tarray& a = v.mutablearray();
  script::inblocks(n, [&](std::int64_t from, std::int64_t to) {
    // Shifts from index 1 to the flat storage's index 0: a block from 0 to 100 copies x[1]..x[100]
    // into reals[0]..reals[99].
    std::copy(&x[from + 1], &x[to] + 1, a.reals.begin() + from);
  });
  return v;
}

Tvalue scriptvalue(const TarrayDD& x, std::ptrdiff_t m, std::ptrdiff_t n) {
  Tvalue v = newscriptmatrix(m, n);
  Tarray& a = v.mutablearray();
  for (std::ptrdiff_t i = 1; i <= m; ++i) {
    script::checkrun();
    // Storage runs row by row: with n = 3, element (2, 1) goes to position 3.
    for (std::ptrdiff_t j = 1; j <= n; ++j) a.reals[static_cast<std::size_t>((i - 1) * n + j - 1)] = x[i][j];
  }
  return v;
}

}  // namespace vemra
