/*
 * Fits every dependent on one x and then tests all the fits together. multivarregression fills
 * missing dependents, gathers the rows with a known x into 1-based arrays, and stores each line, r
 * and p. multivarmanova then reads those stored slopes and intercepts, so it has to run after the
 * loop over the dependents. A constant x ends the work before any fit, while a constant dependent
 * only prevents the MANOVA.
 */
#include "linmultivar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/descriptive.h>
#include <numerics/linefit.h>
#include <numerics/mathfunctions.h>
#include <numerics/series.h>

#include "multiplefit.h"

namespace vemra {

QString multivarrefusal(const Tmyarray& arr) {
  std::int32_t known = 0;
  // The column count is tested before the cell is read, so a selection without columns counts no
  // known rows and is refused.
  for (std::int32_t i = 1; i <= arr.numrows; ++i)
    if (arr.numcolumns >= 1 && !ismissing(arr.arr[i][1])) ++known;
  if (known < 3 || arr.numcolumns < 2) return QStringLiteral("At least 3 rows and 2 columns required");
  return nocommonrowrefusal(arr, 1);
}

namespace {

// Dependents' missing cells become their column means over all rows; x keeps
// its missing cells.
TarrayDD multivarimputed(const Tmyarray& a) {
  TarrayDD m = a.arr;
  imputecolmeans(m);
  // The imputation is run on the whole matrix, so x is put back from the selection.
  // multivarregression finds the rows to leave out by their missing x, and a filled-in mean would
  // enter the fits as a case.
  for (std::int32_t i = 1; i <= a.numrows; ++i) m[i][1] = a.arr[i][1];
  return m;
}

// The MANOVA of the n rows xs and the dependents' ys (columns 1..pd).
void multivarmanova(Tmultivarresult& r, const TarrayD& xs, const TarrayDD& ys, bool zerovariance) {
  const std::int32_t pd = r.N - 1, n = r.n;
  TarrayDD E(pd + 1, pd + 1), T(pd + 1, pd + 1);
  std::vector<double> means(static_cast<std::size_t>(pd + 1), 0.0);
  double largest = 0.0;
  for (std::int32_t j = 1; j <= pd; ++j) {
    for (std::int32_t i = 1; i <= n; ++i) means[j] += ys[i][j];
    means[j] /= n;
    for (std::int32_t i = 1; i <= n; ++i) largest = std::max(largest, std::fabs(ys[i][j] - means[j]));
  }
  // The sums of squares and products of deviations times one power of two
  // (exact), so that dependents near 1E-300 do not square to 0: E and T
  // are scale^2 times their values, the ratios and determinants taken of
  // them alike.
  const double scale = unitscalefor(largest);
  // E collects the residual products and h those of the fitted values about the means; their sum T
  // is the total that E is compared with.
  for (std::int32_t j = 1; j <= pd; ++j)
    for (std::int32_t k = 1; k <= pd; ++k) {
      double h = 0.0, e = 0.0;
      for (std::int32_t i = 1; i <= n; ++i) {
        const double fj = r.intercepts[j] + r.slopes[j] * xs[i], fk = r.intercepts[k] + r.slopes[k] * xs[i];
        h += ((fj - means[j]) * scale) * ((fk - means[k]) * scale);
        e += ((ys[i][j] - fj) * scale) * ((ys[i][k] - fk) * scale);
      }
      E[j][k] = e;
      T[j][k] = e + h;
    }
  std::vector<double> totals(static_cast<std::size_t>(pd + 1), 0.0);
  for (std::int32_t j = 1; j <= pd; ++j) totals[static_cast<std::size_t>(j)] = T[j][j];
  dropexactfits(E, totals, pd);
  // The traces are taken after dropexactfits, so R^2 and MSE rest on E as that call leaves it.
  double traceE = 0.0, traceT = 0.0;
  for (std::int32_t j = 1; j <= pd; ++j) {
    traceE += E[j][j];
    traceT += T[j][j];
  }
  r.r2 = (traceT - traceE) / traceT;
  // Undoes the squared scale in two divisions, because scale * scale could overflow for dependents
  // near 1E-300. R^2 needs no such step, the factor cancelling in its ratio.
  r.mse = traceE / (pd * (n - 2.0)) / scale / scale;

  const double t = raofactor(pd, 1.0);
  r.df1 = pd;
  // With pd = 3, n = 12 and t = 1 this is (10 - 1.5) * 1 - 0.5 = 8.
  r.df2 = ((n - 2.0) - pd / 2.0) * t - (pd - 2.0) / 2.0;
  // R^2, MSE and the degrees of freedom are already stored, so this return and the later ones lose
  // only the test itself.
  if (zerovariance) {
    r.warnings << QStringLiteral("Zero variance on a dependent variable, can not run MANOVA");
    return;
  }
  double dete = 0.0, dett = 0.0;
  const bool decomposed = sscpdeterminant(E, T, pd, dete);
  // E has n - 2 degrees of freedom and is singular when they are fewer than pd: four dependents
  // need six rows. This is checked before decomposed is looked at, so that too few cases give
  // their message and not a silent failure.
  if (n < pd + 2) {
    r.warnings << QStringLiteral("Need two more cases than variables for MANOVA");
    return;
  }
  if (!decomposed || !sscpdeterminant(T, T, pd, dett)) return;
  r.manova = wilksfromdeterminants(dete, dett, r.df1, r.df2, t);
}

}  // namespace

Tmultivarresult multivarregression(const Tmyarray& arr) {
  Tmultivarresult r;
  r.M = arr.numrows;
  r.N = arr.numcolumns;
  r.arr = multivarimputed(arr);
  const std::int32_t pd = r.N - 1;
  for (TarrayD* v : {&r.slopes, &r.intercepts, &r.errslopes, &r.errintercepts, &r.rs, &r.ps}) v->setlength(pd + 1);
  // Entry i - 1 is the data row of fitted case i; the later loops use it to skip the rows without
  // x.
  std::vector<std::int32_t> rows;
  for (std::int32_t i = 1; i <= r.M; ++i)
    if (!ismissing(r.arr[i][1])) rows.push_back(i);
  r.n = static_cast<std::int32_t>(rows.size());
  const std::int32_t n = r.n;
  TarrayD xs(n + 1), y(n + 1), none(n + 1);
  TarrayDD ys(n + 1, pd + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    xs[i] = r.arr[rows[i - 1]][1];
    for (std::int32_t j = 1; j <= pd; ++j) ys[i][j] = r.arr[rows[i - 1]][j + 1];
  }
  // Values equal within rounding have no spread (as linefit reads them).
  if (equalwithinrounding(xs, n)) {
    r.refusal = QStringLiteral("Zero variance on X");
    return r;
  }
  bool zerovariance = false;
  for (std::int32_t j = 1; j <= pd; ++j) {
    for (std::int32_t i = 1; i <= n; ++i) y[i] = ys[i][j];
    double rr = 0.0;
    // A constant y keeps rr = 0, which gives t = 0 and p = 1; its line is still fitted below.
    if (!equalwithinrounding(y, n)) rr = pearsoncorrelation(xs, y, n);
    else zerovariance = true;
    // Rounding can carry r just past 1 in size, which would put a negative number under the root.
    rr = std::clamp(rr, -1.0, 1.0);
    // The 1e-15 terms keep the divisor above 0 at r = 1 or -1. With r = 0.8 and n = 11, t = 0.8 *
    // sqrt(9 / 0.36) = 4, and the beta argument below is 9 / (9 + 16) = 0.36.
    const double t = rr * std::sqrt((n - 2.0) / ((1.0 - rr + 1e-15) * (1.0 + rr + 1e-15)));
    const double denominator = (n - 2.0) + t * t;
    r.rs[j] = rr;
    r.ps[j] = denominator == 0.0 ? 1.0 : incbeta((n - 2.0) / 2.0, 0.5, (n - 2.0) / denominator);
    double chi2 = 0.0, q = 0.0;
    bool failed = false;
    linefit(xs, y, n, none, 0, r.intercepts[j], r.slopes[j], r.errintercepts[j], r.errslopes[j], chi2, q, false,
            failed);
  }
  multivarmanova(r, xs, ys, zerovariance);
  return r;
}

}  // namespace vemra
