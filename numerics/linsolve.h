#pragma once
// Dense linear solvers: Gauss-Jordan inversion with simultaneous solution of
// right-hand sides, and Crout LU decomposition. Arrays are used from index 1.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// Gauss-Jordan elimination with full pivoting (Numerical Recipes, gaussj):
// a (n x n) := a^-1 and b (n x m) := a^-1 b. On a singular matrix (the pivot
// search meets a column twice) err := 2, on an ill-conditioned one err := 1:
// a pivot that is zero within rounding of the magnitudes it was formed from
// (at most 1e-12 of the largest of the element and the products the
// elimination subtracted from it, roundingzero.h), or whose reciprocal
// overflows. The test follows the scale of the matrix and of each of its rows
// and columns: a matrix in any unit, or of variables in different units, is
// judged alike, and a singular one whose rounding left a small pivot is
// refused. a and b are then partly transformed. Nothing is shown:
// gaussfailuretext(err) of numfailures.h words the failure. err is only ever
// set. From order 30 on a matrix of finite values is inverted by LAPACK's LU
// decomposition with partial pivoting (lapackcalls.h) instead, the same
// results to rounding; a matrix with a pivot below 1e-12 of its largest
// element goes through the elimination, which then decides and sets err. The
// elimination calls the caller's stop check (interrupt.h) before each pivot.
// A matrix whose largest element lies below 2^-64 is inverted in the unit of
// the power of two that brings it into [0.5, 1) (exact), clear of the
// subnormal numbers.
void gaussinvert(TarrayDD& a, std::int32_t n, TarrayDD& b, std::int32_t m, std::int32_t& err);
// a := a^-1 by gaussinvert; false when it fails.
bool gaussinvert(TarrayDD& a, std::int32_t n);

// gaussinvert of a cross-product matrix a = X'X of centred columns, or of
// their correlation matrix (symmetric, positive semi-definite; one zero
// right-hand side), which also refuses, as singular, a matrix that is
// singular within rounding: collinear columns (c = a + b, two centred rows)
// leave a pivot of rounding where the exact elimination meets 0. Such an
// inverse shows a variance inflation factor a_kk (a^-1)_kk = 1 / (1 - R_k^2)
// whose 1 - R_k^2 is zero within rounding of 1 (roundingzero.h), or one that
// is not positive (R_k the multiple correlation of column k with the others;
// a test that no scaling of the columns changes). err := gaussinvert's code
// when the elimination fails, 1 (ill conditioned) when the inverse shows the
// matrix singular within rounding; a is then not an inverse.
void crossproductinvert(TarrayDD& a, std::int32_t n, std::int32_t& err);

// Crout decomposition with implicit partial pivoting (Numerical Recipes,
// ludcmp): a := L and U of the row-permuted matrix, indx the row exchanges,
// d = +1 or -1 by their parity (the determinant is d times the product of the
// diagonal). False when a row of a is entirely zero.
bool ludecompose(TarrayDD& a, std::int32_t n, TarrayI& indx, double& d);

}  // namespace vemra
