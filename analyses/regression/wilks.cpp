#include "wilks.h"

#include <cmath>

#include <numerics/linsolve.h>

#include "multiplefit.h"

namespace vemra {

double raofactor(double p, double q) {
  const double denominator = p * p + q * q - 5.0;
  return denominator > 0.0 ? std::sqrt((p * p * q * q - 4.0) / denominator) : 1.0;
}

bool ludeterminant(TarrayDD a, std::int32_t n, double& det) {
  TarrayI indx(n + 1);
  double parity = 0.0;
  if (!ludecompose(a, n, indx, parity) || parity == 0.0) return false;
  det = parity;
  for (std::int32_t i = 1; i <= n; ++i) det *= a[i][i];
  return true;
}

Twilks wilksfromdeterminants(double dete, double dett, double df1, double df2, double t) {
  Twilks w;
  if (dett == 0.0) return w;
  w.lambda = dete / dett;
  w.state = Twilks::lambdaonly;
  const double root = std::pow(w.lambda, 1.0 / t);
  w.F = (1.0 - root) / root * df2 / df1;
  if (!(w.F > 0.0)) return w;
  w.p = fupper(w.F, df1, df2);
  w.state = Twilks::complete;
  return w;
}

}  // namespace vemra
