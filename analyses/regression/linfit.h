#pragma once
// The bivariate fit of the linear fit window: one straight line y = a + b x
// through the complete pairs of one regression by ordinary least squares,
// reduced major axis (RMA), major axis (MA), least trimmed squares or
// Prais-Winsten, optionally through the origin and on base-10 logarithms,
// with the tests of slope and correlation, the bootstrap, the residual
// diagnostics and a permutation test of r.

#include <QString>
#include <QStringList>

#include <cstdint>

#include <numerics/arrays.h>

#include "regbootstrap.h"
#include "residualstats.h"

namespace vemra {

enum class Tlinfitmethod { ols, rma, ma, robust, prais };

struct Tlinfitoptions {
  Tlinfitmethod method = Tlinfitmethod::ols;
  bool zero = false;    // through the origin
  bool loglog = false;  // fit log10 y against log10 x
};

inline constexpr std::int32_t linfitpermutations = 9999;

// The sums of a regression in its unit: those of the working values x times
// xunit and y times yunit, powers of two that bring data near 1E-300 or
// 1E144 near 1 (exactly; 1 for ordinary data, ordinaryunitscale), so that
// their squares neither underflow nor overflow. A sum of squares in the
// data's unit is the sum divided twice by its unit.
struct Tlinfitsums {
  double xunit = 1.0, yunit = 1.0;
  double s2 = 0.0;  // residual variance RSS/(n - 2), RSS/(n - 1) through the origin
  // Variances and covariance (divisor n - 1; about 0 through the origin) and
  // the uncentred sums, for the comparison of slopes and the intervals.
  double s2x = 0.0, s2y = 0.0, sxy = 0.0;
  double sumxx = 0.0, sumyy = 0.0, sumxy = 0.0;
  // The regression and residual sums of squares; through the origin the
  // regression's is b sum x y.
  Tanovasums anova;
};

// One regression. When fitted is false the fit was refused or failed (why in
// refusal) and only the fields filled before the failure hold values.
// Everything but sums is in the data's unit.
struct Tlinfit {
  bool fitted = false;
  QString refusal;       // the failure's text; empty when fitted
  QStringList warnings;  // the texts due before the refusal, or beside the fit, in order
  std::int32_t n = 0;
  double minx = 0.0, maxx = 0.0, meanx = 0.0, meany = 0.0, sx = 0.0;
  double a = 0.0, b = 0.0, siga = 0.0, sigb = 0.0;  // intercept, slope and their standard errors
  double at = 0.0, ap = 0.0;                        // t test of the slope
  double r = 0.0, t = 0.0, p = 0.0;                 // Pearson's r, its t and p
  double ppermut = 0.0;                             // permutation p of r
  double rho = 0.0;                                 // Prais-Winsten autocorrelation
  Tlinfitsums sums;
  Tregbootstrap boot;  // intervals and band; not for Prais-Winsten
  Tresidualstats resid;
  TarrayD xout, yout;  // the working (possibly logged) values, 1..n
};

// Fits the n complete pairs x[1..n], y[1..n] (the caller's arrays are not
// changed):
// - "Log-log": log10 of both, refused with "Cannot logplot zero or negative
//   values" at any x <= 0 or y <= 0; refused "Zero variance on X" / "on Y";
// - r = cov/(sx sy) about the means (also through the origin), clamped to
//   [-1, 1], t = r sqrt((n-2)/((1-r+1e-15)(1+r+1e-15))), p = I(df/2, 1/2,
//   df/(df+t^2)), df = n - 2; both not a number (not available) at df 0;
// - OLS by linefit; RMA b = sign(r) sy/sx (sqrt(sum y^2/sum x^2) through the
//   origin), SEb = |b| sqrt((1-r^2)/(n-2)); MA b = (Syy - Sxx + sqrt((Syy -
//   Sxx)^2 + 4 Sxy^2))/(2 Sxy), SEb = sqrt((1+b^2)^2/m/(vv/vu + vu/vv - 1))
//   from the variances of u = y - b x and v = b y + x (Sokal and Rohlf,
//   Biometry, 3rd ed., section 15.7; Warton et al. 2006, Biol. Rev. 81: 259);
//   robust by fastlts (standard errors 0); Prais-Winsten by praiswinsten;
// - the bootstrap (not for Prais-Winsten), with progress;
// - slope test t = |b|/SEb on n - 2 df (n - 1 through the origin, one less
//   for Prais-Winsten), t = p = 0 when SEb is 0 (robust fits), both not a
//   number (not available) when no df is left; the other statistics dividing
//   by a zero df are not finite;
// - residualstats and anovastats of the line;
// - the permutation p of r: 9999 accumulating Fisher-Yates shuffles of y
//   (for i = n down to 2, j = trunc(u i) + 1, u from randomuniform), counting
//   the shuffles whose squared covariance reaches the observed one (within
//   rounding);
//   p = (count + 1)/10000.
// A failed fit is refused with the fitting routine's own words (fastlts,
// praiswinsten), or with "Error in regression" when it has none, and skips
// the bootstrap and everything after it. The warnings of a fit are those of
// the bootstrap and then of residualstats. The fit runs on the working values
// in the unit of sums and takes its results back to the data's unit, so that
// data near 1E-300 or 1E144 are fitted as any other; a slope beyond the
// range of numbers in the data's unit fails as "Error in regression".
Tlinfit oneregress(const TarrayD& x, const TarrayD& y, std::int32_t n, const Tlinfitoptions& options,
                   const Tbootprogress& progress = {});

// The permutation count of the covariance: how many of `shuffles`
// accumulating Fisher-Yates shuffles of y[1..n] (in place) give a squared
// covariance with x of at least that of the order on entry, within rounding
// (reacheswithinrounding: y reversed against evenly spaced x sums the same
// products in the other order). Covariances are
// taken as sum (x_i - mean x) y_i, which orders them as veccovariance does
// (the shuffle changes neither mean), without allocating.
std::int32_t permutationcount(const TarrayD& x, TarrayD& y, std::int32_t n, std::int32_t shuffles);

// The 95 % interval of the fitted line at X (regression band) and of a new
// observation at X (prediction interval and forecast band); t is the
// two-sided 95 % quantile on n - 2 df (n - 1 through the origin). Centre
// b X through the origin, else mean y + b (X - mean x). Half-widths: line
// t sqrt(s2 (1/n + (X - mean x)^2/Sxx)), Sxx = (n - 1) sx^2, or t sqrt(s2
// X^2/sum x^2) through the origin; new observation t sqrt(s2 (1 + 1/n +
// (X - mean x)^2/Sxx)), or t sqrt(s2 (1 + X^2/sum x^2)) through the origin,
// as R's predict.lm with interval "confidence" and "prediction". The squares
// are taken as ratios in the unit of sums, so that they hold at any unit.
struct Tlinfitinterval {
  double centre = 0.0, lo = 0.0, hi = 0.0;
};
Tlinfitinterval lineinterval(const Tlinfit& f, double X, bool zero, double t);
Tlinfitinterval predictioninterval(const Tlinfit& f, double X, bool zero, double t);
// |t| of the two-sided 95 % interval: n - 2 df, n - 1 through the origin.
double linfitquantile(const Tlinfit& f, bool zero);

// The residual of the working values x, y from the fitted line f: y - (a +
// b x), or exactly 0 for every point when the fit leaves no residual sum of
// squares (points on the line, whose differences from it are rounding).
double lineresidual(const Tlinfit& f, double x, double y);

}  // namespace vemra
