#pragma once
// Singular value decomposition and least-squares back-substitution. Matrices
// and vectors are used from index 1; an m x n problem needs arrays of at least
// (m + 1) x (n + 1). The caller allocates every array, outputs included.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// sqrt(p^2 + q^2) without destructive overflow or underflow.
double hypot2(double p, double q);

// Golub-Reinsch decomposition A = U diag(w) V^T (Numerical Recipes, svdcmp):
// a (m x n) is replaced by U, w[1..n] receives the unsorted singular values
// (>= 0), v the n x n orthogonal V. When a singular value does not converge
// within 99 shift steps: err := 1, with partial results; nothing is shown
// (svdfailuretext() of numfailures.h words it). err is only ever set, never
// cleared.
// From about 30 x 30 on (m n min(m, n) >= 25,000) a matrix of finite values
// is decomposed by LAPACK's divide and conquer (dgesdd, lapackcalls.h)
// instead: the same factors to rounding, the singular values descending,
// possibly with other column signs, and U's columns beyond min(m, n) zero;
// LAPACK's failure gives the same err. The caller's stop check
// (interrupt.h) runs once per row in the reduction phases and once per
// singular value in the diagonalisation, and between LAPACK's pieces.
void svd(TarrayDD& a, std::int32_t m, std::int32_t n, TarrayD& w, TarrayDD& v, std::int32_t& err);
// The thin decomposition A = U diag(w) V^T of the m x n matrix a (not
// changed) with q = min(m, n) singular values: U m x q, w[1..q] (unsorted), V
// n x q, all sized here. With fewer rows than columns the decomposition is
// made of A^T, whose left factor is V, so that no n x n matrix is formed (a
// data matrix of 2 rows and 10,000 columns needs 2 x 10,000 numbers for V
// instead of 10,000 x 10,000). err as svd's.
void thinsvd(const TarrayDD& a, std::int32_t m, std::int32_t n, TarrayDD& U, TarrayD& w, TarrayDD& V,
             std::int32_t& err);
// The same decomposition on extended arrays.
void svd2(TarrayEE& a, std::int32_t m, std::int32_t n, TarrayE& w, TarrayEE& v, std::int32_t& err);

// x[1..n] := V diag(1/w) U^T b, skipping zero singular values (Numerical
// Recipes, svbksb). mp is unused; np sizes the work vector (callers pass m, n).
void svdsolve(const TarrayDD& u, const TarrayD& w, const TarrayDD& v, std::int32_t m, std::int32_t n,
              std::int32_t mp, std::int32_t np, const TarrayD& b, TarrayD& x);
void svdsolve2(const TarrayEE& u, const TarrayE& w, const TarrayEE& v, std::int32_t m, std::int32_t n,
               std::int32_t mp, std::int32_t np, const TarrayE& b, TarrayE& x);

// Shell sort of w[1..n] descending with the columns of u (rows 1..m) and v
// (rows 1..n); then each column pair with more than (m + n) div 2 negative
// elements is negated (Numerical Recipes, reorder), elements within rounding
// of zero counting as neither sign; a pair in which neither sign has more
// than (m + n) div 2 elements is negated when the leading element of v's
// column (leadingelement, eigen.h) is negative, so that rounding never
// picks its sign.
void svdreorder(TarrayDD& u, TarrayDD& v, TarrayD& w, std::int32_t m, std::int32_t n);

}  // namespace vemra
