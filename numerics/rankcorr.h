#pragma once
// Rank correlation: Spearman's rho with its normal and t approximations and
// an exact permutation p, and Kendall's tau-b. Vectors are used from index 1
// and must hold no missing values.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// Spearman's rank correlation of x[1..n] and y[1..n] with mid-ranks for ties
// (rankties, also within rounding; Numerical Recipes, spear): d = sum of
// squared rank differences, zd its standard normal deviate (with the
// tie-corrected variance), pd the two-tailed normal p of zd, rs the
// tie-corrected rho and prs the two-tailed p of t = rs sqrt((n - 2)/(1 -
// rs^2)) with n - 2 degrees of freedom (0 when |rs| = 1). A variable that is all ties gives zd = rs = 0 and pd = prs = 1
// (d as computed).
void spearman(const TarrayD& x, const TarrayD& y, std::int32_t n, double& d, double& zd, double& pd, double& rs,
              double& prs);

// The exact two-tailed p of Spearman's rho by enumerating all n! pairings of
// the ranks (n <= 12): the share of pairings whose rho^2 is at least the
// observed rho^2 (equal values within a relative 1e-12 count). Ties keep
// their mid-ranks and the tie-corrected rho. 1 when a variable is all ties.
void spearmanexact(const TarrayD& x, const TarrayD& y, std::int32_t n, double& p);

// Kendall's tau-b of x[1..n] and y[1..n]: tau = S / sqrt(n_x n_y), S the
// concordant minus the discordant pairs and n_x, n_y the pairs not tied in
// x and in y (tied as rankties ties them, also within rounding); z = tau / sqrt((4n + 10)/(9n(n - 1))) (the variance without tie
// correction) and p its two-tailed normal p. When a variable is constant tau
// is undefined: tau := 2147483647 (the missing value), z := 0 and p := 1.
void kendalltau(const TarrayD& x, const TarrayD& y, std::int32_t n, double& tau, double& z, double& p);

}  // namespace vemra
