#pragma once
// Smoothers of one equally spaced series with missing values: moving
// average, Gaussian kernel, moving median, first-order exponential (AR1),
// Savitzky-Golay of order 2 or 4, non-local means and the Hampel filter. A
// missing value stays missing; window smoothers use the values present in
// the window, which shrinks at the ends.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

enum class Tsmoother { movingaverage, gaussian, movingmedian, ar1, savgol2, savgol4, nonlocalmeans, hampel };

struct Tsmoothoptions {
  Tsmoother smoother = Tsmoother::movingaverage;
  std::int32_t points = 3;  // window width p; every window spans 2 (p div 2) + 1 positions
  std::int32_t search = 7;  // non-local means: shifts -search .. search
  double alpha = 0.5;       // AR1 weight of the previous output
  double lambda = 1.0;      // non-local means: h = 2 (2P + 1) lambda^2
};

// The smoothed series out[1..n] of x[1..n] (missingvalue for missing).
//  - moving average, moving median: of the present values x[i-B .. i+B];
//  - Gaussian: weights exp(-(k - c)^2 / (2 (c/5)^2)), k = 1 .. 2B + 1,
//    c = B + 1, renormalised over the present values;
//  - AR1: a prev + (1 - a) x[i], prev kept across missing values;
//  - Savitzky-Golay: the least-squares polynomial coefficients (savgol) over
//    2 (max(p, m + 1) div 2) + 1 points, renormalised over present values;
//  - non-local means (Buades et al. 2005): the mean of x[m + s], s = -W .. W,
//    weighted by exp(-D / h) with D the squared distance between the patches
//    of half-width P = (p - 1) div 2 around m and m + s (1 for D = 0, also
//    at lambda 0, where every other patch weighs 0); the first and last
//    P + 1 positions take the moving average;
//  - Hampel: x[i], or the window median when x[i] is further than
//    3 x 1.4826 x the median absolute deviation from it.
TarrayD smoothseries(const TarrayD& x, std::int32_t n, const Tsmoothoptions& options);

// Savitzky-Golay coefficients (Press et al., Numerical Recipes, savgol) of
// the ld-th derivative for a window of nl points left and nr right and a
// polynomial of order m, stored in c[1..np] in wrap-around order (offset 0
// at 1, offset -d at 1 + d, offset d at np + 1 - d). The moment sums take
// each power in single precision.
void savgol(TarrayD& c, std::int32_t np, std::int32_t nl, std::int32_t nr, std::int32_t ld, std::int32_t m);

// Solves a x = b in place of b for a decomposed by ludecompose (forward
// substitution skipping the leading zeros of b, then back substitution).
void lubksb(const TarrayDD& a, std::int32_t n, const TarrayI& indx, TarrayD& b);

}  // namespace vemra
