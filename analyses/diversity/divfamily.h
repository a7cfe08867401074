#pragma once
// Diversity profiles: Hill numbers of each sample over a range of orders, with
// bootstrap limits from resampled individuals.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

inline constexpr std::int32_t divfamilyorders = 100;     // alpha = (r - 1) / 25, r = 1..100
inline constexpr std::int32_t divfamilyreplicates = 2000;

// The Hill number of order alpha of the proportions p[0..m-1] (only p > 0 take
// part): (sum p^alpha)^(1 / (1 - alpha)), exp(-sum p ln p) at alpha = 1 (Hill
// 1973; the exponential of Renyi's entropy).
double hillnumber(const double* p, std::int32_t m, double alpha);

// alpha of row r: (r - 1) / 25, exactly 1 at row 26.
inline double divfamilyalpha(std::int32_t r) { return (r - 1) / 25.0; }

// The profiles of the n samples (columns) of table[1..m][1..n]: out[r][i] at
// alpha of row r, with p = count / column total, each cell taken as its count
// (divcount: zero, negative and missing cells as 0). A sample without a
// positive count has no profile (its column is NaN).
TarrayDD divfamilyprofiles(const TarrayDD& table, std::int32_t m, std::int32_t n);

// Bootstrap limits of the profiles: per sample, `replicates` replicates of T =
// trunc(total) individuals, each drawn as e = runtimerandom(T) and placed by
// bisection over the running sums of the truncated counts (divcount); proportions =
// count / total. lo[r][i] and hi[r][i] are the sorted replicate values at
// positions 50 and 1950 (of 2000; generally trunc(0.025 R) and trunc(0.975 R)).
// Replicate k takes exactly T steps of the runtime generator from the state
// k T steps after the start, so the replicates run on all cores (unless
// parallel is false) with the numbers of the sequential order, and the
// generator is left where that order leaves it. A sample with T = 0, or with
// T or a count beyond the 32-bit range of the draws, has no limits (NaN).
void divfamilybootstrap(const TarrayDD& table, std::int32_t m, std::int32_t n, TarrayDD& lo, TarrayDD& hi,
                        std::int32_t replicates = divfamilyreplicates, bool parallel = true);

}  // namespace vemra
