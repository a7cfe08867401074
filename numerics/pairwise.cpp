/*
 * Keeps symmetric tables of pairwise results and derives the step-down verdicts from them. Every
 * tested pair must be stored through setpair before sequentialbonferroni runs, as that reads the
 * stored p values and rebuilds all flags.
 */
#include "pairwise.h"

#include <algorithm>
#include <limits>

namespace vemra {

Tpairwise::Tpairwise(std::int32_t groups)
    : k(groups),
      bonferroni(static_cast<double>(groups) * (groups - 1) / 2.0),
      pvals(groups + 1, groups + 1),
      bonfvals(groups + 1, groups + 1),
      stats(groups + 1, groups + 1),
      seqbonfsig(groups + 1, groups + 1) {
  for (std::int32_t a = 1; a <= k; ++a)
    for (std::int32_t b = 1; b <= k; ++b)
      if (a != b) pvals[a][b] = notcomputedpair;
}

void Tpairwise::setpair(std::int32_t a, std::int32_t b, double p, double statistic) {
  pvals[a][b] = pvals[b][a] = p;
  // The factor is read now, so changing it later leaves stored values as they were. With k = 4 it
  // is 6, and p = 0.2 gives min(1, 1.2) = 1.
  bonfvals[a][b] = bonfvals[b][a] = std::min(1.0, p * bonferroni);
  stats[a][b] = stats[b][a] = statistic;
}

void forpairs(std::int32_t k, const std::function<bool(std::int32_t a, std::int32_t b)>& test) {
  for (std::int32_t a = 2; a <= k; ++a)
    for (std::int32_t b = 1; b < a; ++b)
      if (!test(a, b)) return;
}

void sequentialbonferroni(Tpairwise& pairs) {
  pairs.seqbonfsig.fill(false);
  std::int64_t K = 0;
  forpairs(pairs.k, [&](std::int32_t a, std::int32_t b) {
    K += pairs.computed(a, b);
    return true;
  });
  for (std::int64_t step = 0; step < K; ++step) {
    std::int32_t besta = 0, bestb = 0;
    double best = std::numeric_limits<double>::infinity();
    forpairs(pairs.k, [&](std::int32_t a, std::int32_t b) {
      if (pairs.computed(a, b) && !pairs.seqbonfsig[a][b] && (besta == 0 || pairs.pvals[a][b] < best)) {
        besta = a;
        bestb = b;
        best = pairs.pvals[a][b];
      }
      return true;
    });
    // For p values 0.01, 0.03 and 0.04, 0.01 passes 0.05/3, but 0.03 fails 0.05/2, so 0.04 is
    // never tried. The negated comparison also stops on NaN.
    if (!(best < 0.05 / static_cast<double>(K - step))) return;
    pairs.seqbonfsig[besta][bestb] = pairs.seqbonfsig[bestb][besta] = true;
  }
}

}  // namespace vemra
