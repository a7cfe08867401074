#pragma once
// The F quantile for real degrees of freedom, and the regularized incomplete
// beta function with its inverse on which it rests. The algorithms are those
// of the Cephes mathematical library (fdtri, incbi, incbet with its power
// series and two continued fractions, ndtri), with lngamma6 for the logarithm
// of the gamma function, real degrees of freedom, at most 301 iterations of the
// continued fractions, and -1e40 / 1e40 from the normal quantile outside (0, 1).
// All are pure functions.

namespace vemra {

// The upper-tail critical value: P(F(df1, df2) > finv) = p. Zero when df1 < 1,
// df2 < 1, p <= 0 or p > 1.
double finv(double df1, double df2, double p);
// The same critical value for any positive degrees of freedom, also below 1
// (an approximate df of Satterthwaite's kind may come near 0): +infinity
// where it lies beyond the range of numbers (upper 2.5 % of F(1, 1.35E-5)),
// 0 below it; NaN for a df not above 0 or p outside (0, 1]. finv is this
// for df1, df2 >= 1.
double fupperquantile(double df1, double df2, double p);
// The exact (Clopper-Pearson) 95 % interval of a proportion from k successes
// in n trials (0 <= k <= n), through F quantiles (Zar, Biostatistical
// Analysis, 24.8): lower = 1/(1 + (n - k + 1)/(k F1)) with
// F1 = finv(2k, 2(n - k + 1), 0.975), 0 when k = 0; upper =
// 1/(1 + (n - k)/((k + 1) F2)) with F2 = finv(2(k + 1), 2(n - k), 0.025),
// 1 when k = n. As R's binom.test(k, n)$conf.int.
void clopperpearson(double k, double n, double& lower, double& upper);
// x in [0, 1] with incbet(a, b, x) = y; 0 for y <= 0, 1 for y >= 1.
double invincbeta(double a, double b, double y);
// The regularized incomplete beta function I_x(a, b); 0 when a or b is not
// positive; outside (0, 1), 1 for x = 1 and 0 otherwise.
double incbet(double a, double b, double x);
// The three expansions incbet chooses from: the power series, and the
// continued fractions in x and in x / (1 - x).
double betapseries(double a, double b, double x);
double betacfrac1(double a, double b, double x);
double betacfrac2(double a, double b, double x);
// The standard normal quantile (rational approximations in three ranges);
// -1e40 for y <= 0, 1e40 for y >= 1.
double normquantile(double y);

}  // namespace vemra
