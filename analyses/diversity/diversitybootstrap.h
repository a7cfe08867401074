#pragma once
// Bootstrap 95 % limits of the sixteen diversity indices of one sample:
// multinomial resampling of the sample's individuals by sequential binomials
// from the program's seeded stream, the indices recomputed per replicate,
// percentile or centred limits from the sorted replicates.

#include <cstdint>

#include "diversityindices.h"

namespace vemra {

// The rows of the index table (1..16), which also number the limits.
enum Tdivrow : int {
  divTaxa = 1, divIndividuals, divDominance, divSimpson, divShannon, divEvenness, divBrillouin, divMenhinick,
  divMargalef, divEquitability, divFisher, divBerger, divChao1, divIChao1, divACE, divSquares
};
constexpr int divrowcount = 16;

// Lower and upper limits by row; a row without limits has has[row] false.
struct Tdivlimits {
  double lo[divrowcount + 1] = {}, hi[divrowcount + 1] = {};
  bool has[divrowcount + 1] = {};
  void set(int row, double l, double h) { lo[row] = l; hi[row] = h; has[row] = true; }
};

// lo = trunc(0.025 B) and hi = trunc(0.975 B), each at least 1.
void divbootpositions(std::int32_t B, std::int32_t& lo, std::int32_t& hi);

// One replicate's counts x[1..S]: x_i = randombinomial(Nint - drawn, (n_i / N) /
// (1 - cum)) in taxon order, drawn and cum the counts and proportions so far.
void divdrawcounts(const TarrayD& counts, std::int32_t S, double N, std::int64_t Nint, std::int64_t* x);

// B replicates of the sample in counts[1..S] (its point values in point),
// with percentile (centred false) or centred limits. Draws S binomials per
// replicate in taxon order; the twelve sorts run in parallel when allowed.
Tdivlimits bootstrapone(const TarrayD& counts, std::int32_t S, const Tdivsample& point, std::int32_t B,
                        bool centred, const Tdivoptions& opt, bool parallel = true);

// The analytic limits of a sample: D, 1 - D, H, Fisher's alpha, Chao-1 and
// iChao-1 (none for iChao-1 when its lower limit is negative).
Tdivlimits analyticlimits(const Tdivsample& s);

}  // namespace vemra
