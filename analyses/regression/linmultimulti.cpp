/*
 * Fits several response columns at once on the remaining columns by least squares and tests the
 * fits together and singly. multimultiregression() rescales the columns, solves one design for all
 * responses and forms E from the residuals and H from the fitted values. The overall test compares
 * the determinants of E and T = E + H; the partial tests refit with one independent left out and
 * set E against the larger residuals. multimultirefusal() must accept the number of dependents
 * first, as the column split relies on its bounds.
 */
#include "linmultimulti.h"

#include <cmath>
#include <numeric>

#include <numerics/descriptive.h>
#include <numerics/numbertext.h>

#include "multiplefit.h"

namespace vemra {

QString multimultirefusal(const Tmyarray& arr, const QString& entry, std::int32_t& depn) {
  std::int32_t count = 0;
  // The upper limit leaves at least one independent: with 5 columns, 1 to 4 are accepted. If 2 are
  // dependent, the next test wants more than 3 rows. depn is written after both tests, so a
  // refusal leaves it alone.
  if (!editinteger(entry, count) || count < 1 || count > arr.numcolumns - 1)
    return QStringLiteral("Illegal number of dependent variables");
  if (arr.numrows <= arr.numcolumns - count) return QStringLiteral("Need more rows than independent variables");
  depn = count;
  return {};
}

namespace {

// Regression sums of squares and cross-products: the fitted values centred
// on each response's mean (m x m). A response whose values are equal within
// rounding is fitted by its constant, its row and column 0: the rounding of
// its fitted values about its mean read as a regression sum of squares.
TarrayDD regressionsscp(const TarrayDD& fit, const TarrayDD& Y, std::int32_t n, std::int32_t m) {
  std::vector<double> means(static_cast<std::size_t>(m + 1), 0.0);
  std::vector<bool> constant(static_cast<std::size_t>(m + 1));
  for (std::int32_t j = 1; j <= m; ++j) {
    for (std::int32_t i = 1; i <= n; ++i) means[j] += Y[i][j];
    means[j] /= n;
    constant[j] = columnequalwithinrounding(Y, n, j);
  }
  TarrayDD H(m + 1, m + 1);
  for (std::int32_t a = 1; a <= m; ++a)
    for (std::int32_t b = 1; b <= m; ++b) {
      if (constant[a] || constant[b]) continue;
      double s = 0.0;
      for (std::int32_t i = 1; i <= n; ++i) s += (fit[i][a] - means[a]) * (fit[i][b] - means[b]);
      H[a][b] = s;
    }
  return H;
}

}  // namespace

Tmultimultiresult multimultiregression(const Tmyarray& arr, std::int32_t depn) {
  Tmultimultiresult r;
  r.n = arr.numrows;
  r.depn = depn;
  r.p = arr.numcolumns - depn;
  const std::int32_t n = r.n, p = r.p;
  // Rows less the p slopes and the constant: 20 rows with 3 independents leave 16.
  const double dfe = n - p - 1;

  std::vector<std::int32_t> indcols(static_cast<std::size_t>(p)), depcols(static_cast<std::size_t>(depn));
  // The dependents come first in the data: with depn = 2 and p = 3, depcols is 1, 2 and indcols is
  // 3, 4, 5.
  std::iota(indcols.begin(), indcols.end(), depn + 1);
  std::iota(depcols.begin(), depcols.end(), 1);
  const Tunitdata unit = unitcolumns(arr.arr, n, arr.numcolumns);
  const TarrayDD X = designmatrix(unit.data, n, indcols);
  const TarrayDD Y = responsematrix(unit.data, n, depcols);
  const Tolsfit fit = olsfit(X, n, p + 1, Y, depn);
  if (!fit.refusal.isEmpty()) {
    r.refusal = fit.refusal;
    return r;
  }

  // Coefficients of each dependent.
  const TarrayDD E = residualsscp(fit, X, Y);
  for (std::int32_t i = 1; i <= depn; ++i) {
    const std::vector<Tcoefstat> stats = coefficientstats(fit, i, X, Y, E[i][i]);
    std::vector<Tcoefstat>& coefficients = r.coefficients.emplace_back();
    for (std::int32_t k = 1; k <= p + 1; ++k) {
      // k = 1 is the constant, which has no data column and passes 0; k = 2 is the first
      // independent, indcols[0]. The scales are needed because the fit was made on rescaled
      // columns.
      const std::int32_t column = k == 1 ? 0 : indcols[static_cast<std::size_t>(k - 2)];
      coefficients.push_back(coefinunits(stats[static_cast<std::size_t>(k - 1)], unit.scales, column, i));
    }
  }

  // Overall MANOVA.
  r.df1 = static_cast<double>(p) * depn;
  const double t = raofactor(depn, p);
  // With n = 20, p = 3, depn = 2 and t = 2, df1 is 6 and df2 is (16 - 0) * 2 - 2 = 30.
  r.df2 = (dfe - (depn - p + 1) / 2.0) * t - (r.df1 - 2.0) / 2.0;
  const TarrayDD fitted = fittedvalues(fit, X);
  const TarrayDD H = regressionsscp(fitted, Y, n, depn);
  TarrayDD T(depn + 1, depn + 1);
  for (std::int32_t a = 1; a <= depn; ++a)
    for (std::int32_t b = 1; b <= depn; ++b) T[a][b] = E[a][b] + H[a][b];
  double dete = 0.0, dett = 0.0;
  bool goon = sscpdeterminant(E, T, depn, dete);
  if (n < depn + 2) {
    // Stops the overall and the partial tests, which keep their default Twilks; coefficients and
    // the tests on each dependent are still found.
    goon = false;
    r.warnings << QStringLiteral("Need two more cases than variables for MANOVA");
  }
  if (goon && sscpdeterminant(T, T, depn, dett)) r.overall = wilksfromdeterminants(dete, dett, r.df1, r.df2, t);

  // Partial tests: each independent left out of the design in turn.
  r.partial.assign(static_cast<std::size_t>(p), Twilks());
  r.partialfitted.assign(static_cast<std::size_t>(p), false);
  const double df2j = n - p - depn;
  for (std::int32_t j = 1; j <= p; ++j) {
    std::vector<std::int32_t> reduced = indcols;
    reduced.erase(reduced.begin() + (j - 1));
    const TarrayDD Xr = designmatrix(unit.data, n, reduced);
    // The design has lost one independent, so p - 1 slopes and the constant make p columns. A
    // refusal leaves partialfitted false for this independent and the loop goes on.
    const Tolsfit fitr = olsfit(Xr, n, p, Y, depn);
    if (!fitr.refusal.isEmpty()) continue;
    r.partialfitted[static_cast<std::size_t>(j - 1)] = true;
    double deter = 0.0;
    if (goon && sscpdeterminant(residualsscp(fitr, Xr, Y), T, depn, deter))
      r.partial[static_cast<std::size_t>(j - 1)] = wilksfromdeterminants(dete, deter, depn, df2j, 1.0);
  }

  // Tests on the dependents.
  for (std::int32_t i = 1; i <= depn; ++i) {
    const double ssr = H[i][i], sse = E[i][i];
    const double r2 = ssr / (ssr + sse), F = (ssr / p) / (sse / dfe);
    // A response with ssr = 0 gives F = 0, or NaN if sse is 0 too. Both fail this test, and the 0
    // then stored as p is a placeholder, not a significant result.
    const bool tested = F > 0.0 && std::isfinite(F);  // not for an exact fit
    r.depr2.push_back(r2);
    r.depF.push_back(F);
    r.depp.push_back(tested ? fupper(F, p, dfe) : 0.0);
  }
  return r;
}

}  // namespace vemra
