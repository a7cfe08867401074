#pragma once
// The arrays of scripts as the numerical library's arrays. Every routine reads
// an array from index 1 up to the upper bound of each dimension (an element 0
// is never read); an element that is not a number is a "Type mismatch".

#include <numerics/arrays.h>

#include "scriptvalue.h"

namespace vemra {

// A data argument: a vector's elements 1..n, or a matrix's first column,
// rows 1..nrows, as a vector used from index 1. Anything but an array is the
// run-time error "Array expected".
TarrayD scriptvector(const script::Tvalue& v);
// A matrix's elements [1..m][1..n] as a matrix used from index 1; anything but
// a two-dimensional array is the run-time error "Matrix expected".
TarrayDD scriptmatrix(const script::Tvalue& v);
// The number of elements of a data argument (as scriptvector reads it).
inline std::ptrdiff_t datacount(const TarrayD& v) { return v.length() - 1; }

}  // namespace vemra
