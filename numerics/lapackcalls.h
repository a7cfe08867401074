#pragma once
// The dense decompositions of the optimised LAPACK (OpenBLAS with its own
// threads) on the program's matrices, which are row-major and used from index
// 1: a row-major block is the column-major block of the transpose, so each
// routine decomposes A^T and reads the factors of A from it. svd, symeigen and
// gaussinvert hand matrices large enough to gain from it to these routines and
// keep their textbook loops for small ones.
//
// Threads: a small decomposition runs on one OpenBLAS thread, side by side
// with others (a parallel loop of replicates stays parallel); a large one
// runs alone, on the cores that neither the run pool (runpool.h) nor other
// programs keep busy, so that a background task's parallel loops, the user
// interface and a decomposition do not oversubscribe the machine. Results on
// different thread counts agree to rounding.
//
// With a stop check installed on the calling thread (interrupt.h), each
// routine works in pieces with the check before each: the product in blocks
// of rows, the LU decomposition panel by panel and its solution in slabs of
// columns, the singular value and the eigen-decomposition step by step as
// dgesdd and dsyevd take them (the reduction to bidiagonal or tridiagonal form
// by panels, the divide and conquer of the reduced matrix in one piece, the
// transformation back in slabs). The results agree with those of one call to
// rounding.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// Runs every later decomposition on exactly this many OpenBLAS threads (0:
// the choice above again); for tests and benchmarks that compare thread
// counts.
void setlinalgthreads(int threads);

// c[1..m][1..n] := a[1..m][1..k] b[1..k][1..n] (dgemm; c allocated by the
// caller). Each element is one sum over k whatever the number of threads.
void matrixproduct(const TarrayDD& a, const TarrayDD& b, TarrayDD& c, std::int32_t m, std::int32_t k,
                   std::int32_t n);

namespace detail {

// Whether every element a[1..m][1..n] is finite. The textbook routines handle
// matrices with a NaN or an infinity (and report them as they document).
bool allfinite(const TarrayDD& a, std::int32_t m, std::int32_t n);

// A = U diag(w) V^T by divide and conquer (dgesdd): a (m x n) := U (m x n,
// the columns beyond min(m, n) zero), w[1..n] the singular values, descending
// (zero beyond min(m, n)), v (n x n) the orthogonal V. False when LAPACK
// reports a failure; a, w and v are then unspecified.
bool lapacksvd(TarrayDD& a, std::int32_t m, std::int32_t n, TarrayD& w, TarrayDD& v);

// Eigenvalues and eigenvectors of the symmetric a (n x n, its part below the
// diagonal read) by divide and conquer (dsyevd): values[1..n] ascending, row j
// of a the unit eigenvector of values[j]. False when LAPACK reports a failure.
bool lapacksymeigen(TarrayDD& a, std::int32_t n, TarrayD& values);

// a := a^-1 and b (n x m) := a^-1 b by the LU decomposition with partial
// pivoting (dgetrf, dgetrs, dgetri). False, with a and b unchanged, when a
// pivot's magnitude is below minpivot (an exactly singular matrix included).
bool lapackinvert(TarrayDD& a, std::int32_t n, TarrayDD& b, std::int32_t m, double minpivot);

}  // namespace detail
}  // namespace vemra
