#pragma once
// Taxonomic diversity and distinctness of samples (columns) of taxa (rows)
// classified by up to six group columns, with 95% limits from random
// subsamples of the pooled individuals.

#include <cstdint>
#include <functional>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

inline constexpr std::int32_t distinctsubsamples = 10000;
// The subsamples take the generator's uniforms in stretches of this many,
// with a check for a stop before each.
inline constexpr std::int64_t distinctstretch = 1 << 18;

struct Tdistinctsample {
  bool defined = false;  // false when no pair of individuals belongs to two taxa (Q = 0)
  double delta = 0, deltastar = 0;
  bool limits = false;   // false with fewer than 40 valid subsamples
  double deltalo = 0, deltahi = 0, starlo = 0, starhi = 0;
};

// The pair weights w[i][k] (0-based, m x m) of m taxa from the group numbers
// of `levels` group columns, lowest level first: the lowest level at which
// the two share a group, levels + 1 when they share none ("?" shares none).
std::vector<std::vector<std::int32_t>> distinctweights(const std::vector<const TarrayI*>& groups, std::int32_t m);
// The classes of the m taxa (0-based, numbered in order of appearance): taxa
// with the same group in every group column share one. Between two classes,
// and within one, all pairs of taxa have the same weight.
std::vector<std::int32_t> distinctclasses(const std::vector<const TarrayI*>& groups, std::int32_t m);

// Per sample j of table[1..m][1..n] (missing cells take no part), with
// W = sum_{k<i} w_ik x_i x_k, Q = sum_{k<i} x_i x_k, R = sum x_i (x_i - 1) / 2:
// diversity Delta = W / (Q + R) and distinctness Delta* = W / Q (Warwick &
// Clarke 1995). The limits come from `subsamples` subsamples of n_j (the sum
// of the integer parts of the sample's counts) individuals drawn without
// replacement from the pool of all samples' individuals: a partial
// Fisher-Yates shuffle, position p = 1..n_j swapped with
// p + trunc(randomuniform * (P - p + 1)), the permutation carried on from
// subsample to subsample and sample to sample. Subsamples with Q_b = 0 are
// left out; of the V others the sorted values at positions trunc(0.025 V)
// and trunc(0.975 V) are the limits. Draws are taken in stream order, the
// next stretch drawn while the one before is used; subsamples are evaluated
// in blocks on all cores, from the totals of the taxa's classes (`classes`,
// from distinctclasses) where that is exact and fewer pairs. With parallel
// false everything runs on the calling thread, with the same results and
// the generator left in the same state. The pool takes some bytes per
// individual: the caller keeps P within maxdrawnindividuals (countlimits.h).
// progress gets the percentage of subsamples done whenever it changes. A
// check for a stop installed on the calling thread (numerics/interrupt.h)
// runs before every stretch of draws and, on every thread that evaluates,
// every 64 taxa of a subsample's pairs.
std::vector<Tdistinctsample> distinctness(const TarrayDD& table, std::int32_t m, std::int32_t n,
                                          const std::vector<std::vector<std::int32_t>>& weights,
                                          const std::vector<std::int32_t>& classes,
                                          std::int32_t subsamples = distinctsubsamples, bool parallel = true,
                                          const std::function<void(int)>& progress = {});

}  // namespace vemra
