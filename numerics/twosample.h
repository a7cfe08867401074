#pragma once
// Two-sample tests: Student's t (pooled and Welch) and the F test from
// summary values, permutation tests for equal means and equal variances, and
// the Epps-Singleton and Kolmogorov-Smirnov tests of equal distributions.
// Vectors are used from index 1 and must hold no missing values. Zero
// variances and samples below two values are the caller's to refuse.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// Student's t for equal variances: t = (meana - meanb) / sd with
// sd^2 = ((na - 1) vara + (nb - 1) varb)/(na + nb - 2) (1/na + 1/nb), p its
// two-tailed p with na + nb - 2 degrees of freedom. Returns p.
double ttestpooled(double vara, double varb, double meana, double meanb, std::int32_t na, std::int32_t nb,
                   double& t, double& p);
// Welch's t for unequal variances: t = (meana - meanb)/sqrt(vara/na + varb/nb)
// with the Welch-Satterthwaite degrees of freedom df (real). Returns p.
double ttestwelch(double vara, double varb, double meana, double meanb, std::int32_t na, std::int32_t nb,
                  double& t, double& p, double& df);
// F = the larger variance over the smaller, df1 and df2 the degrees of
// freedom of numerator and denominator, p two-tailed (ftwotailed).
void ftest(double vara, double varb, std::int32_t na, std::int32_t nb, double& f, double& p, double& df1,
           double& df2);
// Twice the smaller tail of F with df1 and df2 degrees of freedom at f > 0:
// 2 min(I_x(df2/2, df1/2), I_(1-x)(df1/2, df2/2)) with x = df2/(df2 + df1 f),
// at most 1, each tail its own incomplete beta, so that a small one is never
// the rounded complement of the other.
double ftwotailed(double f, double df1, double df2);

// Permutation test for equal means: x and y (sizes length - 1) are pooled and
// shuffled count times (Fisher-Yates from the end with the program's seeded
// generator; each shuffle starts from the previous order); a shuffle counts
// when its absolute difference of means reaches observed within rounding
// (reacheswithinrounding: the observed split, shuffled, sums in another order).
// p = (hits + 1)/(count + 1). The stop check (interrupt.h) runs before each
// shuffle, here and in permftest.
void permttest(const TarrayD& x, const TarrayD& y, double observed, double& p, std::int32_t count);
// Permutation test for equal variances: each sample is centred on its mean,
// the pooled values are shuffled as in permttest, and a shuffle with spread
// in both groups counts when the larger variance over the smaller reaches
// observed within rounding (the variances taken in a power-of-two unit,
// where those of values near 1E-170 hold). A group has no spread when its
// centred values are equal within rounding of the data's largest magnitude
// (Troundingspread): values equal in exact arithmetic, centred by different
// means (1.3 - 1.2 and 2.3 - 2.2), differ in their last bits of that
// magnitude.
// p = (hits + 1)/(valid shuffles + 1).
void permftest(const TarrayD& x, const TarrayD& y, double observed, double& p, std::int32_t count);

// Epps-Singleton test (Epps and Singleton 1986) on the empirical
// characteristic functions at t = 0.4/s and 0.8/s, s the half interquartile
// range of the pooled sample: w = N g' S+ g with g the difference of the mean
// vectors (cos tv, sin tv) of the samples, S the pooled covariance and S+ its
// pseudo-inverse; both samples below 25 take the small-sample correction.
// p is the chi-square upper tail of w with rank(S) degrees of freedom.
// No spread: w = +infinity, p = 1; fewer than 4 values, equal quartiles, a
// failed decomposition or a covariance of rank 0 (each sample constant at
// its own value): w = 2147483647 (the missing value), p = 1.
void eppssingleton(std::int32_t na, std::int32_t nb, const TarrayD& x, const TarrayD& y, double& w, double& p);

// Two-sample Kolmogorov-Smirnov test: x[1..na] and y[1..nb] are sorted in
// place, d is ksdistance of the sorted samples and
// p = Q_KS((ne + 0.12 + 0.11/ne) d), ne = sqrt(na nb/(na + nb))
// (Numerical Recipes, kstwo).
void kstwosample(std::int32_t na, std::int32_t nb, TarrayD& x, TarrayD& y, double& d, double& p);
// The Kolmogorov-Smirnov distance of the ascending x[1..na] and y[1..nb]: the
// largest difference of the empirical distribution functions, taken after
// each run of equal values (a value shared by both samples steps both
// functions before they are compared).
double ksdistance(std::int32_t na, std::int32_t nb, const TarrayD& x, const TarrayD& y);

// The normal deviate of the Mann-Whitney U (taken as min(U, na nb - U)) with
// continuity and tie correction: z = max(0, |U - na nb/2| - 0.5) / sd,
// sd^2 = na nb/(N(N - 1)) (N^3 - N - T)/12, N = na + nb, T the tie sum
// sum(t^3 - t) of the pooled ranks (as R's wilcox.test with correct = TRUE).
// 0 when the corrected distance is below 1e-12 or all values are tied.
double mannwhitneyz(double u, std::int32_t na, std::int32_t nb, double tiesum);

// The Mann-Whitney test of x1[1..n1] against x2[1..n2] (n1, n2 >= 1, no
// missing values): the pooled values sorted with their labels (heapsort2)
// and ranked (rankties); u := the smaller of U = R1 - n1 (n1 + 1)/2 and
// n1 n2 - U (R1 the rank sum of x1), p := erfcomp(|z|/sqrt 2) with z of
// mannwhitneyz (continuity and tie corrected). All values equal: u = n1 n2/2
// and p = 1.
void mannwhit(const TarrayD& x1, const TarrayD& x2, std::int32_t n1, std::int32_t n2, double& p, double& u);

}  // namespace vemra
