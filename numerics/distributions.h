#pragma once
// Distribution functions and quantiles beyond the plain tails of mathfunctions.h:
// the standard normal, Student's t and chi-square quantiles, the Kolmogorov
// distribution and the studentized range. No state; safe on any thread.
// Probabilities are lower-tail unless a routine says otherwise.

#include <cstdint>

namespace vemra {

// Plotting position of the i-th smallest of n values (uniform order-statistic
// medians, Filliben): 1 - 0.5^(1/n), (i - 0.3175)/(n + 0.365), 0.5^(1/n).
double normplotpos(std::int32_t i, std::int32_t n);
// Phi(x), Abramowitz and Stegun 26.2.17 (absolute error below 7.5e-8).
double normcdf(double x);
// z with Phi(z) ~ p: Abramowitz and Stegun 26.2.23 with one reflected correction.
double invnormapprox(double p);
// Phi^-1(p), algorithm AS 111 (Beasley and Springer); 0 when p <= 0 or p >= 1.
double invnorm(double p);
// Upper (upper = true) or lower normal tail area of z, algorithm AS 66 (Hill).
double normtail(double z, bool upper);
// z := Phi^-1(p), the rational form of algorithm AS 70 (Odeh and Evans).
// p < 0 or p >= 1 leaves z unchanged; p = 0 gives -2147483647.
void invnorm2(double p, double& z);
// t := the p quantile of Student's t with df degrees of freedom. Exact for
// df = 1 and 2; other df below 3 by inverting the incomplete beta function;
// df >= 3 by the expansion of Abramowitz and Stegun 26.7.5, refined by Newton
// steps on the exact distribution for df = 3, 4, 5 and 6. p <= 0 or p >= 1
// leaves t unchanged; df <= 0 gives NaN.
void tquantile(double p, double df, double& t);
// Phi^-1(p) by bisection on erfcomp (tolerance 1e-5 on the doubled tail area).
// After 100 midpoints without meeting it (p outside [0, 1]) the last midpoint
// is returned: no caller can act on that, so nothing is reported.
double getz(double p);
// x with P(chi2_df > x) = p (p the upper tail): Wilson-Hilferty for df > 30,
// bisection on incgammap otherwise; err := 1 when the bisection fails (the
// last midpoint returned, nothing shown), err otherwise untouched.
double getchi2(double df, double p, std::int32_t& err);
// Q_KS(lambda) = 2 sum_{j>=1} (-1)^(j-1) exp(-2 j^2 lambda^2); 1 for lambda <= 0.22.
double kolmogorovq(double lambda);

// P(Q < q) of the studentized range of r means with v degrees of freedom,
// algorithm AS 190 (Lund and Lund); ifault := 1 and 0 for v < 1 or r < 2.
double studrangeprob(double q, double v, double r, std::int32_t& ifault);
// P(Q < q) of the studentized range (Copenhaver and Holland 1988), rr ranges
// of cc means with df degrees of freedom, Gauss-Legendre quadrature. NaN for
// invalid parameters (df < 2, rr < 1, cc < 2) and when the integral over the
// degrees of freedom does not reach its tail; callers test for NaN.
double studrangecdf(double q, double rr, double cc, double df);
// P(Q < w) for infinite degrees of freedom (the inner integral of studrangecdf).
double studrangeinf(double w, double rr, double cc);

}  // namespace vemra
