/*
 * Forms Wilks' lambda as a ratio of two determinants and its F and p; the scaling by T's diagonal
 * cancels in that ratio only when both determinants were taken with the same T.
 */
#include "wilks.h"

#include <cmath>

#include <numerics/linsolve.h>
#include <numerics/roundingzero.h>

#include "multiplefit.h"

namespace vemra {

// p = 2, q = 3 gives sqrt(32 / 8) = 2; p = 1, q = 2 has denominator 0 and gives 1.
double raofactor(double p, double q) {
  const double denominator = p * p + q * q - 5.0;
  return denominator > 0.0 ? std::sqrt((p * p * q * q - 4.0) / denominator) : 1.0;
}

bool sscpdeterminant(const TarrayDD& a, const TarrayDD& T, std::int32_t n, double& det) {
  TarrayD d(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) d[i] = T[i][i] > 0.0 ? 1.0 / std::sqrt(T[i][i]) : 1.0;
  TarrayDD s(n + 1, n + 1);
  double hadamard = 1.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    for (std::int32_t j = 1; j <= n; ++j) s[i][j] = d[i] * a[i][j] * d[j];
    // Must be taken before ludecompose overwrites s; det is later judged as rounding against this
    // product.
    hadamard *= std::fabs(s[i][i]);
  }
  TarrayI indx(n + 1);
  double parity = 0.0;
  if (!ludecompose(s, n, indx, parity) || parity == 0.0) return false;
  det = parity;
  for (std::int32_t i = 1; i <= n; ++i) det *= s[i][i];
  det = withoutresidue(det, hadamard);
  return true;
}

Twilks wilksfromdeterminants(double dete, double dett, double df1, double df2, double t) {
  Twilks w;
  if (dett == 0.0) return w;
  w.lambda = dete / dett;
  w.state = Twilks::lambdaonly;
  const double root = std::pow(w.lambda, 1.0 / t);
  w.F = (1.0 - root) / root * df2 / df1;
  // Lambda 0 makes F infinite, lambda 1 makes it 0: the state stays lambdaonly, without p.
  if (!(w.F > 0.0) || !std::isfinite(w.F)) return w;
  w.p = fupper(w.F, df1, df2);
  w.state = Twilks::complete;
  return w;
}

}  // namespace vemra
