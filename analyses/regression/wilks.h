#pragma once
// Wilks' lambda of a multivariate regression with Rao's F approximation: the
// MANOVA of the multivariate and the multivariate multiple regression windows.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// Rao's factor t = sqrt((p^2 q^2 - 4)/(p^2 + q^2 - 5)) of p responses and q
// hypothesis degrees of freedom; 1 when p^2 + q^2 - 5 <= 0 (Rao 1951, as in
// Mardia, Kent & Bibby, Multivariate Analysis, 3.7).
double raofactor(double p, double q);

// The determinant of D a D for a sums-of-squares-and-products matrix
// a[1..n][1..n], with D = diag(T_jj^-1/2) from the total matrix T (a column
// without total spread keeps the factor 1): the parity times the product of
// the diagonal of its LU decomposition (ludecompose). E, H and T scaled by
// the same D keep the ratios of their determinants, and the scaled ones
// neither overflow nor underflow on data of 1e140 or 1e-140. A determinant
// within rounding of 0 relative to the product of the scaled diagonal, its
// largest possible value (Hadamard), is 0: a singular matrix. False when the
// decomposition fails (a row of zeros) or gives a parity of 0.
bool sscpdeterminant(const TarrayDD& a, const TarrayDD& T, std::int32_t n, double& det);

// Lambda = det E / det T and F = (1 - Lambda^(1/t))/Lambda^(1/t) df2/df1 with
// its upper-tail p (2 - p when above 1). failed: det T is 0, nothing found;
// lambdaonly: F <= 0, infinite (Lambda = 0) or not a number, only Lambda
// stands; complete: all three.
struct Twilks {
  enum Tstate { failed, lambdaonly, complete };
  Tstate state = failed;
  double lambda = 0, F = 0, p = 0;
};
Twilks wilksfromdeterminants(double dete, double dett, double df1, double df2, double t);

}  // namespace vemra
