#pragma once
// What the permutation tests share: the p value rule, the shuffle schemes of
// the group labels, the block driver that runs the permutations on all cores
// with the sequential result, and the pairwise tests between groups
// (pairwise.h holds their results and corrections). The grid that shows the
// pairwise results is analyses/multivariate_tests/pairwisegrid.h.
//
// A test computes its statistic from the labels as read, then counts the
// permutations whose statistic reaches it:
//
//   TarrayI labels = ...;                            // labels[1..n], shuffled in place
//   Tpermutationrun run{N};                          // progress: run.tick
//   const std::int64_t c = countreaching(labels, n, fisheryates(n), observed,
//                                        [&](const std::int32_t* L) { return statistic(L); }, run);
//   const double p = permutationp(c, N);
//
// Every draw comes from randomuniform in the order of the sequential loop
// (shuffle permutation 1, evaluate it, shuffle permutation 2, ...), so the
// counts and the generator's state afterwards are those of that loop, on one
// thread or on many.

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "arrays.h"
#include "pairwise.h"
#include "records.h"

namespace vemra {

// The permutation p value (c + 1) / (N + 1) of c permuted statistics reaching
// the observed one among N; 1 when N = 0.
double permutationp(std::int64_t reached, std::int64_t N);

// Whether a permuted statistic reaches the observed one: equal counts, and a
// comparison with a NaN never does.
inline bool reaches(double permuted, double observed) { return permuted >= observed; }
// The same for a statistic summed in another order than the observed one, so
// that a permutation equal to the observed split can differ from it in the
// last bits: equality within a relative 1e-12 counts.
inline bool reacheswithinrounding(double permuted, double observed) {
  return permuted >= observed - 1e-12 * std::fabs(observed);
}

// A shuffle of a label vector labels[1..n] that takes a fixed number of
// uniform draws u[0..draws - 1] per permutation, in the order given. The
// vector is never reset: each permutation shuffles what the previous left.
struct Tshuffle {
  std::int32_t n = 0;      // labels 1..n
  std::int64_t draws = 0;  // uniforms taken by one permutation
  std::function<void(std::int32_t* labels, const double* u)> apply;
};

// Fisher-Yates: for m = n down to 2, j := trunc(u m) + 1, swap labels j and m.
Tshuffle fisheryates(std::int32_t n);
// t random transpositions: i := trunc(u n) + 1, then j := trunc(u n) + 1 from
// the next draw, swap labels i and j.
Tshuffle transpositions(std::int32_t n, std::int32_t t);
// Within-subject shuffle of k groups of `subjects` rows each, laid out as k
// consecutive blocks (subject s at rows s, subjects + s, ...): for s = 1 to
// subjects, for m = k down to 2, c := trunc(u m), swap the labels of rows
// c subjects + s and (m - 1) subjects + s.
Tshuffle withinsubject(std::int32_t subjects, std::int32_t groups);
// Subject swap of two groups of `subjects` rows (subject s at rows s and
// subjects + s): for each subject, c := trunc(2u); c = 0 exchanges its labels.
Tshuffle subjectswap(std::int32_t subjects);

// The statistic of one permutation from its labels[1..n]; called on several
// threads at once, so it reads only the labels and fixed data.
using Tpermstatistic = std::function<double(const std::int32_t* labels)>;

// A run of permutations and its progress. The counter runs on across the runs
// that share it (the pairwise tests of a window): tick(counter) is called
// each time it reaches a multiple of 1000, after that permutation's block has
// been evaluated, on the calling thread.
struct Tpermutationrun {
  std::int64_t N = 0;        // permutations of this run
  std::int64_t counter = 0;  // permutations counted before this run; advanced by it
  std::function<void(std::int64_t counter)> tick;
  bool parallel = true;      // evaluate each block on all cores
};

// The labels of a block of consecutive permutations, kept one after the
// other: permutation r (0 <= r < count) of the block is permutation first + r
// of its run, its labels at labels(r)[1..n].
struct Tpermutationblock {
  const std::int32_t* kept = nullptr;
  std::int64_t width = 0;  // n + 1
  std::int64_t first = 0;
  std::int64_t count = 0;
  const std::int32_t* labels(std::int64_t r) const { return kept + r * width; }
};

// Runs run.N permutations of labels[1..n] (left as the last permutation left
// it) in blocks that end where the counter reaches a multiple of 1000: the
// block's draws are taken at once (randomuniforms), applied in order on the
// calling thread and kept per permutation; then evaluate(block) runs on the
// calling thread (it may spread its work over the cores), then the tick.
void permuteinblocks(TarrayI& labels, const Tshuffle& shuffle, Tpermutationrun& run,
                     const std::function<void(const Tpermutationblock& block)>& evaluate);

// The statistic of every permutation of the run, in run order: each block's
// statistics are evaluated in parallel, each by one thread.
std::vector<double> permutedstatistics(TarrayI& labels, const Tshuffle& shuffle, const Tpermstatistic& statistic,
                                       Tpermutationrun& run);

// How many permuted statistics of the run reach `observed` (as
// permutedstatistics, counted block by block) by `reach`: reaches, or
// reacheswithinrounding for a statistic summed in another order than the
// observed one.
std::int64_t countreaching(TarrayI& labels, const Tshuffle& shuffle, double observed,
                           const Tpermstatistic& statistic, Tpermutationrun& run,
                           bool (*reach)(double permuted, double observed) = reaches);

// The rows (1..n, in row order) whose label is a or b.
std::vector<std::int32_t> pairrows(const TarrayI& labels, std::int32_t n, std::int32_t a, std::int32_t b);
// The labels of those rows, as a label vector 1..rows.size().
TarrayI rowlabels(const TarrayI& labels, const std::vector<std::int32_t>& rows);

// The rows of each group of the selection's first group column,
// n[1..numgroups1], and whether a row's group in the first (or second) group
// column is unknown ("?").
TarrayI groupsizes(const Tmyarray& selection);
bool unknowngroup(const Tmyarray& selection, int column = 1);
// Whether a data cell of the selection holds the missing value.
bool missingdata(const Tmyarray& selection);

}  // namespace vemra
