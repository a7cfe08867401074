#pragma once
// Two-way crossed analysis of similarities with replication (Clarke 1993):
// each factor is tested within the levels of the other. At every level of the
// other factor the distances between that level's rows are ranked and the
// one-way ANOSIM R of the tested factor's labels is formed; the statistic is
// the mean of these R over the levels. Its permutation distribution comes
// from shuffling the tested labels within each level (random transpositions,
// as many as the selection has rows), the level's permuted R added into
// S*[r] level by level. No widgets.

#include <QString>

#include <cstdint>
#include <functional>

#include <numerics/distancechoices.h>
#include <numerics/distancelist.h>
#include <numerics/records.h>

namespace vemra {

// The test of one factor.
struct Ttwowayfactor {
  double R = 0;  // mean R over the levels of the other factor, at most 1
  double p = 1;
};

struct Ttwowayanosim {
  std::int32_t N = 0;  // permutations
  Ttwowayfactor A;     // factor A (first group column) within the levels of B
  Ttwowayfactor B;     // factor B within the levels of A
};

// The outcome of a two-factor test: done, or refused with the words for the
// window to show (those of a failed distance build among them; a build that
// failed without words leaves the refusal empty); warnings: the words of the
// groups its "Mixed" builds dropped, shown before.
struct Ttwowayoutcome {
  bool done = false;
  QString refusal;
  QStringList warnings;
};

// The matrices a run of either two-way ANOSIM builds, in order: one for each
// level of B in the test of A (builds 0 .. nB - 1), then one for each level
// of A in the test of B (builds nB .. nB + nA - 1).
std::int32_t twowayanosimbuilds(const Tmyarray& selection);

// Both tests with N permutations each on the selection's rows (checked by
// twofactorrefusal), the distances of each level built with the item
// ("Mixed" with the level's answer of mixed, see twowayanosimbuilds).
// progress(percent) runs at every 1000th permutation of a level, with the
// percentage of the factor's test done. Refusals: a level of the other factor with one row
// ("Factor B contains level(s) with only one row" in the test of A, "Factor A
// ..." in the test of B) and a level whose rows all share one level of the
// tested factor, or in which no two rows do ("Insufficient group level
// combinations: " naming the level and a combination that has no row, or the
// level whose rows share no tested level). `result` is written only when both
// tests are done.
Ttwowayoutcome twowayanosim(const Tmyarray& selection, Tdistanceitem item, std::int32_t N, const Tmixedanswers& mixed,
                            const std::function<void(int percent)>& progress, Ttwowayanosim& result);

}  // namespace vemra
