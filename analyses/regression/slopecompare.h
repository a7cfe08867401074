#pragma once
// Whether several fitted lines share one slope: for RMA and MA lines a common
// slope by maximum likelihood with a chi-square test of equal slopes (Warton
// et al. 2006, Bivariate line-fitting methods for allometry, Biol. Rev. 81:
// 259-291, appendix), for least-squares lines with an intercept the F test of
// an analysis of covariance with separate slopes (Sokal and Rohlf, Biometry,
// section 14.8).

#include <QStringList>

#include <cstddef>
#include <vector>

#include "linfit.h"

namespace vemra {

struct Tcommonslope {
  double initial = 0.0;    // b0 from the pooled sums
  double slope = 0.0;      // after 500 iterations, or b0 when they did not settle
  double chi2 = 0.0, p = 0.0;
  // "Iteration did not converge; using initial estimate" when the last change
  // was more than 1e-4 sqrt(S_yy / S_xx), the slopes' size
  QStringList warnings;
};

// RMA or MA lines (method) from their n_k, s2x_k, s2y_k, sxy_k (their sums,
// taken to the smallest of the lines' units; the slopes in the data's): b0 from the
// pooled sums S = sum (n_k - 1) s_k, then exactly 500 steps b := the slope of
// the weighted sums W = sum w_k s_k, w_k = n_k (1/A'_k +- 1/B'_k); chi2 =
// -sum (n_k - 2.5) ln(1 - G_k), G_k = C'_k^2/(A'_k B'_k) (below 1), p its
// upper tail on K - 1 df.
Tcommonslope commonslope(const std::vector<const Tlinfit*>& fits, Tlinfitmethod method);

struct Tslopesftest {
  double f = 0.0, p = 0.0;
  int df1 = 0, df2 = 0;
};
// F = ((Q - Wxy^2/Wxx)/(K - 1)) / ((Wyy - Q)/(N - 2K)) from the within-line
// sums of squares and products, Q = sum SP_k^2/SSx_k; as anova(lm(y ~ x + g),
// lm(y ~ x * g)) in R. Sums within rounding of 0 relative to Wyy are 0; F
// and p are NaN without degrees of freedom (N = 2K) or error left (every line
// through all its points).
Tslopesftest slopesftest(const std::vector<const Tlinfit*>& fits);

// The comparison of the slopes of the fitted lines (those that failed left
// out) under the fit's method: the common slope for RMA and MA lines, the F
// test for least-squares lines with an intercept, and no test for one line,
// least squares through the origin, robust or Prais-Winsten lines.
struct Tslopecomparison {
  std::size_t lines = 0;  // the fitted lines compared
  Tlinfitmethod method = Tlinfitmethod::ols;
  bool zero = false;      // lines through the origin
  Tcommonslope common;    // RMA and MA, two lines or more
  Tslopesftest ftest;     // least squares with an intercept, two lines or more
};
Tslopecomparison compareslopes(const std::vector<const Tlinfit*>& fits, Tlinfitmethod method, bool zero);

}  // namespace vemra
