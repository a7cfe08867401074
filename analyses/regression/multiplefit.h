#pragma once
// Ordinary least squares on a design matrix with a constant term, for one or
// several responses at once, and the statistics of its coefficients: what the
// multiple and the multivariate multiple regression windows share.

#include <QString>

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

// Data columns 1..cols of rows 1..n, each times its ordinaryunitscale
// (series.h), and those factors (scales[j]): columns beyond 2^-64 .. 2^64
// in magnitude brought into [0.5, 1) by a power of two (exact), the others
// as they are, so that ordinary data keep the pivots, and the exact
// singularity, of their own unit. Fitted in these units, the normal
// equations of data near 1E-300 or 1E144 neither underflow nor overflow;
// coefinunits takes the coefficients back.
struct Tunitdata {
  TarrayDD data;
  TarrayD scales;
};
Tunitdata unitcolumns(const TarrayDD& data, std::int32_t n, std::int32_t cols);

// The design X (n x k, first column all ones, then data columns `columns` of
// data in that order) of rows 1..n.
TarrayDD designmatrix(const TarrayDD& data, std::int32_t n, const std::vector<std::int32_t>& columns);
// The responses Y (n x m) of rows 1..n: data columns `columns` in order.
TarrayDD responsematrix(const TarrayDD& data, std::int32_t n, const std::vector<std::int32_t>& columns);

// B = (X'X)^-1 X'Y with X'X inverted in place by gaussinvert. The refusal
// "Matrix not invertible - multiple regression failed" when the inversion
// fails; ainv and B are then not meaningful.
struct Tolsfit {
  QString refusal;  // empty after success
  std::int32_t n = 0, k = 0, m = 0;
  TarrayDD ainv;  // (X'X)^-1, k x k
  TarrayDD B;     // k x m; B[1][j] the constant of response j
};
Tolsfit olsfit(const TarrayDD& X, std::int32_t n, std::int32_t k, const TarrayDD& Y, std::int32_t m);

// Fitted values X B (n x m).
TarrayDD fittedvalues(const Tolsfit& f, const TarrayDD& X);

// Two-sided p of Student's t with df degrees of freedom,
// incbeta(df/2, 1/2, df/(df + t^2)); NaN where t or df leave it undefined
// (df <= 0, t not a number).
double studenttwosided(double t, double df);
// Upper tail of F with df1 and df2 degrees of freedom,
// incbeta(df2/2, df1/2, df2/(df2 + df1 F)), taken as 2 - p when above 1; NaN
// where F or the degrees of freedom leave it undefined.
double fupper(double F, double df1, double df2);

// One coefficient, exactly 0 where it adds only rounding (a slope of a
// response whose values are equal within rounding; a term whose spread is
// within rounding of the response's, coefficientwithoutresidue; a constant
// within rounding of the other terms at their means,
// interceptwithoutresidue): SE = sqrt(ainv[k][k] SSE/dfe), or the missing value
// 2147483647 when ainv[k][k] < 0 (t and p are then computed from it);
// t = coef/SE with its two-sided p; r2 the squared simple correlation of the
// response with the coefficient's column, r = cov/(s_y s_x), 0 when either
// has values equal within rounding, clamped to [-1, 1] (NaN for the constant).
struct Tcoefstat {
  double coef = 0, se = 0, t = 0, p = 0, r2 = 0;
};
// The k coefficients of response j (index 0 the constant) with SSE the
// response's residual sum of squares and dfe = n - k.
std::vector<Tcoefstat> coefficientstats(const Tolsfit& f, std::int32_t j, const TarrayDD& X, const TarrayDD& Y,
                                        double sse);
// A coefficient of the response in data column `response` fitted on
// unitcolumns' data, in the data's units: that of data column `column`, or
// the constant for column 0 (coefficient and SE divided by the response's
// scale, times the column's).
Tcoefstat coefinunits(Tcoefstat c, const TarrayD& scales, std::int32_t column, std::int32_t response);

// Residual sums of squares and cross-products of the responses, R'R with
// R = Y - X B (m x m). A response whose residual sum of squares is within
// rounding of its total sum of squares about its mean (zerowithinrounding),
// or whose values are equal within rounding, is fitted exactly: its row and
// column are 0.
TarrayDD residualsscp(const Tolsfit& f, const TarrayDD& X, const TarrayDD& Y);

// Drops the rounding residue of exact fits from a residual matrix E (m x m)
// of responses with the total sums of squares total[1..m]: a response whose
// residual sum of squares E[a][a] is within rounding of total[a], or whose
// total is 0, gets a row and column of 0.
void dropexactfits(TarrayDD& E, const std::vector<double>& total, std::int32_t m);

}  // namespace vemra
