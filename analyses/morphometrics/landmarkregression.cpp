#include "landmarkregression.h"

#include <algorithm>
#include <cmath>

#include <numerics/descriptive.h>
#include <numerics/linefit.h>
#include <numerics/linsolve.h>
#include <numerics/mathfunctions.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

namespace {

// Two-sided p of a correlation r over df degrees of freedom.
double landregcorrelationp(double r, double df) {
  const double t = r * std::sqrt(df / ((1 - r + 1e-15) * (1 + r + 1e-15)));
  if (df + t * t == 0) return 1;
  return incbeta(df / 2, 0.5, df / (df + t * t));
}

// The determinant by LU decomposition of a copy, as its sign (0 for a zero
// determinant) and the logarithm of its magnitude: the product itself
// overflows for coordinates of 1e140; false on a row of zeros.
struct Tlandregdeterminant {
  double sign = 1, logabs = 0;
};
bool landregdeterminant(TarrayDD a, int q, Tlandregdeterminant& det) {
  TarrayI indx;
  indx.setlength(q + 1);
  double d = 1;
  if (!ludecompose(a, q, indx, d)) return false;
  det = {d, 0};
  for (int j = 1; j <= q; ++j) {
    if (a[j][j] < 0) det.sign = -det.sign;
    if (a[j][j] == 0) det.sign = 0;
    det.logabs += std::log(std::fabs(a[j][j]));
  }
  return true;
}

// Whether the error matrix E (q x q), the cross products of the residuals,
// is singular within rounding.
bool singularerrors(TarrayDD E, int q) {
  std::int32_t err = 0;
  crossproductinvert(E, q, err);
  return err != 0;
}

// A coordinate on the line of the scores (its error sum of squares within
// rounding of its total, E + H) has a row and column of zeros in E, as exact
// arithmetic gives it: no error of its own, and E singular, not a
// determinant of rounding.
void clearlinecoordinates(TarrayDD& E, const TarrayDD& H, int q) {
  for (int j = 1; j <= q; ++j)
    if (zerowithinrounding(E[j][j], E[j][j] + H[j][j]))
      for (int l = 1; l <= q; ++l) E[j][l] = E[l][j] = 0;
}

// Wilks' lambda of E and T = E + H and its F test, after the checks.
void landregmanova(const TarrayDD& E, const TarrayDD& T, bool zerovariance, Tlandmarkregression& r) {
  const int q = r.N - 1;
  Tlandregdeterminant detE, detT;
  if (zerovariance) {
    r.warnings << QString::fromLatin1(zerovariancedependenttext);
    return;
  }
  const bool decomposed = landregdeterminant(E, q, detE);
  if (r.M < r.N + 1) {
    r.warnings << QString::fromLatin1(toofewmanovatext);
    return;
  }
  if (!decomposed || !landregdeterminant(T, q, detT) || detT.sign == 0) return;
  // Residuals that lie in fewer dimensions than the coordinates (rows with a
  // constant sum: aligned landmarks) make E singular within rounding
  // (crossproductinvert): Wilks' lambda is 0 and no F approximation holds.
  if (singularerrors(E, q)) {
    r.wilks = 0;
    return;
  }
  // One hypothesis degree of freedom: Rao's s is 1.
  r.wilks = detE.sign * detT.sign * std::exp(detE.logabs - detT.logabs);
  const double F = (1 - r.wilks) / r.wilks * (r.df2 / r.df1);
  if (!(F > 0)) return;
  r.F = F;
  r.p = incbeta(r.df2 / 2, r.df1 / 2.0, r.df2 / (r.df2 + r.df1 * F));
  if (r.p > 1) r.p = 2 - r.p;
}

}  // namespace

TarrayD Tlandmarkregression::predicted(double x) const {
  TarrayD shape;
  shape.setlength(N);
  for (int j = 1; j < N; ++j) shape[j] = intercepts[j] + x * slopes[j];
  return shape;
}

