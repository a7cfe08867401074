#pragma once
// The Moore-Penrose pseudo-inverse of a square matrix by the singular value
// decomposition.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// ainv := V W+ U^T for the n x n matrix a = U W V^T (svd of svd.h; a is
// overwritten by U). Singular values at or below n * eps * (the largest) count
// as zero (the rank tolerance of LAPACK and NumPy); rank := the number of the
// others. ainv is allocated here, (n + 1) x (n + 1). When the decomposition
// fails, ainv is left empty and the result is false.
bool pseudoinverse(TarrayDD& a, std::int32_t n, TarrayDD& ainv, std::int32_t& rank);

}  // namespace vemra
