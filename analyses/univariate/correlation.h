#pragma once
// The correlation window's computation: one statistic for every pair of the
// selected columns, with its p value, a permutation p on request and, for
// Pearson's r, a Bayes factor. Pairs (u, v) are visited with u = 1..N outer
// and v = 1..u-1 inner; each result goes to [u][v] and its mirror [v][u].

#include <QString>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// The statistics in the order of the window's "Correlation statistic" group.
enum class Tcorrstatistic { pearson, spearmanD, spearmanrs, kendall, polyserial, partial, phi, tetrachoric };

struct Tcorroptions {
  Tcorrstatistic statistic = Tcorrstatistic::pearson;
  bool permutation = false;  // 9999 shuffles per pair from randomuniform
  bool parallel = true;      // score the shuffled copies on all cores
  std::function<void(int)> progress;  // percent of the pairs done (permutations only)
};

// The four square matrices of a run, (N+1) x (N+1), used from index 1. Every
// element that a statistic does not give holds the missing value; the
// diagonal is never written.
struct Tcorrelations {
  std::int32_t N = 0;
  TarrayDD rvals, pvals, ppvals, bayesvals;
  bool haveperm = false;
};

// Computes the chosen statistic for every pair of columns of the selection.
// A pair's column whose values are equal within rounding (equalwithinrounding)
// is read as one value, without spread.
// Returns the error message ("" on success); out is only meaningful then.
QString correlationcompute(const Tmyarray& a, const Tcorroptions& o, Tcorrelations& out);

// Partial correlation of x and y (elements 1..n) given the p columns of
// z[i][1..p]: the correlation of the residuals of the two least-squares fits
// on (1, z) (normal equations inverted by gaussinvert), tested by
// t = r sqrt(df/(1 - r^2)), df = n - p - 2. prob = -1 when the normal
// equations are singular; r kept and prob the missing value when df <= 0.
// x or y with values equal within rounding has residuals of exactly 0, and
// r is then not a number.
void parscorr(const TarrayD& x, const TarrayD& y, const TarrayDD& z, std::int32_t n, std::int32_t p, double& r,
              double& prob);

// The tetrachoric correlation of the signs (> 0 against <= 0) of vec1 and
// vec2 (1..N) by the approximation of Bonett and Price (2005), with 1/2 added
// to each cell of the 2 x 2 table; p two-tailed normal from its standard error.
void tetrachoric(const TarrayD& vec1, const TarrayD& vec2, std::int32_t N, double& r, double& p);

// The Gauss hypergeometric function 2F1(a, b; c; z), 0 <= z < 1, a, b, c > 0,
// as its natural logarithm: Euler's transformation
// 2F1(a, b; c; z) = (1 - z)^(c-a-b) 2F1(c-a, c-b; c; z), the second series
// summed until a term no longer changes the sum.
double lnhypgeom(double a, double b, double c, double z);

// The Bayes factor for a correlation r from n pairs against r = 0 (Jeffreys'
// exact test, Wetzels and Wagenmakers 2012):
// sqrt(pi)/2 Gamma((n+1)/2)/Gamma((n+2)/2) 2F1((2n-3)/4, (2n-1)/4; (n+2)/2; r^2),
// in logarithms; +infinity beyond the range of a double or for r^2 >= 1.
double pearsonbayesfactor(std::int32_t n, double r);

}  // namespace vemra
