#pragma once
// One-way analysis of similarities (ANOSIM; Clarke 1993): the distances
// between rows are replaced by their ranks, and R = (r_b - r_w) / (M (M - 1) / 4)
// compares the mean rank between groups r_b with the mean rank within groups
// r_w. R is tested by permuting the group labels (Fisher-Yates over all rows),
// every pair of groups by random transpositions of the pair's labels.
// No widgets: the window (anosimUnit.h) runs the three steps in turn.

#include <QStringList>

#include <cstdint>
#include <vector>

#include <numerics/distancechoices.h>
#include <numerics/distancelist.h>
#include <numerics/permutation.h>
#include <numerics/records.h>

#include "testdistances.h"
#include "triangle.h"

namespace vemra {

// The statistic of one labelling of ranked distances.
struct Tanosimstat {
  double rw = 0;  // mean rank of the pairs within groups
  double rb = 0;  // mean rank of the pairs between groups
  double R = 0;
};

// Ranked distances between n objects, kept for the permutations: twice each
// rank (ties share their mean rank, so twice it is whole), packed by
// Ttriangle, and the counts of the labelling they were made with (which no
// permutation changes).
class Tanosimranks {
 public:
  // ranked: a matrix whose lower triangle rankdistances has ranked.
  Tanosimranks(const TarrayDD& ranked, std::int32_t n, const TarrayI& labels, std::int32_t k);
  // R of a labelling (labels[1..n] in 1..k): the sum of twice the ranks
  // within groups is exact in 64 bits, so any order of summation gives it.
  Tanosimstat statistic(const std::int32_t* labels) const;
  // The pairs within groups and between groups of the labelling given.
  std::int64_t nw() const { return nw_; }
  std::int64_t nb() const { return nb_; }

 private:
  Ttriangle triangle_;
  std::int32_t k_;
  std::vector<std::int32_t> twice_;
  std::int64_t nw_ = 0, nb_ = 0;
  double total_ = 0;  // the sum of all ranks
};

// The main test of the selection's rows, grouped by its first group column.
struct Tanosim {
  std::int32_t M = 0;        // rows
  std::int32_t ng = 0;       // groups
  std::int32_t N = 0;        // permutations
  TarrayI grouporg;          // group of each row as read
  TarrayDD cmat;             // distances, the lower triangle replaced by ranks
  Tanosimstat observed;
  double p = 1;
  QStringList warnings;  // the words of the groups a "Mixed" build dropped
  QString refusal;       // the words of a failed distance build
};

// Builds the distance matrix of the item between all rows ("Mixed" with the
// choice given), ranks it and computes R; only the words (warnings, refusal)
// when the build failed.
Tanosim anosimprepare(const Tmyarray& selection, Tdistanceitem item, const Tmixedchoice& mixed);
// The N permutations of the main test: result.p.
void anosimpermute(Tanosim& result, std::int32_t N, Tpermutationrun& run);
// The pairwise tests with N permutations each, in pair order ("Mixed" with
// one answer per pair, in that order); a pair whose distance build fails
// ends them (see Tpairtests). run.N is set per pair; the counter runs on.
Tpairtests anosimpairs(const Tmyarray& selection, const TarrayI& grouporg, std::int32_t ng, Tdistanceitem item,
                       std::int32_t N, const Tmixedanswers& mixed, Tpermutationrun& run);

// The ranks of the box plot in ascending order: g = 0 those of the pairs of
// rows in different groups, g >= 1 those of the pairs within group g.
TarrayD anosimboxranks(const Tanosim& result, std::int32_t g);

}  // namespace vemra
