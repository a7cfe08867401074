/*
 * Computes the ANOSIM statistic from ranked distances and tests it by permutation, for all groups
 * together and for each pair of groups. The ranks are packed once into a Tanosimranks, and each
 * relabelling then needs only the sum over the pairs within groups. anosimprepare has to succeed
 * before anosimpermute or anosimboxranks is called, since both read the ranked matrix it leaves in
 * the result.
 */
#include "anosim.h"

#include <algorithm>

#include <numerics/rankdistances.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

// R of ranked distances between n objects from the mean ranks.
double anosimR(double rb, double rw, std::int32_t n) {
  // The product is taken in 64 bits because it passes the 32-bit range from n = 46342. Example:
  // four rows in two groups of two, with ranks 1 and 2 within groups, give rw = 1.5, rb = 18 / 4 =
  // 4.5 and R = 3 / 3 = 1.
  const std::int64_t nn = static_cast<std::int64_t>(n) * (n - 1);
  return (rb - rw) / (static_cast<double>(nn) / 4.0);
}

}  // namespace

// triangle_ must stay declared before twice_, whose size is taken from it.
Tanosimranks::Tanosimranks(const TarrayDD& ranked, std::int32_t n, const TarrayI& labels, std::int32_t k)
    : triangle_(n), k_(k), twice_(static_cast<std::size_t>(triangle_.pairs())) {
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      // A tie's mean rank such as 2.5 is stored as 5, so no fraction is lost.
      twice_[triangle_.index(j, i)] = static_cast<std::int32_t>(truncate(2.0 * ranked[i][j]));
      total_ += ranked[i][j];
      if (labels[i] == labels[j])
        ++nw_;
      else
        ++nb_;
    }
}

// The labels must be a rearrangement of those given to the constructor, because nw_ and nb_ are
// not counted again. At least one pair must lie between groups, as nb_ is a divisor.
Tanosimstat Tanosimranks::statistic(const std::int32_t* labels) const {
  std::int64_t within = 0;
  withinpairs(labels, triangle_.n(), k_,
              [&](std::int32_t i, std::int32_t j) { within += twice_[triangle_.index(i, j)]; });
  const double s = static_cast<double>(within) / 2.0;
  Tanosimstat r;
  // The ranks between groups are what the total leaves after those within, so the pairs between
  // groups are never visited.
  r.rb = (total_ - s) / static_cast<double>(nb_);
  r.rw = nw_ == 0 ? 0.0 : s / static_cast<double>(nw_);
  r.R = anosimR(r.rb, r.rw, triangle_.n());
  return r;
}

Tanosim anosimprepare(const Tmyarray& selection, Tdistanceitem item, const Tmixedchoice& mixed) {
  Tanosim fresh;
  Ttestdistances built = buildtestdistances(item, selection, mixed);
  fresh.warnings = built.warnings;
  fresh.refusal = built.refusal;
  if (!fresh.refusal.isEmpty()) return fresh;
  fresh.cmat = std::move(built.d);
  fresh.M = selection.numrows;
  fresh.ng = selection.numgroups1;
  fresh.grouporg = selection.group1nums;
  rankdistances(fresh.cmat, fresh.M);
  // Needs the matrix already ranked by the line above.
  fresh.observed = Tanosimranks(fresh.cmat, fresh.M, fresh.grouporg, fresh.ng).statistic(fresh.grouporg.data());
  return fresh;
}

void anosimpermute(Tanosim& result, std::int32_t N, Tpermutationrun& run) {
  const Tanosimranks ranks(result.cmat, result.M, result.grouporg, result.ng);
  // The permutations work on a copy, so grouporg keeps the groups as read for the pairwise tests
  // and the box plot.
  TarrayI labels = result.grouporg;
  run.N = N;
  const std::int64_t reached =
      countreaching(labels, fisheryates(result.M), result.observed.R,
                    [&](const std::int32_t* L) { return ranks.statistic(L).R; }, run);
  result.N = N;
  result.p = permutationp(reached, N);
}

Tpairtests anosimpairs(const Tmyarray& selection, const TarrayI& grouporg, std::int32_t ng, Tdistanceitem item,
                       std::int32_t N, const Tmixedanswers& mixed, Tpermutationrun& run) {
  Tpairtests tests{Tpairwise(ng), {}};
  Tpairwise& pairs = tests.pairs;
  std::size_t build = 0;
  forpairs(ng, [&](std::int32_t a, std::int32_t b) {
    const std::vector<std::int32_t> rows = pairrows(grouporg, selection.numrows, a, b);
    const auto n = static_cast<std::int32_t>(rows.size());
    TarrayDD d;
    if (!buildpairdistances(item, selection, rows, mixed.at(build++), d, tests.warnings)) return false;
    // Each pair has its own matrix, ranked among its own rows alone, so R does not depend on the
    // other groups.
    rankdistances(d, n);
    TarrayI labels = rowlabels(grouporg, rows);
    const Tanosimranks ranks(d, n, labels, ng);
    const double R = ranks.statistic(labels.data()).R;
    run.N = N;
    const std::int64_t reached = countreaching(
        labels, transpositions(n, n), R, [&](const std::int32_t* L) { return ranks.statistic(L).R; }, run);
    pairs.setpair(a, b, permutationp(reached, N), R);
    return true;
  });
  // The correction needs the p values of the pairs together, so it waits until the loop has ended.
  sequentialbonferroni(pairs);
  return tests;
}

TarrayD anosimboxranks(const Tanosim& result, std::int32_t g) {
  const auto inbox = [&](std::int32_t i, std::int32_t j) {
    const std::int32_t gi = result.grouporg[i], gj = result.grouporg[j];
    return g == 0 ? gi != gj : gi == g && gj == g;
  };
  // The first pass counts the values to size the array and the second fills it from index 1.
  // Groups of 2 and 3 rows give 6 values for g = 0, 1 for the first group and 3 for the second.
  std::ptrdiff_t n = 0;
  for (std::int32_t i = 2; i <= result.M; ++i)
    for (std::int32_t j = 1; j < i; ++j) n += inbox(i, j);
  TarrayD values(n + 1);
  n = 0;
  for (std::int32_t i = 2; i <= result.M; ++i)
    for (std::int32_t j = 1; j < i; ++j)
      if (inbox(i, j)) values[++n] = result.cmat[i][j];
  std::sort(values.begin() + 1, values.end());
  return values;
}

}  // namespace vemra
