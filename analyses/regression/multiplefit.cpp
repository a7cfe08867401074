/*
 * Fits by the normal equations and derives the statistics of the coefficients from the inverse and
 * the residuals. Data scaled by unitcolumns become X and Y in designmatrix and responsematrix, and
 * olsfit turns these into a Tolsfit, whose sizes, inverse and B the later functions read together
 * with the same X and Y. residualsscp comes before coefficientstats, since its diagonal supplies
 * sse, and coefinunits comes last. Arrays count from 1 and are allocated one larger, while the
 * column lists and the returned statistics count from 0.
 */
#include "multiplefit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <numerics/descriptive.h>
#include <numerics/linsolve.h>
#include <numerics/mathfunctions.h>
#include <numerics/records.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

// Works on a copy, so the caller's data keep their unit. Missing cells are left out of both the
// maximum and the scaling: the marker is a large number that would set the scale, and once
// multiplied it would no longer be recognised as missing.
Tunitdata unitcolumns(const TarrayDD& data, std::int32_t n, std::int32_t cols) {
  Tunitdata u{data, TarrayD(cols + 1)};
  for (std::int32_t j = 1; j <= cols; ++j) {
    double largest = 0.0;
    for (std::int32_t i = 1; i <= n; ++i)
      if (!ismissing(data[i][j])) largest = std::max(largest, std::fabs(data[i][j]));
    u.scales[j] = ordinaryunitscale(largest);
    for (std::int32_t i = 1; i <= n; ++i)
      if (!ismissing(data[i][j])) u.data[i][j] *= u.scales[j];
  }
  return u;
}

// With scales 8 for x and 2 for y, a fitted slope of 3 means 2y = 3 * 8x, so the slope in the
// data's units is 3 * 8 / 2 = 12. t, p and r2 have no unit and stay. A missing SE keeps its marker
// value unscaled.
Tcoefstat coefinunits(Tcoefstat c, const TarrayD& scales, std::int32_t column, std::int32_t response) {
  const double factor = (column == 0 ? 1.0 : scales[column]) / scales[response];
  c.coef *= factor;
  if (!ismissing(c.se)) c.se *= factor;
  return c;
}

TarrayDD designmatrix(const TarrayDD& data, std::int32_t n, const std::vector<std::int32_t>& columns) {
  const auto k = static_cast<std::int32_t>(columns.size()) + 1;
  TarrayDD X(n + 1, k + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    X[i][1] = 1.0;
    // Column 1 is taken by the constant, so X column 2 holds columns[0], column 3 holds columns[1]
    // and so on.
    for (std::int32_t c = 2; c <= k; ++c) X[i][c] = data[i][columns[c - 2]];
  }
  return X;
}

TarrayDD responsematrix(const TarrayDD& data, std::int32_t n, const std::vector<std::int32_t>& columns) {
  const auto m = static_cast<std::int32_t>(columns.size());
  TarrayDD Y(n + 1, m + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= m; ++j) Y[i][j] = data[i][columns[j - 1]];
  return Y;
}

// Missing cells are not skipped here and would enter the sums as ordinary numbers, so they must be
// imputed beforehand. Callers check refusal before using B, which is not allocated when the
// inversion fails.
Tolsfit olsfit(const TarrayDD& X, std::int32_t n, std::int32_t k, const TarrayDD& Y, std::int32_t m) {
  Tolsfit f;
  f.n = n;
  f.k = k;
  f.m = m;
  f.ainv = TarrayDD(k + 1, k + 1);
  for (std::int32_t a = 1; a <= k; ++a)
    for (std::int32_t b = 1; b <= k; ++b) {
      double s = 0.0;
      for (std::int32_t i = 1; i <= n; ++i) s += X[i][a] * X[i][b];
      f.ainv[a][b] = s;
    }
  // Only the inverse is wanted; this right-hand side just fills the parameter and is not read
  // afterwards.
  TarrayDD dummy(k + 1, 2);
  std::int32_t err = 0;
  gaussinvert(f.ainv, k, dummy, 1, err);
  if (err != 0) {
    f.refusal = QStringLiteral("Matrix not invertible - multiple regression failed");
    return f;
  }
  // C = A^-1 X' (k x n), then B = C Y.
  TarrayDD C(k + 1, n + 1);
  for (std::int32_t a = 1; a <= k; ++a)
    for (std::int32_t i = 1; i <= n; ++i) {
      double s = 0.0;
      for (std::int32_t b = 1; b <= k; ++b) s += f.ainv[a][b] * X[i][b];
      C[a][i] = s;
    }
  // C does not depend on the response, so it is formed once and serves all m columns of Y.
  f.B = TarrayDD(k + 1, m + 1);
  for (std::int32_t a = 1; a <= k; ++a)
    for (std::int32_t j = 1; j <= m; ++j) {
      double s = 0.0;
      for (std::int32_t i = 1; i <= n; ++i) s += C[a][i] * Y[i][j];
      f.B[a][j] = s;
    }
  return f;
}

TarrayDD fittedvalues(const Tolsfit& f, const TarrayDD& X) {
  TarrayDD fit(f.n + 1, f.m + 1);
  for (std::int32_t i = 1; i <= f.n; ++i)
    for (std::int32_t j = 1; j <= f.m; ++j) {
      // The constant is added without its factor X[i][1], which relies on the first design column
      // being all ones.
      double s = f.B[1][j];
      for (std::int32_t a = 2; a <= f.k; ++a) s += f.B[a][j] * X[i][a];
      fit[i][j] = s;
    }
  return fit;
}

