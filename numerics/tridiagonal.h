#pragma once
// Selected eigenvalues and eigenvectors of a real symmetric tridiagonal
// matrix: bisection with Sturm sequence counts and inverse iteration, after
// the EISPACK routines TRIDIB and TINVIT (Smith et al., Matrix Eigensystem
// Routines - EISPACK Guide, 1976) in their form with a fixed relative machine
// precision of 1.25e-15. The matrix has the diagonal d[1..n], the sub-diagonal
// e[2..n] (e[i] joins rows i - 1 and i; e[1] is arbitrary) and its squares
// e2[1..n]. The multitaper tapers are their only user.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// The m eigenvalues of index m11 .. m11 + m - 1 (counted from the smallest),
// by bisection: w[1..m] in ascending order, ind[1..m] the number of the
// submatrix each belongs to (the matrix splits where an off-diagonal element
// is negligible; those e2[i] are set to 0, and always e2[1]). An eigenvalue
// is accepted when its interval is no wider than 2 eps (|xu| + |x0|) +
// |eps1|; eps1 <= 0 is replaced by -eps times the size of the submatrix's
// Gerschgorin bounds. lb, ub := the interval that holds exactly the wanted
// eigenvalues. ierr := 0, or 3n + 1 (3n + 2) when no interval with exactly
// the wanted eigenvalues below (above) could be found.
void tridiagbisect(std::int32_t n, double& eps1, const TarrayD& d, const TarrayD& e, TarrayD& e2, double& lb,
                   double& ub, std::int32_t m11, std::int32_t m, TarrayD& w, TarrayI& ind, std::int32_t& ierr);

// The eigenvectors of the m eigenvalues w[1..m] (ascending, tagged by ind as
// tridiagbisect leaves them), by inverse iteration with the factorisation of
// T - w I by Gaussian elimination with row interchanges; close eigenvalues of
// a submatrix are perturbed apart and their vectors orthogonalised. Vector r
// (unit length) goes to z[(r - 1) n .. r n - 1] (0-based), rows 1..n in order.
// ierr := 0, or -r for the last vector r that did not converge in 5
// iterations (that vector is zero).
void tridiaginverse(std::int32_t n, const TarrayD& d, const TarrayD& e, const TarrayD& e2, std::int32_t m,
                    const TarrayD& w, const TarrayI& ind, TarrayD& z, std::int32_t& ierr);

}  // namespace vemra
