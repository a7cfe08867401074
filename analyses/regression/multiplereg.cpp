#include "multiplereg.h"

#include <cmath>
#include <numeric>

#include <numerics/descriptive.h>
#include <numerics/roundingzero.h>

namespace vemra {

QString multiplerefusal(const Tmyarray& arr) {
  if (arr.numrows < arr.numcolumns + 1) return QStringLiteral("Need more rows than columns");
  return nocommonrowrefusal(arr, 1);
}

Tmultipleresult multipleregression(const Tmyarray& arr) {
  Tmultipleresult r;
  r.n = arr.numrows;
  r.p = arr.numcolumns - 1;
  std::vector<std::int32_t> independents(static_cast<std::size_t>(r.p));
  std::iota(independents.begin(), independents.end(), 2);
  const Tunitdata unit = unitcolumns(arr.arr, r.n, arr.numcolumns);
  const TarrayDD X = designmatrix(unit.data, r.n, independents);
  const TarrayDD Y = responsematrix(unit.data, r.n, {1});
  const Tolsfit fit = olsfit(X, r.n, r.p + 1, Y, 1);
  if (!fit.refusal.isEmpty()) {
    r.refusal = fit.refusal;
    return r;
  }
  // Equal within rounding: ten values 0.7 leave a sum of squares of 1E-31
  // about their rounded mean, which fitted with an R^2 of 1.
  if (columnequalwithinrounding(Y, r.n, 1)) {
    r.refusal = QStringLiteral("All dependent values equal - multiple regression failed");
    return r;
  }
  double mean = 0.0;
  for (std::int32_t i = 1; i <= r.n; ++i) mean += Y[i][1];
  mean /= r.n;
  double sst = 0.0;
  for (std::int32_t i = 1; i <= r.n; ++i) sst += (Y[i][1] - mean) * (Y[i][1] - mean);
  const double sse = residualsscp(fit, X, Y)[1][1];
  r.df1 = r.p;
  r.df2 = r.n - r.p - 1;
  // Within rounding of 0, R^2 is 0: with no independent the fit is the mean
  // and SSE is SST itself, which rounding leaves a few eps either side (a
  // negative R^2 would read "NA").
  r.r2 = withoutresidue(1.0 - sse / sst, 1.0);
  r.adjr2 = 1.0 - (1.0 - r.r2) * (r.n - 1) / (r.n - r.p - 1);
  r.F = (r.r2 / r.df1) / ((1.0 - r.r2) / r.df2);
  r.pF = fupper(r.F, r.df1, r.df2);
  r.coefs = coefficientstats(fit, 1, X, Y, sse);
  for (std::int32_t a = 1; a <= r.p + 1; ++a)
    r.coefs[a - 1] = coefinunits(r.coefs[a - 1], unit.scales, a == 1 ? 0 : independents[a - 2], 1);
  return r;
}

}  // namespace vemra
