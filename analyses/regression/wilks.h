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

// The determinant of a[1..n][1..n] as the parity times the product of the
// diagonal of its LU decomposition (ludecompose, on a copy). False when the
// decomposition fails (a row of zeros) or gives a parity of 0.
bool ludeterminant(TarrayDD a, std::int32_t n, double& det);

// Lambda = det E / det T and F = (1 - Lambda^(1/t))/Lambda^(1/t) df2/df1 with
// its upper-tail p (2 - p when above 1). failed: det T is 0, nothing found;
// lambdaonly: F <= 0 (or not a number), only Lambda stands; complete: all
// three.
struct Twilks {
  enum Tstate { failed, lambdaonly, complete };
  Tstate state = failed;
  double lambda = 0, F = 0, p = 0;
};
Twilks wilksfromdeterminants(double dete, double dett, double df1, double df2, double t);

}  // namespace vemra
