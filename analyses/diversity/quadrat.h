#pragma once
// Richness estimators from the presence and absence of taxa (rows) in
// quadrats (columns): Chao 2, first- and second-order jackknife and the
// bootstrap estimator, for the table and over quadrat-resampling replicates.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// The four estimates of one table (Colwell & Coddington 1994; Chao 2 in its
// bias-corrected form, Chao 1987), from the incidences Y_k of its taxa.
struct Tquadratestimates {
  double sobs = 0, chao2 = 0, jack1 = 0, jack2 = 0, boot = 0;
};

struct Tquadratrichness {
  Tquadratestimates observed;
  double chao2sd = 0, jack1sd = 0;  // analytic SDs of the observed table
  // Over the replicates: means and SDs (divisor replicates - 1) of Chao 2,
  // Jackknife 1, Jackknife 2 and Bootstrap, in that order.
  double mean[4] = {}, sd[4] = {};
};

inline constexpr std::int32_t quadratreplicates = 1000;

// Estimates from the incidences Y[1..n] of n taxa over m quadrats.
Tquadratestimates quadratestimates(const TarrayI& Y, std::int32_t n, std::int32_t m);

// The estimates of the table, their SDs, and `replicates` replicates in
// which position p = 1..m takes quadrat int(randomuniform * m) + 1, all m
// draws of a replicate before the next (the draws are taken in stream order
// on the calling thread; the replicates are evaluated on all cores unless
// parallel is false). A cell is a presence when above 0 and not missing.
Tquadratrichness quadratrichness(const TarrayDD& table, std::int32_t n, std::int32_t m,
                                 std::int32_t replicates = quadratreplicates, bool parallel = true);

}  // namespace vemra
