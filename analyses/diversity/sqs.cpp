/*
 * Estimates the richness of one sample at a fixed coverage by repeated random draws. sqssample()
 * turns the values into whole counts, finds Good's u and the corrected frequencies, and stops with
 * a reason when the quorum is out of reach. Otherwise sqstrials() runs the trials on one pool that
 * is shared by them and restored after each.
 */
#include "sqs.h"

#include <cmath>
#include <utility>
#include <vector>

#include <numerics/runtimerandom.h>
#include <numerics/truncate.h>

namespace vemra {
namespace {

// The trials of one sample. The pool holds each individual's taxon; a draw
// swaps the picked individual to the end of the remaining part, and the
// trial's swaps are undone in reverse, which restores the pool exactly.
double sqstrials(const std::vector<std::int64_t>& counts, const std::vector<double>& p, std::int64_t dominant,
                 const Tsqsoptions& o, const std::function<void(double)>& progress) {
  // Counts 3, 1, 2 give the pool 0 0 0 1 2 2, so a uniform pick takes a taxon in proportion to its
  // count.
  std::vector<std::int32_t> pool;
  for (std::size_t i = 0; i < counts.size(); ++i)
    pool.insert(pool.end(), static_cast<std::size_t>(counts[i]), static_cast<std::int32_t>(i));
  std::vector<std::uint8_t> seen(counts.size(), 0);
  std::vector<std::int32_t> picks, seenlist;
  const std::int32_t N = static_cast<std::int32_t>(pool.size());
  double sumlog = 0;
  std::int64_t positive = 0;
  for (std::int64_t t = 1; t <= o.trials; ++t) {
    double coverage = 0;
    std::int64_t R = 0;
    std::int32_t r = N;
    // Excluded taxa add no coverage, so the quorum may stay unreached; r > 0 then ends the trial
    // once the pool is used up.
    while (o.quorum > coverage && r > 0) {
      const std::int32_t k = runtimerandom(r);
      picks.push_back(k);
      --r;
      std::swap(pool[static_cast<std::size_t>(k)], pool[static_cast<std::size_t>(r)]);
      const std::int32_t taxon = pool[static_cast<std::size_t>(r)];
      if (seen[static_cast<std::size_t>(taxon)]) continue;
      seen[static_cast<std::size_t>(taxon)] = 1;
      seenlist.push_back(taxon);
      const bool excluded = taxon == dominant || (o.ignoresingletons && counts[static_cast<std::size_t>(taxon)] <= 1);
      const double pt = p[static_cast<std::size_t>(taxon)];
      if (!excluded) coverage += pt;
      // With quorum 0.5, coverage 0.3 and pt 0.25, the sum 0.55 reaches the quorum and the taxon
      // counts with probability 0.25. An excluded taxon leaves the coverage below the quorum and
      // therefore counts.
      if (o.quorum > coverage || runtimerandom() <= pt) ++R;
    }
    // Pick i was swapped with position N - 1 - i, because r had shrunk to that value.
    for (std::size_t i = picks.size(); i-- > 0;)
      std::swap(pool[static_cast<std::size_t>(picks[i])],
                pool[static_cast<std::size_t>(N - 1 - static_cast<std::int32_t>(i))]);
    picks.clear();
    for (std::int32_t taxon : seenlist) seen[static_cast<std::size_t>(taxon)] = 0;
    seenlist.clear();
    if (R > 0) {
      sumlog += std::log(static_cast<double>(R));
      ++positive;
    }
    if (progress && t % 10000 == 0) progress(static_cast<double>(t) / static_cast<double>(o.trials));
  }
  // Trials with richness 4, 9 and 0 give a geometric mean of 6 over the two positive ones, times 2
  // / 3 = 4.
  return std::exp(sumlog / positive) * static_cast<double>(positive) / static_cast<double>(o.trials);
}

}  // namespace

Tsqssample sqssample(const TarrayD& values, std::int32_t nall, const Tsqsoptions& o,
                     const std::function<void(double)>& progress) {
  Tsqssample s;
  std::vector<std::int64_t> counts;
  double f1 = 0, f2 = 0;
  std::int64_t dominant = -1, d = 0;
  for (std::int32_t i = 1; i <= nall; ++i) {
    const double v = values[i];
    if (v == missingvalue || !(v > 0)) continue;
    const std::int64_t c = truncate(v);
    // In a tie the first taxon stays dominant. The index is taken before push_back, so it equals
    // the position the count is about to get.
    if (c > d) {
      d = c;
      dominant = static_cast<std::int64_t>(counts.size());
    }
    counts.push_back(c);
    s.N += c;
    f1 += c == 1;
    f2 += c == 2;
  }
  s.S = static_cast<std::int64_t>(counts.size());
  // With d = 0 the base below is the whole N, and -1 matches no taxon in the trials.
  if (!o.ignoredominant) {
    d = 0;
    dominant = -1;
  }
  const double base = static_cast<double>(s.N - d);
  s.u = 1 - f1 / base;
  // A sample without individuals has u = 0 / 0, which never equals 0; it passes here and ends at
  // the quorum test below.
  if (s.u == 0) {
    s.stop = Tsqsstop::zerocoverage;
    return s;
  }
  std::vector<double> p(counts.size());
  double C = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // Counts 5, 3, 1, 1 have f1 = 2, f2 = 0, S = 4 and base 10: each loses 0.5, giving 0.45, 0.25,
    // 0.05, 0.05 and C = 0.8.
    p[i] = (static_cast<double>(counts[i]) - (f1 + f2 / 2) / static_cast<double>(s.S)) / base;
    C += p[i];
  }
  if (o.quorum > C || o.quorum >= static_cast<double>(s.N)) {
    s.stop = Tsqsstop::quotatoolarge;
    return s;
  }
  s.ssqs = sqstrials(counts, p, dominant, o, progress);
  return s;
}

}  // namespace vemra
