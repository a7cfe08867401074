#pragma once
// Tukey's pairwise comparisons after a two-way ANOVA: the level means of
// either factor, or the cell means that share a level of A or of B (the
// interaction view). Every comparison uses the error mean square and its
// degrees of freedom of the analysis, with the standard error
// sqrt(MSE / sqrt(n_i n_j)) of the two means' counts, formed from sqrt(MSE)
// (the analysis's errorsd), which unlike MSE is held in any unit.

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>

#include "twowayanova.h"

namespace vemra {

// The number of means k' of the interaction view, which compares only cells
// in one row or one column of the layout: from a table by the smaller and the
// larger of r and c when both lie in 2..7, else r c.
std::int32_t interactionmeans(std::int32_t r, std::int32_t c);

// Every pair i < j of L level means: Q = |m_i - m_j| / sqrt(MSE / sqrt(n_i n_j))
// in q[i][j], with errorsd = sqrt(MSE), p = 1 - studrangecdf(Q, 1, L, dfe) in
// p[i][j] (NaN where the studentized range has no value); both (L+1) x (L+1),
// from index 1.
void tukeylevels(const TarrayD& means, const TarrayI& counts, std::int32_t L, double errorsd, std::int32_t dfe,
                 TarrayDD& q, TarrayDD& p);

// Two cells (A level, B level) compared in the interaction view.
struct Ttukeycellpair {
  std::int32_t a1 = 0, b1 = 0, a2 = 0, b2 = 0;
  double q = 0, p = 0;
};

// Every pair of different cells that share their A level or their B level,
// taken once, ordered by the first cell (A level, then B level) and then by
// the second; p = 1 - studrangecdf(Q, 1, k', dfe). The probabilities are
// evaluated on all cores; the result does not depend on their number.
std::vector<Ttukeycellpair> tukeycells(const Ttwowayanova& t);

}  // namespace vemra
