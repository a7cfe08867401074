#pragma once
// Eigen-decomposition of real symmetric matrices and the sorts that order the
// eigenvalues descending with their eigenvectors. Matrices and vectors are
// used from index 1; an n x n problem needs (n + 1) x (n + 1) matrices.
// Eigenvectors come back in the COLUMNS of the output matrix.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// Householder reduction to tridiagonal form followed by the QL algorithm with
// implicit shifts (Numerical Recipes, tred2 and tqli). a is destroyed (row j
// holds eigenvector j on return); values is set to length n + 1 and receives
// the unsorted eigenvalues; vectors[1..n][j] the unit eigenvector of values[j].
// iterations = 100000 when an eigenvalue failed to converge, 0 after success;
// nothing is shown (eigenfailuretext() of numfailures.h words the failure).
// From order 120 on a matrix of finite values is decomposed
// by LAPACK's divide and conquer (dsyevd, lapackcalls.h) instead: the same
// eigenpairs to rounding, the values ascending, a failure reported in the same
// way. The caller's stop check (interrupt.h) runs once per row of the
// reduction and per iteration.
void symeigen(TarrayDD& a, std::int32_t n, TarrayD& values, TarrayDD& vectors, std::int32_t& iterations);
// Householder reduction of the symmetric a[1..n][1..n]: d the diagonal, e[2..n]
// the sub-diagonal (e[1] = 0); a is overwritten by the orthogonal transformation.
void tridiagonalize(TarrayDD& a, std::int32_t n, TarrayD& d, TarrayD& e);
// QL with implicit shifts on the tridiagonal (d, e) from tridiagonalize; d
// receives the eigenvalues, e is destroyed, row j of z eigenvector j;
// iterations as symeigen's.
void tridiageigen(TarrayD& d, TarrayD& e, std::int32_t n, TarrayDD& z, std::int32_t& iterations);

// Selection sort of values[1..n] descending (the last of equal values is taken
// first), exchanging the columns of vectors (rows 1..n) with them.
void sorteigen(TarrayD& values, TarrayDD& vectors, std::int32_t n);
// The same for vectors in the columns of a rows x n matrix.
void sorteigen(TarrayD& values, TarrayDD& vectors, std::int32_t n, std::int32_t rows);
// The same, exchanging columns of vectors1 (rows 1..n) and vectors2 (rows 1..m).
void sorteigen2(TarrayD& values, TarrayDD& vectors1, TarrayDD& vectors2, std::int32_t n, std::int32_t m);

// Cyclic Jacobi rotations (Numerical Recipes, jacobi), at most 50 sweeps. The
// part of a above the diagonal is destroyed; d[1..n] the unsorted eigenvalues,
// v[1..n][j] the unit eigenvector of d[j], nrot the number of rotations.
// After 50 sweeps the last estimates are returned and the result is false
// (jacobifailuretext() of numfailures.h words it); true after convergence.
// The caller's stop check (interrupt.h) runs once per row of every sweep.
bool jacobieigen(TarrayDD& a, std::int32_t n, TarrayD& d, TarrayDD& v, std::int32_t& nrot);

// Eigenvalues and eigenvectors of the symmetric a[1..n][1..n] as the
// ordinations of distance matrices take them: up to 500 rows by jacobieigen;
// above, by symeigen on a copy and, when that does not converge, by
// jacobieigen on a. Then sorteigen: values[1..n]
// descending with their vectors in the columns; both are sized here. False
// when the Jacobi rotations did not converge (the last estimates are kept).
bool symeigensorted(TarrayDD& a, std::int32_t n, TarrayD& values, TarrayDD& vectors);

// Eigenvalues or singular values values[1..n] that are zero within rounding
// (roundingzero.h) of the sum of their moduli are set to 0: a decomposition
// leaves a few eps times the largest value where the exact one has 0 (the
// rank deficit of a constant column or of fewer rows than variables).
void clearvalueresidues(TarrayD& values, std::int32_t n);
// Elements of the unit vectors in columns 1..cols of vectors (rows 1..rows)
// that are zero within rounding of the vector's length 1 are set to 0: the
// residues that a decomposition leaves where a variable takes no part in an
// axis.
void clearvectorresidues(TarrayDD& vectors, std::int32_t rows, std::int32_t cols);
// The element of largest modulus of column k of vectors (rows 1..rows), or
// of v[1..n], the first of those equal to it within rounding
// (roundingzero.h): (1, -1) / sqrt 2 has two. 0 for a column of zeros. Its
// sign decides a vector's sign where a sum, a count of negative elements or
// a comparison of the largest and smallest element is left to rounding.
double leadingelement(const TarrayDD& vectors, std::int32_t rows, std::int32_t k);
double leadingelement(const TarrayD& v, std::int32_t n);

// Double centring in place (Gower 1966, principal coordinates):
// a[i][j] := a[i][j] + g - r_i - c_j with r_i the mean of row i, c_j the mean
// of column j (over n entries each) and g the mean of the r_i.
void doublecentre(TarrayDD& a, std::int32_t n);

}  // namespace vemra
