#pragma once
// Species-abundance models fitted to one sample (the positive abundances of
// its species): geometric series, log series, broken stick and the truncated
// log-normal of octave classes, each with its chi-square goodness-of-fit test.

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

enum Tabundancemodel : int { abundgeometric = 0, abundlogseries = 1, abundbrokenstick = 2, abundlognormal = 3 };

// The octave classes of the log-normal: class k (1..16) holds 2^(k-1) <= a < 2^k.
inline constexpr int abundanceoctaves = 16;

// A chi-square test of observed against expected counts: refusal empty and
// df, chsq, prob set; or the refusal text and the outputs untouched.
struct Tchisquare {
  QString refusal;
  double df = 0, chsq = 0, prob = 0;
};

struct Tabundancefit {
  // The message of a failed model (shown as an error box), empty otherwise.
  QString refusal;
  // The parameters param1 and param2 are set (their labels are filled): k
  // (geometric, param2 unused), alpha and x (log series), mean and variance of
  // log10 abundance (log-normal); none for the broken stick.
  bool parameters = false;
  // Model values, grid columns, plot objects and test exist.
  bool fitted = false;
  double param1 = 0, param2 = 0;
  // Rank models: rows = S, observed[i] the abundance of rank i (descending),
  // model[i] the model abundance. Log-normal: rows = 16, observed[k] the count
  // of octave k, model[k] the curve's height at octave k.
  std::int32_t rows = 0;
  TarrayD observed, model;
  // Geometric series: log10 M_i = intercept + slope i.
  double intercept = 0, slope = 0;
  // Log-normal: the 31 points of the model curve from index 1.
  TarrayD curvex, curvey;
  Tchisquare test;
};

// The sample of a column: its values greater than 0 and not missing, sorted
// descending into a[1..S].
TarrayD abundancesample(const TarrayD& column, std::int32_t n);

// Fits the model to the descending abundances a[1..S] (S >= 2).
Tabundancefit fitabundance(const TarrayD& a, std::int32_t S, Tabundancemodel model);

// Chi-square test of bins[1..nbins] against ebins[1..nbins] with knstrn
// constraints: df = nbins - knstrn, chsq = sum (b - e)^2 / e,
// prob = gammq(df/2, chsq/2) (Numerical Recipes, chsone). Errors "Error in
// chi-square - too few bins" (df < 1) and "Error in CHSONE - bad expected
// number" (an expected count <= 0).
Tchisquare chsone(const TarrayD& bins, const TarrayD& ebins, std::int32_t nbins, std::int32_t knstrn);

// The standard normal distribution function by the five-term polynomial of
// Abramowitz and Stegun 26.2.17 (absolute error below 7.5e-8).
double normalprob(double x);

// The exponential integral E1(x): 0 for x <= 0; the continued fraction by the
// modified Lentz method above 1, the power series up to 1, to a relative
// 1e-7 (Numerical Recipes, expint). After 100 rounds without convergence
// the refusal "Continued fraction failed in expint" or "Series failed in
// expint", the value then -2147483647.
struct Texpint {
  double value = 0;
  QString refusal;  // empty when the value converged
};
Texpint expint(double x);

// theta(gamma) of Cohen's estimates for a singly left-truncated normal:
// interpolated in the theta table for 0.05 <= gamma below the table's end, 0
// below 0.05, solved from its definition beyond the table, NaN for gamma >= 1
// (no truncated normal has that ratio).
double abundancetheta(double gamma);

}  // namespace vemra
