#pragma once
// Principal coordinates of a distance matrix (Gower 1966): the matrix
// A = -d^c / 2 is double-centred and its eigenvalues and eigenvectors give
// the coordinates of the points. Shared by the principal coordinates window,
// the start of the non-metric scaling and the windows that ordinate distances.
// Matrices are used from index 1.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// Gower's double centring of the n x n matrix A in place:
// A[i][j] := A[i][j] + g - r_i - c_j with r_i the mean of row i, c_j the mean
// of column j and g the mean of the row means.
void gowercentre(TarrayDD& A, std::int32_t n);

// Eigenvalues (descending, sorteigen) and unit eigenvectors (columns) of the
// symmetric n x n A: cyclic Jacobi up to jacobilimit rows (with ui the event
// loop runs every fifth sweep), beyond that Householder and QL (quiet),
// falling back to Jacobi on A when QL does not converge. A matrix whose elements all
// equal A[1][1] has no axes: the message "Degenerate input matrix for
// eigenanalysis - aborting" (unless quiet) and all values and vectors 0.
// values and vectors are resized to n + 1 and (n + 1) x (n + 1). A is destroyed.
void principalaxes(TarrayDD& A, std::int32_t n, TarrayD& values, TarrayDD& vectors, bool ui, bool quiet = false,
                   std::int32_t jacobilimit = 500);

// The centred matrix of the distances d[1..n][1..n] raised to the exponent
// c: A = gowercentre(-0.5 d^c).
TarrayDD centreddistances(const TarrayDD& d, std::int32_t n, double c);

}  // namespace vemra
