/*
 * Carries out both tests of the replicated two-way ANOSIM. The entry function describes each
 * factor by a struct, the second with the two group columns swapped, and one routine serves both:
 * for each level of the other factor it builds and ranks that level's distances, adds up the
 * observed R and the R of N shuffles, and forms R and p after the last level. Factor A goes first,
 * and a refusal there leaves factor B untested.
 */
#include "twowayanosim.h"

#include <vector>

#include <numerics/distfailures.h>
#include <numerics/permutation.h>
#include <numerics/rankdistances.h>
#include <numerics/truncate.h>

#include "anosim.h"

namespace vemra {

namespace {

// One factor's labels tested within the levels of the other, with the names
// of the two group columns and of their levels (level g at g - 1).
struct Tanosimfactor {
  // The reference members point into the selection, which must outlive this struct.
  const TarrayI& tested;
  std::int32_t testedlevels;
  const TarrayI& within;
  std::int32_t withinlevels;
  QString onerow;  // the refusal of a level with a single row
  const QString& testedname;
  const QStringList& testednames;
  const QString& withinname;
  const QStringList& withinnames;
};

// The refusal of a level of the other factor whose rows give no pair between
// tested levels (all rows of tested level `only`: the first other tested
// level is named as the missing combination) or no pair within one.
QString combinationsrefusal(const Tanosimfactor& f, std::int32_t level, const Tanosimranks& ranks,
                            std::int32_t only) {
  const QString at = f.withinname + QLatin1Char(' ') + f.withinnames[level - 1];
  QString refusal = QStringLiteral("Insufficient group level combinations: ");
  if (ranks.nb() == 0) {
    // Without a pair between tested levels all rows share one level, so any other is missing: 2
    // when they share level 1, otherwise 1. This needs at least two tested levels.
    const std::int32_t missing = only == 1 ? 2 : 1;
    return refusal + QStringLiteral("no row with ") + at + QStringLiteral(" has ") + f.testedname +
           QLatin1Char(' ') + f.testednames[missing - 1];
  }
  return refusal + QStringLiteral("no two rows with ") + at + QStringLiteral(" share a level of ") + f.testedname;
}

Ttwowayoutcome testwithinlevels(const Tmyarray& selection, const Tanosimfactor& f, Tdistanceitem item,
                                std::int32_t N, const Tmixedanswers& mixed, std::size_t firstbuild,
                                const std::function<void(int)>& progress, Ttwowayfactor& out,
                                QStringList& warnings) {
  const std::int32_t M = selection.numrows, K = f.withinlevels;
  // S[r] gathers the R of permutation r over the levels, so it must start at zero and outlive the
  // loop.
  std::vector<double> S(static_cast<std::size_t>(N), 0.0);
  double Rsum = 0;
  for (std::int32_t level = 1; level <= K; ++level) {
    const std::vector<std::int32_t> rows = pairrows(f.within, M, level, level);
    const auto n = static_cast<std::int32_t>(rows.size());
    // A single row has no distance to rank, so the whole factor is refused before anything is
    // built.
    if (n == 1) return {false, f.onerow, {}};
    TarrayDD d;
    std::int32_t err = 0;
    const Tmixedchoice answer = mixed.at(firstbuild + static_cast<std::size_t>(level) - 1);
    if (!buildchosenrows(item, Tdistanceform::distance, selection, rows, d, err, answer, &warnings))
      return {false, distfailuretext(err), {}};
    rankdistances(d, n);
    TarrayI labels = rowlabels(f.tested, rows);
    const Tanosimranks ranks(d, n, labels, f.testedlevels);
    // R compares ranks between and within tested levels, so both kinds of pair must exist. The
    // label of the first row stands for all rows only when there are no pairs between levels, the
    // one case in which the refusal reads it.
    if (ranks.nb() == 0 || ranks.nw() == 0) return {false, combinationsrefusal(f, level, ranks, labels[1]), {}};
    Rsum += ranks.statistic(labels.data()).R;

    Tpermutationrun run;
    run.N = N;
    if (progress)
      run.tick = [&](std::int64_t r) {
        // Finished levels count in full and the current one by its share: with K = 4 and N = 2000,
        // permutation 1000 of level 2 gives 1/4 + 1000/8000, or 37 percent.
        progress(static_cast<int>(truncate(((level - 1.0) / K + r / (static_cast<double>(N) * K)) * 100.0)));
      };
    // Only the labels are shuffled; the ranks of the level stay as they are, so no distance is
    // built again.
    const std::vector<double> permuted = permutedstatistics(
        labels, transpositions(n, M), [&](const std::int32_t* L) { return ranks.statistic(L).R; }, run);
    // The r-th shuffles of all levels together make up one permutation of the whole design.
    for (std::int32_t r = 0; r < N; ++r) S[r] += permuted[r];
  }
  out.R = std::min(Rsum / K, 1.0);
  std::int64_t reached = 0;
  // The permuted means are divided and capped at 1 just like the observed one, so that a sum
  // rounded above 1 still ties with it.
  for (const double s : S) reached += reaches(std::min(s / K, 1.0), out.R);
  out.p = permutationp(reached, N);
  return {true, {}, {}};
}

}  // namespace

std::int32_t twowayanosimbuilds(const Tmyarray& selection) { return selection.numgroups1 + selection.numgroups2; }

Ttwowayoutcome twowayanosim(const Tmyarray& selection, Tdistanceitem item, std::int32_t N, const Tmixedanswers& mixed,
                            const std::function<void(int percent)>& progress, Ttwowayanosim& result) {
  // Filled in place of the caller's result, which stays unchanged if either test is refused.
  Ttwowayanosim fresh;
  fresh.N = N;
  const Tanosimfactor A{selection.group1nums,
                        selection.numgroups1,
                        selection.group2nums,
                        selection.numgroups2,
                        QStringLiteral("Factor B contains level(s) with only one row"),
                        selection.group1name,
                        selection.group1names,
                        selection.group2name,
                        selection.group2names};
  QStringList warnings;
  Ttwowayoutcome outcome = testwithinlevels(selection, A, item, N, mixed, 0, progress, fresh.A, warnings);
  // The routine returns its outcomes without warnings, so they are added here, before the early
  // return, and reach the caller with a refusal too.
  outcome.warnings = warnings;
  if (!outcome.done) return outcome;
  const Tanosimfactor B{selection.group2nums,
                        selection.numgroups2,
                        selection.group1nums,
                        selection.numgroups1,
                        QStringLiteral("Factor A contains level(s) with only one row"),
                        selection.group2name,
                        selection.group2names,
                        selection.group1name,
                        selection.group1names};
  // The answers for A take one place per level of B, so with 3 levels of B those for B start at
  // index 3.
  const auto afterA = static_cast<std::size_t>(selection.numgroups2);
  outcome = testwithinlevels(selection, B, item, N, mixed, afterA, progress, fresh.B, warnings);
  outcome.warnings = warnings;
  if (outcome.done) result = fresh;
  return outcome;
}

}  // namespace vemra
