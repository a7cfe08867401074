/*
 * Builds each shuffle scheme as a closure over its sizes and runs it through one block driver.
 * permuteinblocks draws the uniforms and shuffles on the calling thread, keeping a copy of the
 * labels per permutation, so that permutedstatistics and countreaching can hand the copies to
 * parallelfor without changing the result. The label vector and run.counter carry over from one
 * run to the next. The remaining functions pick the rows of a pair of groups and look for missing
 * groups or data.
 */
#include "permutation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "parallel.h"
#include "random.h"
#include "truncate.h"

namespace vemra {

namespace {

// trunc(u m) for a uniform u in [0, 1) and m >= 1: a number 0..m - 1.
std::int32_t drawbelow(double u, std::int32_t m) { return static_cast<std::int32_t>(truncate(u * m)); }

// Permutations per block: the driver evaluates 1000 at a time, the interval
// at which the windows show progress.
constexpr std::int64_t permutationblock = 1000;

}  // namespace

// Adding 1 to both counts keeps p above 0: 4 reached of N = 99 gives 5 / 100 = 0.05, and none
// reached gives 0.01.
double permutationp(std::int64_t reached, std::int64_t N) {
  return static_cast<double>(reached + 1) / static_cast<double>(N + 1);
}

Tshuffle fisheryates(std::int32_t n) {
  Tshuffle s;
  s.n = n;
  // The max keeps an empty vector from asking for -1 draws; with n of 0 or 1 the loop in apply
  // takes none either.
  s.draws = std::max(n - 1, 0);
  s.apply = [n](std::int32_t* labels, const double* u) {
    // With m = 5 and u = 0.5, drawbelow gives 2, so labels 3 and 5 change places. Label m may also
    // draw itself and stay.
    for (std::int32_t m = n; m > 1; --m) std::swap(labels[drawbelow(*u++, m) + 1], labels[m]);
  };
  return s;
}

Tshuffle transpositions(std::int32_t n, std::int32_t t) {
  Tshuffle s;
  s.n = n;
  // Widened before the doubling, so that a large t does not overflow 32 bits.
  s.draws = 2 * static_cast<std::int64_t>(t);
  s.apply = [n, t](std::int32_t* labels, const double* u) {
    for (std::int32_t step = 0; step < t; ++step) {
      // Two statements fix which draw goes to i and which to j; i = j is allowed and leaves the
      // labels as they are.
      const std::int32_t i = drawbelow(*u++, n) + 1;
      const std::int32_t j = drawbelow(*u++, n) + 1;
      std::swap(labels[i], labels[j]);
    }
  };
  return s;
}

Tshuffle withinsubject(std::int32_t subjects, std::int32_t groups) {
  Tshuffle s;
  s.n = subjects * groups;
  s.draws = static_cast<std::int64_t>(subjects) * std::max(groups - 1, 0);
  s.apply = [subjects, groups](std::int32_t* labels, const double* u) {
    for (std::int32_t subject = 1; subject <= subjects; ++subject)
      for (std::int32_t m = groups; m > 1; --m) {
        const std::int32_t c = drawbelow(*u++, m);
        // Both rows belong to the same subject: with 10 subjects, subject 4, m = 3 and c = 0, rows
        // 4 and 24 are swapped.
        std::swap(labels[c * subjects + subject], labels[(m - 1) * subjects + subject]);
      }
  };
  return s;
}

Tshuffle subjectswap(std::int32_t subjects) {
  Tshuffle s;
  s.n = 2 * subjects;
  s.draws = subjects;
  s.apply = [subjects](std::int32_t* labels, const double* u) {
    // One draw is taken per subject whether or not it swaps, so the count matches draws; u below
    // 0.5 swaps.
    for (std::int32_t subject = 1; subject <= subjects; ++subject)
      if (drawbelow(*u++, 2) == 0) std::swap(labels[subject], labels[subjects + subject]);
  };
  return s;
}

void permuteinblocks(TarrayI& labels, const Tshuffle& shuffle, Tpermutationrun& run,
                     const std::function<void(const Tpermutationblock& block)>& evaluate) {
  // Element 0 is copied along unused, so each kept copy is indexed from 1 like labels.
  const std::int64_t width = static_cast<std::int64_t>(shuffle.n) + 1;
  std::vector<std::int32_t> kept;
  TarrayD u;
  for (std::int64_t done = 0; done < run.N;) {
    const std::int64_t at = run.counter + done;
    // With counter 2500 and N = 1200 the first block is 500, up to 3000 and its tick; the second
    // is the remaining 700, ending at 3700 without one.
    const std::int64_t block = std::min(run.N - done, permutationblock - at % permutationblock);
    const std::int64_t draws = block * shuffle.draws;
    if (u.length() < draws + 1) u = TarrayD(draws + 1);
    randomuniforms(static_cast<std::int32_t>(draws), u);
    kept.resize(static_cast<std::size_t>(block * width));
    for (std::int64_t r = 0; r < block; ++r) {
      // Each permutation starts from the labels the previous one left, so this loop must stay in
      // order on one thread; slice r of the uniforms belongs to permutation r.
      shuffle.apply(labels.data(), u.data() + 1 + r * shuffle.draws);
      std::copy_n(labels.data(), width, kept.data() + r * width);
    }
    // The block points into kept, which the next block overwrites, so evaluate must not hold on to
    // it.
    evaluate(Tpermutationblock{kept.data(), width, done, block});
    done += block;
    if ((run.counter + done) % permutationblock == 0 && run.tick) run.tick(run.counter + done);
  }
  run.counter += run.N;
}

std::vector<double> permutedstatistics(TarrayI& labels, const Tshuffle& shuffle, const Tpermstatistic& statistic,
                                       Tpermutationrun& run) {
  // The max keeps a negative N from turning into a huge unsigned size.
  std::vector<double> permuted(static_cast<std::size_t>(std::max<std::int64_t>(run.N, 0)));
  permuteinblocks(labels, shuffle, run, [&](const Tpermutationblock& b) {
    // Each piece writes only its own element, so no lock is needed; b.first moves the block's
    // index to that of the run.
    parallelfor(
        0, b.count - 1, [&](std::int64_t r) { permuted[b.first + r] = statistic(b.labels(r)); }, run.parallel);
  });
  return permuted;
}

std::int64_t countreaching(TarrayI& labels, const Tshuffle& shuffle, double observed,
                           const Tpermstatistic& statistic, Tpermutationrun& run,
                           bool (*reach)(double permuted, double observed)) {
  std::vector<double> permuted;
  std::int64_t reached = 0;
  permuteinblocks(labels, shuffle, run, [&](const Tpermutationblock& b) {
    // Sized to this block, so a shorter one leaves no statistics of the block before to be counted
    // again.
    permuted.resize(static_cast<std::size_t>(b.count));
    parallelfor(
        0, b.count - 1, [&](std::int64_t r) { permuted[r] = statistic(b.labels(r)); }, run.parallel);
    for (const double s : permuted) reached += reach(s, observed);
  });
  return reached;
}

std::vector<std::int32_t> pairrows(const TarrayI& labels, std::int32_t n, std::int32_t a, std::int32_t b) {
  std::vector<std::int32_t> rows;
  for (std::int32_t i = 1; i <= n; ++i)
    if (labels[i] == a || labels[i] == b) rows.push_back(i);
  return rows;
}

TarrayI rowlabels(const TarrayI& labels, const std::vector<std::int32_t>& rows) {
  TarrayI picked(static_cast<std::ptrdiff_t>(rows.size()) + 1);
  for (std::size_t q = 0; q < rows.size(); ++q) picked[static_cast<std::ptrdiff_t>(q) + 1] = labels[rows[q]];
  return picked;
}

TarrayI groupsizes(const Tmyarray& selection) {
  TarrayI n(selection.numgroups1 + 1);
  // Rows of unknown group are left out, so the sizes can add up to less than numrows.
  for (std::int32_t i = 1; i <= selection.numrows; ++i)
    if (selection.group1nums[i] != missinggroup) ++n[selection.group1nums[i]];
  return n;
}

bool unknowngroup(const Tmyarray& selection, int column) {
  const TarrayI& nums = column == 2 ? selection.group2nums : selection.group1nums;
  for (std::int32_t i = 1; i <= selection.numrows; ++i)
    if (nums[i] == missinggroup) return true;
  return false;
}

bool missingdata(const Tmyarray& selection) {
  for (std::int32_t i = 1; i <= selection.numrows; ++i)
    for (std::int32_t j = 1; j <= selection.numcolumns; ++j)
      if (ismissing(selection.arr[i][j])) return true;
  return false;
}

}  // namespace vemra
