#pragma once
// The eigenvectors of axes without variance. Where several axes of a
// decomposition have the eigenvalue 0 (rows that take fewer distinct values
// than there are variables, a residual of a perfect fit), every orthonormal
// basis of the directions the other axes leave is a set of their
// eigenvectors, and the decomposition returns the one that the rounding of
// the data picks: another one for the same data in another unit. They are
// replaced by one basis that the data alone decide.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// The columns k = 1..q of the p x q matrix V (unit eigenvectors in its
// columns) whose eigenvalue d[k] is 0 become the Gram-Schmidt basis of the
// unit vectors e_1, e_2, ... of the p variables, taken in order, against the
// columns of the other axes and those already made; a unit vector whose part
// beyond them is within rounding of 0 (zerowithinrounding relative to its
// length 1) is passed over, and elements within rounding of 0 are 0. A
// single axis of eigenvalue 0 keeps its one direction (up to the sign, which
// the caller's sign rule sets).
void completenullaxes(const TarrayD& d, TarrayDD& V, std::int32_t p, std::int32_t q);

}  // namespace vemra
