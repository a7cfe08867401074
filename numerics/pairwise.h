#pragma once
// Pairwise tests between k groups: the uncorrected p of each pair, its
// Bonferroni correction, the pair's statistic, and the sequential Bonferroni
// (Holm) verdicts over the pairs tested.

#include <cstdint>
#include <functional>

#include "arrays.h"

namespace vemra {

// The not-computed marker of the pairwise p values.
inline constexpr double notcomputedpair = -2147483647.0;

// Pairwise results between k groups, indexed 1..k both ways and symmetric,
// the diagonal unused: the uncorrected p, the Bonferroni p, the pair's
// statistic (NaN where none could be formed) and the sequential Bonferroni
// flags. A pair not tested holds the marker in pvals.
struct Tpairwise {
  Tpairwise() = default;
  explicit Tpairwise(std::int32_t groups);

  std::int32_t k = 0;
  // The Bonferroni factor: the k(k - 1)/2 pairs, unless the caller counts
  // fewer pairs as tested (groups left out) before storing them.
  double bonferroni = 0;
  TarrayDD pvals, bonfvals, stats;
  Tmatrix<bool> seqbonfsig;

  bool computed(std::int32_t a, std::int32_t b) const { return pvals[a][b] != notcomputedpair; }
  // Stores the pair's p, its Bonferroni value min(1, p bonferroni) and its
  // statistic at [a][b] and [b][a].
  void setpair(std::int32_t a, std::int32_t b, double p, double statistic);
};

// The number of pairs among k groups, k (k - 1) / 2.
inline std::int32_t paircount(std::int32_t k) { return k * (k - 1) / 2; }

// Runs test(a, b) for every pair a = 2..k, b = 1..a - 1, in that order, and
// stops at the first pair for which it returns false.
void forpairs(std::int32_t k, const std::function<bool(std::int32_t a, std::int32_t b)>& test);

// Sequential Bonferroni (Holm, 1979) over the K' computed pairs: at step j
// = 0, 1, ... the smallest p among the computed pairs not yet flagged
// (scanning a = 2..k, b = 1..a - 1; the first of equal values wins, a later
// pair replaces it only with a strictly smaller p) is flagged when below
// 0.05 / (K' - j); the first that is not ends the procedure. Pairs not
// computed are never flagged and do not count in K'.
void sequentialbonferroni(Tpairwise& pairs);

}  // namespace vemra
