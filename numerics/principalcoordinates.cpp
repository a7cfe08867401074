/*
 * Turns a distance matrix into sorted eigenvalues and eigenvectors in two steps: centreddistances
 * builds the centred matrix, and centredaxes screens out a constant one before decomposing it.
 */
#include "principalcoordinates.h"

#include <cmath>

#include "eigen.h"

namespace vemra {

namespace {

// The comparison is exact, and a NaN differs even from itself, so a matrix holding one never
// counts as constant.
bool allelementsequal(const TarrayDD& A, std::int32_t n) {
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (A[i][j] != A[1][1]) return false;
  return true;
}

}  // namespace

TarrayDD centreddistances(const TarrayDD& d, std::int32_t n, double c) {
  TarrayDD A(n + 1, n + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) A[i][j] = -0.5 * (c == 2.0 ? d[i][j] * d[i][j] : std::pow(d[i][j], c));
  doublecentre(A, n);
  return A;
}

Tcentredaxes centredaxes(TarrayDD& A, std::int32_t n, TarrayD& values, TarrayDD& vectors) {
  if (allelementsequal(A, n)) {
    values = TarrayD(n + 1);
    vectors = TarrayDD(n + 1, n + 1);
    return Tcentredaxes::degenerate;
  }
  return symeigensorted(A, n, values, vectors) ? Tcentredaxes::done : Tcentredaxes::notconverged;
}

}  // namespace vemra
