#include "basisfit.h"

#include <numerics/descriptive.h>
#include <numerics/numfailures.h>
#include <numerics/series.h>

namespace vemra {

Tbasisfit basisfit(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t ma, const Tbasisfunction& basis) {
  const Tsvdfit s = svdfit(x, y, n, ma, basis);
  Tbasisfit fit;
  if (s.err != 0) {
    fit.refusal = svdfailuretext();
    return fit;
  }
  fit.a = s.a;
  fit.chisq = s.chisq;
  fit.r2 = s.r2;
  fit.F = s.F;
  return fit;
}

TarrayD centredvalues(const TarrayD& y, std::int32_t n, double& mean, double& unit) {
  mean = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) mean += y[i];
  mean /= n;
  TarrayD z(n + 1);
  unit = 1.0;
  if (equalwithinrounding(y, n)) return z;
  for (std::int32_t i = 1; i <= n; ++i) z[i] = y[i] - mean;
  unit = ordinaryunitscale(z, n);
  for (std::int32_t i = 1; i <= n; ++i) z[i] *= unit;
  return z;
}

}  // namespace vemra
