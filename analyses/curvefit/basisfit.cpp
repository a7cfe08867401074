/*
 * Fits y through svdfit, then zeroes the coefficients that only follow rounding. basisfit goes on
 * only when svdfit reports no error; dropresidueterms then alters the coefficients alone, so
 * chisq, r2 and F still describe the fit before it. centredvalues works apart from that path and
 * hands back the mean and unit a caller needs to undo its shift and scale.
 */
#include "basisfit.h"

#include <vector>

#include <numerics/descriptive.h>
#include <numerics/numfailures.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

namespace {

// a[2..ma], exactly 0 where a term adds only rounding: its spread over the
// points x[1..n] within rounding of the spread of y (coefficientwithoutresidue).
void dropresidueterms(TarrayD& a, const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t ma,
                      const Tbasisfunction& basis) {
  std::vector<Tvaluerange> terms(static_cast<std::size_t>(ma + 1));
  TarrayD f(ma + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    basis(x[i], f);
    for (std::int32_t j = 2; j <= ma; ++j) terms[j].add(f[j]);
  }
  const Tvaluerange yrange = presentrange(y, n);
  // The constant first function has a spread of 0, which says nothing about whether its
  // coefficient matters, so the test starts at 2.
  for (std::int32_t j = 2; j <= ma; ++j)
    a[j] = coefficientwithoutresidue(a[j], terms[j].hi - terms[j].lo, yrange.hi - yrange.lo);
}

}  // namespace

Tbasisfit basisfit(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t ma, const Tbasisfunction& basis) {
  const Tsvdfit s = svdfit(x, y, n, ma, basis);
  Tbasisfit fit;
  if (s.err != 0) {
    fit.refusal = svdfailuretext();
    return fit;
  }
  fit.a = s.a;
  dropresidueterms(fit.a, x, y, n, ma, basis);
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
  // The scale comes from the deviations, since a large mean would hide their size; a value is z /
  // unit + mean.
  unit = ordinaryunitscale(z, n);
  for (std::int32_t i = 1; i <= n; ++i) z[i] *= unit;
  return z;
}

}  // namespace vemra
