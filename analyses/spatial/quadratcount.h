#pragma once
// Quadrat counts: Morisita's index of dispersion of the individuals counted
// in equal quadrats, its F test and permutation test, the uniform and clumped
// indices and the standardized Morisita index (Morisita 1962; Smith-Gill
// 1975, as in Krebs, Ecological Methodology).

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

inline constexpr std::int32_t quadratpermutations = 9999;

// Undefined values (a total of at most one individual, or F = 0 for the
// F test) are NaN.
struct Tquadratcount {
  std::int32_t n = 0;     // quadrats with a value
  double Sx = 0, Sx2 = 0; // sum of the counts and of their squares
  double Id = 0, F = 0, p = 0, ppermut = 0, Mu = 0, Mc = 0, Ip = 0;
};

// Id = n (Sx2 - Sx)/(Sx^2 - Sx); F = (Id (Sx - 1) + n - Sx)/(n - 1), two-sided
// against F(n - 1, 99999): p = twice the smaller tail (ftwotailed); Mu, Mc from the chi-square values with upper
// tails 0.975 and 0.025; Ip by the first of Smith-Gill's four cases that
// holds. Missing values are skipped; n >= 3 (not checked here).
Tquadratcount quadratcount(const TarrayD& counts);

// p (permut): `permutations` redistributions of trunc(Sx) individuals, each
// put into a quadrat drawn by runtimerandom(n), the draws of all
// redistributions one stretch of the runtime generator in order; counted when
// |Id' - 1| > |Id - 1|; p = (count + 1)/(permutations + 1). Evaluated on all
// cores with the sequential draws (parallel true); progress(percent) after
// each hundredth of the work. NaN when Id is.
double quadratpermutationp(const Tquadratcount& q, std::int32_t permutations,
                           const std::function<void(int)>& progress, bool parallel = true);

}  // namespace vemra
