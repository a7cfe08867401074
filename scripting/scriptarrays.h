#pragma once
// The arrays of scripts as the numerical library's arrays. Every routine reads
// an array from index 1 up to the upper bound of each dimension (an element 0
// is never read); an element that is not a number is a "Type mismatch". The
// arrays the program's routines make have lower bound 1 in every dimension.

#include <numerics/arrays.h>

#include "scriptvalue.h"

namespace vemra {

// An array argument; anything else is the run-time error "Array expected".
const script::Tarray& scriptarrayarg(const script::Tvalue& v);
// A two-dimensional array argument; anything else is "Matrix expected".
const script::Tarray& scriptmatrixarg(const script::Tvalue& v);

// A data argument: a vector's elements 1..n, or a matrix's first column,
// rows 1..nrows, as a vector used from index 1. Anything but an array is the
// run-time error "Array expected".
TarrayD scriptvector(const script::Tvalue& v);
// The elements of a data argument (as scriptvector reads them) that are not
// missing, in order, as a vector used from index 1.
TarrayD scriptpresentvalues(const script::Tvalue& v);
// A matrix's elements [1..m][1..n] as a matrix used from index 1; anything but
// a two-dimensional array is the run-time error "Matrix expected".
TarrayDD scriptmatrix(const script::Tvalue& v);
// The rows and columns that scriptmatrix reads from a matrix argument;
// anything but a two-dimensional array is the run-time error "Matrix
// expected".
std::ptrdiff_t scriptrows(const script::Tvalue& v);
std::ptrdiff_t scriptcols(const script::Tvalue& v);
// The number of elements that scriptvector reads from a data argument;
// anything but an array is the run-time error "Array expected".
std::ptrdiff_t scriptlength(const script::Tvalue& v);
// The bytes of a vector used from index 1 that holds n numbers.
inline std::int64_t vectorbytes(std::int64_t n) { return (n + 1) * static_cast<std::int64_t>(sizeof(double)); }
// The bytes of a matrix used from index 1 that holds rows x cols numbers.
inline std::int64_t matrixbytes(std::int64_t rows, std::int64_t cols) {
  return (rows + 1) * (cols + 1) * static_cast<std::int64_t>(sizeof(double));
}
// The number of elements of a data argument (as scriptvector reads it).
inline std::ptrdiff_t datacount(const TarrayD& v) { return v.length() - 1; }
// The numbers of a matrix argument (as scriptmatrix reads them).
inline std::ptrdiff_t rowcount(const TarrayDD& a) { return a.length() - 1; }
inline std::ptrdiff_t colcount(const TarrayDD& a) { return a.cols() - 1; }

// New script arrays with indices from 1, filled with the element kind's zero.
script::Tvalue newscriptvector(std::int64_t n, script::Tkind elem = script::Tkind::real);
script::Tvalue newscriptmatrix(std::int64_t m, std::int64_t n);
// x[1..n] and a[1..m][1..n] as new script arrays of numbers.
script::Tvalue scriptvalue(const TarrayD& x, std::ptrdiff_t n);
script::Tvalue scriptvalue(const TarrayDD& a, std::ptrdiff_t m, std::ptrdiff_t n);

}  // namespace vemra
