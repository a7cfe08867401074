#pragma once
// The Wilcoxon signed-rank test of non-zero differences d[1..n]: the ranks of
// |d| with mean ranks for ties, the rank sums of the positive and of the
// negative differences, the normal approximation, and the exact and Monte
// Carlo counts over the sign patterns (each difference keeping its sign or
// taking the opposite one, all 2^n equally likely under the null
// hypothesis). Callers report either the larger or the smaller rank sum as W;
// the patterns as extreme as the observed one are the same either way, since
// the two sums add up to n(n + 1)/2: a larger sum of at least W+ or W- (the
// larger) is a smaller sum of at most the smaller.
//
// Ranks are whole or half numbers, so every rank sum is exact and the counts
// compare them exactly.

#include <cstdint>

#include "arrays.h"

namespace vemra {

struct Tsignedranks {
  std::int32_t n = 0;
  TarrayD d;          // the differences, ordered by |d| ascending (heapsort2)
  TarrayD ranks;      // the ranks of the ordered |d|
  double tiesum = 0;  // T = sum(t^3 - t) over the groups of t tied |d|
  double wplus = 0;   // rank sum of the positive differences
  double wminus = 0;  // rank sum of the negative ones

  double wmax() const { return wplus > wminus ? wplus : wminus; }
  double wmin() const { return wplus < wminus ? wplus : wminus; }
};

// The non-zero differences a - b of pairs of values, from index 1, each with
// the magnitude it was formed from (the larger of |a| and |b|). A pair equal
// within rounding (rangewithinrounding: 0.1 + 0.2 beside 0.3) has no
// difference and is left out, as a pair of equal values is.
struct Tdifferences {
  std::int32_t n = 0;
  TarrayD d, size;  // [1..n]
  explicit Tdifferences(std::int32_t capacity) : d(capacity + 1), size(capacity + 1) {}
  void add(double a, double b);
};

// Sorts |d| ascending carrying d along (heapsort2), ranks the sorted |d|
// and sums the ranks by sign; n may be 0. Differences equal within the
// rounding of the magnitudes they were formed from (joinroundingties,
// roundingties.h) are tied as equal ones are, 1000.7 - 1000 beside 6000.7 -
// 6000; then the ranks and the tie sum of rankidenticalties.
Tsignedranks signedranks(const Tdifferences& differences);

// The normal deviate of the rank sum w: (w - mu)/sigma with
// mu = n(n + 1)/4 and sigma^2 = n(n + 1)(2n + 1)/24 - T/48 (the tie-corrected
// variance, as R's wilcox.test with correct = FALSE); 0 when n = 0.
double signedrankz(const Tsignedranks& r, double w);

// The number of the 2^n sign patterns whose larger rank sum is at least
// wmax() (equivalently, whose smaller sum is at most wmin()), the observed
// pattern included. Counted from the number of patterns giving each possible
// rank sum of the positive signs, built up one difference at a time (the
// generating function of the sum over the patterns, on doubled ranks, which
// are whole numbers): the same count as visiting the 2^n patterns, in
// O(n^3) steps. 1 <= 2^n: n <= 62.
std::int64_t signedrankexact(const Tsignedranks& r);

// The Monte Carlo count of `rounds` random sign patterns: in each round,
// difference i = 1..n in the sorted order draws u from the runtime generator
// (runtimerandom) and keeps its sign when u > 0.5, else takes the opposite
// one; a round counts when its smaller rank sum is at most wmin(). The draws
// are taken in stream order, one block at a time, and the rounds of a block
// evaluated on all cores (parallel true) with the count of one thread; the
// stop check (interrupt.h) runs before each block.
std::int64_t signedrankmontecarlo(const Tsignedranks& r, std::int32_t rounds, bool parallel = true);

}  // namespace vemra
