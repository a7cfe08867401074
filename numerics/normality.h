#pragma once
// Tests of normality with mean and variance estimated from the sample:
// Shapiro-Wilk, Jarque-Bera, Lilliefors and Anderson-Darling. Samples are
// vectors used from index 1 without missing values. The Monte Carlo p values
// come from nrep samples of the same size drawn with randomnormal (random.h):
// pmc = (count + 1)/(nrep + 1), count the samples whose statistic reaches the
// observed one. The samples are drawn in stream order and evaluated on all
// cores with the count of one thread; the stop check (interrupt.h) runs
// between blocks of samples, and progress(share), when given, after each
// block with the share of the samples done (0 to 1). An undefined statistic
// (no spread) is 2147483647 (the missing value), with the p values left as
// they were. The statistics are those of the sample in any unit: the powers
// of its deviations are taken in a power-of-two unit.

#include <cstdint>
#include <functional>

#include "arrays.h"

namespace vemra {

using Tshareprogress = std::function<void(double share)>;

// cc[0] + cc[1] x + ... + cc[nord - 1] x^(nord - 1) by Horner's scheme.
double polyeval(const double* cc, std::int32_t nord, double x);

// Shapiro-Wilk W and its p (Royston 1995, algorithm AS R94, with right
// censoring): x[1..n] ascending, nx <= n uncensored values, nk >= n div 2
// coefficients in a[1..nk], computed on the first call with init false (then
// init := true; keep both to test further samples of size n). A negative w on
// entry asks for the p of W = -w. Refuses silently with w = pw = 1 (w kept
// when negative): n < 3, nk < n div 2, nx < 3, censoring with n < 20 or above
// 80 %, or a range within rounding of zero against the largest magnitude
// (zerowithinrounding). ifault is not used.
void shapirowilk(bool& init, const TarrayD& x, std::int32_t n, std::int32_t nx, std::int32_t nk, TarrayD& a,
                 double& w, double& pw, std::int32_t ifault);

// Jarque-Bera JB = n/6 (S^2 + K^2/4) from the moment skewness S and excess
// kurtosis K (divisor n); p its chi-square tail with 2 degrees of freedom.
void jarquebera(const TarrayD& x, std::int32_t n, std::int32_t nrep, double& jb, double& p, double& pmc,
                const Tshareprogress& progress = {});

// Lilliefors D (the Kolmogorov-Smirnov distance to the normal with the
// sample's mean and standard deviation) and the p of the polynomial
// approximation of Molin and Abdi (1998), clamped to 0.0001..1; x is sorted
// in place. pmc = 1 for nrep <= 1.
void lilliefors(TarrayD& x, std::int32_t n, std::int32_t nrep, double& d, double& p, double& pmc,
                const Tshareprogress& progress = {});

// Anderson-Darling A^2 against the normal with the sample's mean and standard
// deviation; p from the adjusted A*^2 = A^2 (1 + 0.75/n + 2.25/n^2) by the
// formulas of D'Agostino and Stephens (1986) for its ranges; x is sorted in place.
// pmc = 1 for nrep <= 1.
void andersondarling(TarrayD& x, std::int32_t n, std::int32_t nrep, double& a2, double& p, double& pmc,
                     const Tshareprogress& progress = {});

}  // namespace vemra
