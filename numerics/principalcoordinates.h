#pragma once
// Principal coordinates of a distance matrix (Gower 1966): the matrix
// A = -d^c / 2 is double-centred (doublecentre) and its eigenvalues and
// eigenvectors give the coordinates of the points. Used by the principal
// coordinates window and the start of the non-metric scaling. Matrices are
// used from index 1.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// The centred matrix of the distances d[1..n][1..n] raised to the exponent
// c: A = doublecentre(-0.5 d^c) (d^2 formed as d d).
TarrayDD centreddistances(const TarrayDD& d, std::int32_t n, double c);

// symeigensorted (eigen.h) of the centred A, after its check: a matrix whose
// elements all equal A[1][1] (identical rows) has no axes (degenerate), with
// all values and vectors 0. values and vectors are sized here; A is
// destroyed. Says how the decomposition ended and shows nothing: a caller
// words degenerate by degeneratefailuretext() and notconverged (the Jacobi
// rotations' last estimates kept) by jacobifailuretext() (numfailures.h).
enum class Tcentredaxes { done, notconverged, degenerate };
Tcentredaxes centredaxes(TarrayDD& A, std::int32_t n, TarrayD& values, TarrayDD& vectors);

}  // namespace vemra