double studenttwosided(double t, double df) {
  // Written as !(df > 0) so that a NaN df is caught as well. For t = 2 and df = 4 the last
  // argument below is 4 / (4 + 4) = 0.5; t = 0 makes it 1.
  if (!(df > 0.0) || std::isnan(t)) return std::numeric_limits<double>::quiet_NaN();
  return incbeta(df / 2.0, 0.5, df / (df + t * t));
}

double fupper(double F, double df1, double df2) {
  if (!(df1 > 0.0) || !(df2 > 0.0) || std::isnan(F)) return std::numeric_limits<double>::quiet_NaN();
  // With df1 = 1 and F = t^2 these are the arguments studenttwosided uses for df2 degrees of
  // freedom.
  const double p = incbeta(df2 / 2.0, df1 / 2.0, df2 / (df2 + df1 * F));
  return p > 1.0 ? 2.0 - p : p;
}

namespace {

// Coefficient a of the response y[1..n] on the column x[1..n] of the design
// (the constant for a = 1), or exactly 0 where it adds only rounding: a
// slope of a response without spread (yconstant), a term whose spread is
// within rounding of the response's (coefficientwithoutresidue), a constant
// equal within rounding to the other terms at their means
// (interceptwithoutresidue). Exact fits leave such coefficients near 1E-15.
double fittedcoefficient(double coef, std::int32_t a, const TarrayD& x, const TarrayD& y, std::int32_t n,
                         bool yconstant) {
  // The constant is handled before yconstant is looked at: for a response without spread it
  // carries the level of the response and must survive, while the slopes become 0.
  if (a == 1) return interceptwithoutresidue(coef, vecmean(y));
  if (yconstant) return 0.0;
  const Tvaluerange xrange = presentrange(x, n), yrange = presentrange(y, n);
  return coefficientwithoutresidue(coef, xrange.hi - xrange.lo, yrange.hi - yrange.lo);
}

}  // namespace

std::vector<Tcoefstat> coefficientstats(const Tolsfit& f, std::int32_t j, const TarrayDD& X, const TarrayDD& Y,
                                        double sse) {
  const double dfe = f.n - f.k;
  TarrayD y(f.n + 1), x(f.n + 1);
  for (std::int32_t i = 1; i <= f.n; ++i) y[i] = Y[i][j];
  const bool yconstant = equalwithinrounding(y, f.n);
  std::vector<Tcoefstat> stats(static_cast<std::size_t>(f.k));
  for (std::int32_t a = 1; a <= f.k; ++a) {
    Tcoefstat& c = stats[static_cast<std::size_t>(a - 1)];
    for (std::int32_t i = 1; i <= f.n; ++i) x[i] = X[i][a];
    c.coef = fittedcoefficient(f.B[a][j], a, x, y, f.n, yconstant);
    c.se = f.ainv[a][a] < 0.0 ? missingvalue : std::sqrt(f.ainv[a][a] * sse / dfe);
    // After an exact fit sse is 0 and so is the SE: t is then infinite, or NaN for a coefficient
    // of 0, and that NaN passes on to p.
    c.t = c.coef / c.se;
    c.p = studenttwosided(c.t, dfe);
    c.r2 = std::numeric_limits<double>::quiet_NaN();
    if (a == 1) continue;
    // 0 where x or y has no spread, their values equal within rounding
    double r = yconstant || equalwithinrounding(x, f.n) ? 0.0 : veccorrelation(y, x, f.n);
    // Rounding can carry r of a perfect correlation just past 1, which would give an r2 above 1.
    if (!std::isnan(r)) r = std::clamp(r, -1.0, 1.0);
    c.r2 = r * r;
  }
  return stats;
}

TarrayDD residualsscp(const Tolsfit& f, const TarrayDD& X, const TarrayDD& Y) {
  const TarrayDD fit = fittedvalues(f, X);
  TarrayDD E(f.m + 1, f.m + 1);
  // The matrix is symmetric, so only b >= a is summed and each value is mirrored. The diagonal
  // holds the residual sums of squares.
  for (std::int32_t a = 1; a <= f.m; ++a)
    for (std::int32_t b = a; b <= f.m; ++b) {
      double s = 0.0;
      for (std::int32_t i = 1; i <= f.n; ++i) s += (Y[i][a] - fit[i][a]) * (Y[i][b] - fit[i][b]);
      E[a][b] = s;
      E[b][a] = s;
    }
  std::vector<double> total(static_cast<std::size_t>(f.m + 1), 0.0);
  TarrayD y(f.n + 1);
  for (std::int32_t a = 1; a <= f.m; ++a) {
    for (std::int32_t i = 1; i <= f.n; ++i) y[i] = Y[i][a];
    // A response of values equal within rounding is constant: a total of 0.
    total[static_cast<std::size_t>(a)] = equalwithinrounding(y, f.n) ? 0.0 : vecvariance(y) * (f.n - 1);
  }
  dropexactfits(E, total, f.m);
  return E;
}

// With m = 2 and response 1 fitted exactly, E[1][1], E[1][2] and E[2][1] become 0 and E[2][2]
// stays. Clearing one response leaves the other diagonal elements alone, so the order of the tests
// does not affect the outcome.
void dropexactfits(TarrayDD& E, const std::vector<double>& total, std::int32_t m) {
  for (std::int32_t a = 1; a <= m; ++a) {
    const double t = total[static_cast<std::size_t>(a)];
    if (t > 0.0 && !zerowithinrounding(E[a][a], t)) continue;
    for (std::int32_t b = 1; b <= m; ++b) E[a][b] = E[b][a] = 0.0;
  }
}

}  // namespace vemra
