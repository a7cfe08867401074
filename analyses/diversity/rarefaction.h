#pragma once
// Individual-based rarefaction of a table of counts (taxa in rows, samples in
// columns): for a series of subsample sizes n, the expected number of taxa in
// n individuals drawn without replacement, its conditional and unconditional
// standard deviations, and exp(H) and 1/D of the expected taxon frequencies.

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

struct Trarefaction {
  std::int64_t step = 1;
  std::int32_t K = 0;  // result rows
  std::int32_t M = 0;  // samples
  TarrayI nv;          // [1..K] subsample size of row k: (k - 1) step + 1
  TarrayI veclens;     // [1..M] rows of sample i: N div step
  // [1..K][1..M]: E(S_n), its conditional and unconditional SD, expected
  // exp(H) and expected 1/D; rows beyond veclens[i] hold nothing.
  TarrayDD rfv, sdv, sdvopen, hrfv, drfv;
  std::int32_t smallestindx = 0;  // the smallest veclens: the last row every sample reaches
};

// The step of the subsample sizes for the largest sample size: 10000 above
// 1000000, 1000 above 100000, 100 above 10000, 10 above 1000, else 1.
std::int64_t rarefactionstep(std::int64_t nmax);

// Exact hypergeometric rarefaction (Hurlbert 1971; conditional variance of
// Heck, van Belle & Simberloff 1975; unconditional variance after Colwell et
// al. 2012 with S_est by Chao 1). counts[j][i] is taxon j in sample i,
// truncated toward zero; missing values and counts below 1 are absences.
// Every binomial term is a sum of lngamma values exponentiated last; terms
// below 1e-26 are left out (far below the rounding of their sums). The
// rows and samples run on all cores (parallel false: one thread); the
// results do not depend on it. progress(percent) follows the rows, and
// check() runs before each row of each sample (an exception it throws ends
// the computation), both from any of the threads.
Trarefaction rarefaction(const TarrayDD& counts, std::int32_t taxa, std::int32_t samples, bool stepbyone,
                         bool parallel = true, const std::function<void(int)>& progress = {},
                         const std::function<void()>& check = {});

}  // namespace vemra
