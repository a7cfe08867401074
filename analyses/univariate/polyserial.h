#pragma once
// The polyserial correlation of a continuous and an ordinal variable by
// maximum likelihood with the thresholds fixed at the normal quantiles of the
// ordinal variable's cumulative proportions (the two-step estimate of
// Olsson, Drasgow and Dorans 1982).

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// The most ordinal categories (after shifting the smallest to 1) analysed.
inline constexpr std::int32_t polyserialcategories = 100;

// ln(max(x, 1e-200)).
double clipln(double x);

// The negative log-likelihood F(rho) of the standardized continuous values
// z[1..N] and categories y[1..N] in 1..r with thresholds tau[1..r]:
// -sum ln P(category | z), P = Phi((tau_k - rho z)/a) - Phi((tau_(k-1) - rho z)/a),
// a = sqrt(1 - rho^2) (the lower tail for category 1, the upper for r);
// 1e100 outside -1 < rho < 1.
double polyserfunc(double rho, const TarrayD& tau, const TarrayD& z, const TarrayI& y, std::int32_t N,
                   std::int32_t r);

// rho maximising the likelihood (bracketed by mnbrak from -1 and 0, then
// Brent's method with tolerance 1e-6; a search out of iterations gives its
// best point) and the likelihood-ratio chi-square 2 (F(0) - F(rho)) against
// rho = 0 (1e-10 when not positive).
void polyser(const TarrayD& z, const TarrayD& tau, const TarrayI& y, std::int32_t N, std::int32_t r, double& rho,
             double& chisq);

// The polyserial rho of the continuous x[1..n] and the ordinal y[1..n] and
// its p (chi-square with one degree of freedom). Both stay the missing value
// when y holds a value that is not a whole number, more than
// polyserialcategories categories or a single one, or x has no spread.
void polyserialpair(const TarrayD& x, const TarrayD& y, std::int32_t n, double& rho, double& p);

}  // namespace vemra
