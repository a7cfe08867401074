#pragma once
// Two-way crossed analysis of similarities without replication (Clarke,
// Warwick, Somerfield and Gorley 2006), one row per combination of levels.
// To test a factor with L levels, the rows of each of the K levels of the
// other factor give a ranked distance matrix among the L levels; the
// statistic is the mean over all pairs of these matrices of Spearman's
// rho = 1 - 6 D / (P (P^2 - 1)), D the sum of squared rank differences over
// the P = L (L - 1) / 2 pairs of levels. It is tested by permuting the level
// order within each level of the other factor, each level by its own
// Fisher-Yates shuffle, so that the K orders of a permutation are independent
// and uniform. No widgets.

#include <cstdint>
#include <functional>
#include <vector>

#include <numerics/distancelist.h>
#include <numerics/records.h>

#include "twowayanosim.h"

namespace vemra {

// Whether every combination of the levels of the two group columns has
// exactly one row (and so the rows number nfacA x nfacB).
bool onerowpercombination(const Tmyarray& selection);

// The mean rank correlation of the K columns of V (column k at
// V[(k - 1) P .. k P - 1]): rho of every pair of columns k1 = 2..K,
// k2 = 1..k1 - 1, averaged.
double meanrankcorrelation(const double* V, std::int32_t P, std::int32_t K);

// Whether the item's distance between two rows depends on these rows alone
// and draws no random numbers, so that the ranked matrix of reordered rows is
// the ranked matrix read at the reordered places: every item but
// "Mahalanobis" (the covariance of all rows), "Raup-Crick" (the generator),
// "Mixed" (the dialog) and the user-supplied items (a matrix taken as it
// stands need not be symmetric, and a similarity is turned into a distance
// by the first row's diagonal cell).
bool norepreusesranks(Tdistanceitem item);

// The ranks of a level's distances with its rows placed by pi (level l at
// position pi[l], l = 1..L) into out[0..P - 1], lower triangle row by row,
// read from `ranks`, the same with level l at position l.
void permutedranks(const double* ranks, const std::int32_t* pi, std::int32_t L, double* out);

// Both tests with N permutations each (A within the levels of B, then B
// within those of A) on a selection that passed twofactorrefusal and
// onerowpercombination. Items for which norepreusesranks holds rank each
// level's matrix once and evaluate the permutations on all cores; the others
// rebuild and re-rank every level matrix of every permutation in order, "Mixed"
// with the level's answer of mixed throughout (see twowayanosimbuilds). A
// failed build stops the test, its words the outcome's refusal; the words of
// the groups "Mixed" dropped are given once, from the builds of the observed
// statistics. `result` is written only when both tests are done.
Ttwowayoutcome twowayanosimnorep(const Tmyarray& selection, Tdistanceitem item, std::int32_t N,
                                 const Tmixedanswers& mixed, const std::function<void(int percent)>& progress,
                                 Ttwowayanosim& result);

}  // namespace vemra