Tlandmarkregression landmarkregression(const TarrayDD& arr, int M, int N, const std::function<void()>& step) {
  const int q = N - 1;
  Tlandmarkregression r;
  r.M = M;
  r.N = N;
  for (TarrayD* v : {&r.slopes, &r.intercepts, &r.errslopes, &r.errintercepts, &r.rs, &r.ps}) v->setlength(N);
  TarrayD x, y, sig;
  x.setlength(M + 1);
  y.setlength(M + 1);
  sig.setlength(M + 1);
  for (int i = 1; i <= M; ++i) x[i] = arr[i][1];
  if (equalwithinrounding(x, M)) {
    r.refusal = QString::fromLatin1(zerovarianceXtext);
    return r;
  }
  bool zerovariance = false;
  for (int j = 1; j <= q; ++j) {
    if (step) step();
    for (int i = 1; i <= M; ++i) y[i] = arr[i][j + 1];
    double rj = 0;
    if (!equalwithinrounding(y, M))
      rj = pearsoncorrelation(x, y, M);  // from scaled deviations: a number in any unit
    else
      zerovariance = true;
    rj = std::clamp(rj, -1.0, 1.0);
    r.rs[j] = rj;
    r.ps[j] = landregcorrelationp(rj, M - 2);
    double chi2 = 0, qfit = 0;
    bool err = false;
    linefit(x, y, M, sig, 0, r.intercepts[j], r.slopes[j], r.errintercepts[j], r.errslopes[j], chi2, qfit, false,
            err);
  }

  TarrayDD H, E, T;
  H.setlength(q + 1, q + 1);
  E.setlength(q + 1, q + 1);
  T.setlength(q + 1, q + 1);
  TarrayD ybar, fitted, residual;
  ybar.setlength(q + 1);
  fitted.setlength(q + 1);
  residual.setlength(q + 1);
  double largest = 0;
  for (int j = 1; j <= q; ++j) {
    for (int i = 1; i <= M; ++i) ybar[j] += arr[i][j + 1];
    ybar[j] /= M;
    for (int i = 1; i <= M; ++i) largest = std::max(largest, std::fabs(arr[i][j + 1] - ybar[j]));
  }
  // The sums of squares and products of deviations times one power of two
  // (exact), so that coordinates near 1E-300 do not square to 0: H, E and T
  // are scale^2 times their values, their ratios and determinants alike.
  const double scale = unitscalefor(largest);
  for (int i = 1; i <= M; ++i) {
    for (int j = 1; j <= q; ++j) {
      fitted[j] = (r.intercepts[j] + r.slopes[j] * x[i] - ybar[j]) * scale;
      residual[j] = (arr[i][j + 1] - (r.intercepts[j] + r.slopes[j] * x[i])) * scale;
    }
    for (int j = 1; j <= q; ++j)
      for (int l = 1; l <= q; ++l) {
        H[j][l] += fitted[j] * fitted[l];
        E[j][l] += residual[j] * residual[l];
      }
  }
  clearlinecoordinates(E, H, q);
  double traceH = 0, traceE = 0;
  for (int j = 1; j <= q; ++j) {
    traceH += H[j][j];
    traceE += E[j][j];
    for (int l = 1; l <= q; ++l) T[j][l] = E[j][l] + H[j][l];
  }
  r.R2 = traceH / (traceE + traceH);
  r.MSE = traceE / (q * (M - 2.0)) / scale / scale;
  r.df1 = q;
  r.df2 = (M - 2 - (N - 1) / 2.0) - (q - 2) / 2.0;
  landregmanova(E, T, zerovariance, r);

  // From the scores themselves: scores beyond 2147483647 (near 1E100) left
  // a starting bound of that size in place, which is the missing value.
  const auto [lowest, highest] = std::minmax_element(&x[1], &x[1] + M);
  r.minsco = *lowest;
  r.maxsco = *highest;
  r.score = (r.minsco + r.maxsco) / 2;
  r.meanshape = r.predicted(r.score);
  return r;
}

Tlandregscorerange landmarkscorerange(const Tlandmarkregression& r) {
  struct Tstepbound {
    double above, step;
  };
  static constexpr Tstepbound steps[] = {{10000, 500}, {5000, 100}, {1000, 50}, {500, 10},  {100, 5},    {50, 1},
                                         {10, 0.5},    {1, 0.1},    {0.5, 0.05}, {0.1, 0.01}, {0.05, 0.005}};
  Tlandregscorerange range;
  range.minimum = r.score - 4 * (r.score - r.minsco);
  range.maximum = r.score + 4 * (r.score - r.minsco);
  const float v = static_cast<float>(4 * (r.maxsco - r.minsco));
  for (const Tstepbound& b : steps)
    if (v > b.above) {
      range.step = b.step;
      break;
    }
  return range;
}

}  // namespace vemra
