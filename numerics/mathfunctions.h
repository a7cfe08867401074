#pragma once
// Special functions under the p values of the program: log-gamma, the
// regularized incomplete gamma and beta functions, the complementary error
// function, logarithms of the modified Bessel functions I0 and I1, and the
// Fresnel integrals. No state; safe on any thread; nothing is shown.
//
// Callers form the common tails as: chi-square upper tail of X with k degrees
// of freedom gammq(k/2, X/2); two-tailed Student t with v degrees of freedom
// incbeta(v/2, 0.5, v/(v + t^2)); two-tailed normal erfcomp(|z|/1.4142136).

#include <cmath>
#include <cstdint>

namespace vemra {

std::int32_t intmin(std::int32_t a, std::int32_t b);
double dblmin(double a, double b);
// |x| with the sign of y (Fortran SIGN; y = 0 counts as positive).
// One degree in radians, and an angle in degrees in radians (the product
// formed in that order).
inline constexpr double degree = M_PI / 180;
inline double radians(double degrees) { return degrees * M_PI / 180; }

inline double withsign(double x, double y) { return y >= 0.0 ? std::fabs(x) : -std::fabs(x); }

// ln Gamma(x), Lanczos series with 6 terms (Numerical Recipes, gammln); x > 0.
// Below x = 1e-6 as lngamma6(x + 1) - ln x.
double lngamma6(double x);
// ln Gamma(x), Lanczos series with g = 7 and 9 coefficients; -1e29 for x <= 0.
double lngamma(double x);

// P(a, x) by its series, relative tolerance 3e-7, at most 1000 terms
// (Numerical Recipes, gser); lna := lngamma6(a). 0 for x <= 0; after 1000
// terms (a beyond 3e4, x near a) the sum reached, which gammq and incgammap
// never ask of it.
void gser(double a, double x, double& p, double& lna);
// Q(a, x) by its continued fraction evaluated by its convergents, relative
// tolerance 3e-7, at most 1000 steps (Numerical Recipes, gcf); lna := lngamma6(a).
void incgammacf(double a, double x, double& q, double& lna);
// Q(a, x) = 1 - P(a, x): below a = 1e4 the series below x = a + 1 and the
// continued fraction above; from a = 1e4 on (chi-square tails of 20,000
// degrees of freedom and more) the leading term of Temme's uniform
// asymptotic expansion (DLMF 8.12), within 7e-10. Callers pass a > 0 and
// x >= 0; outside that domain the same formulas run and report nothing (x < 0
// gives 1).
double gammq(double a, double x);
// P(a, x), the lower regularized incomplete gamma function, by the same methods.
double incgammap(double a, double x);

// I_x(a, b), the regularized incomplete beta function: 0 for x <= 0, 1 for
// x >= 1, else incbet (fquantile.h), the one incomplete beta of the program.
double incbeta(double a, double b, double x);

// erfc(x), Chebyshev fit with fractional error below 1.2e-7 (Numerical
// Recipes, erfcc), held at 1 for x >= 0 where the fit would exceed it.
double erfcomp(double x);

// ln I0(x) and ln I1(x) from the polynomial approximations of Abramowitz and
// Stegun 9.8.1 to 9.8.4. lnbesseli1 needs x > 0.
double lnbesseli0(double x);
double lnbesseli1(double x);

// The Fresnel integrals S(x) = int_0^x sin(pi t^2 / 2) dt and
// C(x) = int_0^x cos(pi t^2 / 2) dt: power series up to |x| = 1.5, complex
// continued fraction beyond (Numerical Recipes, frenel), tolerance 6e-8. When
// the evaluation does not converge, s and c keep the caller's values.
void fresnel(double x, double& s, double& c);

}  // namespace vemra
