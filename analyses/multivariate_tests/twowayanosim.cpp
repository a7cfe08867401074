#include "twowayanosim.h"

#include <vector>

#include <analyses/clustering/distancechoice.h>
#include <numerics/rankdistances.h>
#include <numerics/truncate.h>

#include "anosim.h"
#include "permutation.h"

namespace vemra {

namespace {

// One factor's labels tested within the levels of the other.
struct Tanosimfactor {
  const TarrayI& tested;
  std::int32_t testedlevels;
  const TarrayI& within;
  std::int32_t withinlevels;
  QString onerow;  // the refusal of a level with a single row
};

Ttwowayoutcome testwithinlevels(const Tmyarray& selection, const Tanosimfactor& f, Tdistanceitem item,
                                std::int32_t N, QObject* owner, const std::function<void(int)>& progress,
                                Ttwowayfactor& out) {
  const std::int32_t M = selection.numrows, K = f.withinlevels;
  std::vector<double> S(static_cast<std::size_t>(N), 0.0);
  double Rsum = 0;
  for (std::int32_t level = 1; level <= K; ++level) {
    const std::vector<std::int32_t> rows = pairrows(f.within, M, level, level);
    const auto n = static_cast<std::int32_t>(rows.size());
    if (n == 1) return {false, f.onerow};
    TarrayDD d;
    std::int32_t err = 0;
    if (!buildchosenrows(item, Tdistanceform::distance, selection, rows, d, err, owner)) return {};
    rankdistances(d, n);
    TarrayI labels = rowlabels(f.tested, rows);
    const Tanosimranks ranks(d, n, labels, f.testedlevels);
    if (ranks.nb() == 0 || ranks.nw() == 0) return {false, QStringLiteral("Insufficient group level combinations")};
    Rsum += ranks.statistic(labels.data()).R;

    Tpermutationrun run;
    run.N = N;
    if (progress)
      run.tick = [&](std::int64_t r) {
        progress(static_cast<int>(truncate(((level - 1.0) / K + r / (static_cast<double>(N) * K)) * 100.0)));
      };
    const std::vector<double> permuted = permutedstatistics(
        labels, transpositions(n, M), [&](const std::int32_t* L) { return ranks.statistic(L).R; }, run);
    for (std::int32_t r = 0; r < N; ++r) S[r] += permuted[r];
  }
  out.R = std::min(Rsum / K, 1.0);
  std::int64_t reached = 0;
  for (const double s : S) reached += reaches(std::min(s / K, 1.0), out.R);
  out.p = permutationp(reached, N);
  return {true, {}};
}

}  // namespace

Ttwowayoutcome twowayanosim(const Tmyarray& selection, Tdistanceitem item, std::int32_t N, QObject* owner,
                            const std::function<void(int percent)>& progress, Ttwowayanosim& result) {
  Ttwowayanosim fresh;
  fresh.N = N;
  const Tanosimfactor A{selection.group1nums, selection.numgroups1, selection.group2nums, selection.numgroups2,
                        QStringLiteral("Factor B contains level(s) with only one row")};
  Ttwowayoutcome outcome = testwithinlevels(selection, A, item, N, owner, progress, fresh.A);
  if (!outcome.done) return outcome;
  const Tanosimfactor B{selection.group2nums, selection.numgroups2, selection.group1nums, selection.numgroups1,
                        QStringLiteral("Factor A contains level(s) with only one row")};
  outcome = testwithinlevels(selection, B, item, N, owner, progress, fresh.B);
  if (outcome.done) result = fresh;
  return outcome;
}

}  // namespace vemra
