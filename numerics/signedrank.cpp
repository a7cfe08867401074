/*
 * Turns pairs of values into signed ranks and measures how extreme their rank sums are.
 * Tdifferences::add collects the pairs, signedranks orders and ranks them, and its result feeds
 * the normal deviate, the exact count and the Monte Carlo count. Both counts use doubled ranks,
 * since a mean rank such as 2.5 becomes the whole number 5 and sums then compare as integers.
 */
#include "signedrank.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "interrupt.h"
#include "parallel.h"
#include "roundingties.h"
#include "roundingzero.h"
#include "runtimerandom.h"
#include "sorting.h"

namespace vemra {

namespace {

// The ranks doubled, as whole numbers, and their total.
std::vector<std::int32_t> doubledranks(const Tsignedranks& r, std::int32_t& total) {
  std::vector<std::int32_t> twice(static_cast<std::size_t>(r.n));
  total = 0;
  for (std::int32_t i = 1; i <= r.n; ++i) {
    twice[i - 1] = static_cast<std::int32_t>(std::nearbyint(2.0 * r.ranks[i]));
    total += twice[i - 1];
  }
  return twice;
}

// Rounds drawn and evaluated together, and rounds per piece of a block.
constexpr std::int64_t signedrankblockdraws = 1 << 16;
constexpr std::int64_t signedrankpiece = 512;

}  // namespace

// The capacity given to the constructor must cover the differing pairs added.
void Tdifferences::add(double a, double b) {
  if (rangewithinrounding(a, b)) return;
  ++n;
  d[n] = a - b;
  size[n] = std::fmax(std::fabs(a), std::fabs(b));
}

Tsignedranks signedranks(const Tdifferences& differences) {
  const std::int32_t n = differences.n;
  const TarrayD &d = differences.d, &size = differences.size;
  Tsignedranks r;
  r.n = n;
  r.d = TarrayD(n + 1);
  r.ranks = TarrayD(n + 1);
  TarrayI order(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    r.ranks[i] = std::fabs(d[i]);
    order[i] = i;
  }
  // ranks holds |d| as the sort key up to here, and order brings back each difference's original
  // index.
  heapsort2(n, r.ranks, order);
  TarrayD sizes(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    r.d[i] = d[order[i]];
    sizes[i] = size[order[i]];
  }
  // This must come before the ranking, which ties only identical values, and it needs the sizes in
  // sorted order.
  joinroundingties(r.ranks, sizes, n);
  rankidenticalties(n, r.ranks, r.tiesum);
  for (std::int32_t i = 1; i <= n; ++i) (r.d[i] > 0 ? r.wplus : r.wminus) += r.ranks[i];
  return r;
}

double signedrankz(const Tsignedranks& r, double w) {
  if (r.n == 0) return 0.0;
  const double n = r.n;
  const double mu = n * (n + 1) / 4.0;
  // With n = 3 and one pair tied, tiesum is 6 and the variance 3.5 - 0.125 = 3.375.
  const double sigma = std::sqrt(n * (n + 1) * (2 * n + 1) / 24.0 - r.tiesum / 48.0);
  return (w - mu) / sigma;
}

std::int64_t signedrankexact(const Tsignedranks& r) {
  std::int32_t total = 0;
  const std::vector<std::int32_t> twice = doubledranks(r, total);
  // ways[s]: the patterns of the differences taken so far whose positive
  // signs carry the doubled rank sum s.
  std::vector<std::int64_t> ways(static_cast<std::size_t>(total) + 1, 0);
  ways[0] = 1;
  std::int32_t reach = 0;
  for (const std::int32_t t : twice) {
    reach += t;
    // s runs downwards so that ways[s - t] still excludes this difference; upwards, it could be
    // counted twice.
    for (std::int32_t s = reach; s >= t; --s) ways[s] += ways[s - t];
  }
  const auto wmax = static_cast<std::int32_t>(std::nearbyint(2.0 * r.wmax()));
  std::int64_t count = 0;
  // For ranks 1 and 2, both positive, total and wmax are 6; only s = 0 and s = 6 qualify, so the
  // count is 2.
  for (std::int32_t s = 0; s <= total; ++s)
    if (std::max(s, total - s) >= wmax) count += ways[s];
  return count;
}

std::int64_t signedrankmontecarlo(const Tsignedranks& r, std::int32_t rounds, bool parallel) {
  // Without differences every pattern equals the observed one, so each round counts.
  if (r.n == 0 || rounds < 1) return std::max(rounds, 0);
  std::int32_t total = 0;
  const std::vector<std::int32_t> twice = doubledranks(r, total);
  std::vector<char> positive(static_cast<std::size_t>(r.n));
  for (std::int32_t i = 1; i <= r.n; ++i) positive[i - 1] = r.d[i] > 0;
  const auto wmin = static_cast<std::int32_t>(std::nearbyint(2.0 * r.wmin()));
  const std::int64_t n = r.n;
  // n = 20 gives 3276 rounds per block, in 7 pieces; an n above 65536 still gets one round.
  const std::int64_t perblock = std::max<std::int64_t>(1, signedrankblockdraws / n);
  std::vector<double> u(static_cast<std::size_t>(perblock * n));
  std::int64_t count = 0;
  for (std::int64_t first = 0; first < rounds; first += perblock) {
    const std::int64_t inblock = std::min<std::int64_t>(perblock, rounds - first);
    checkinterrupt();
    // Drawing the whole block before the parallel loop ties each round to fixed draws, whichever
    // thread evaluates it.
    runtimerandoms(u.data(), inblock * n);
    const std::int64_t pieces = (inblock + signedrankpiece - 1) / signedrankpiece;
    std::vector<std::int64_t> hits(static_cast<std::size_t>(pieces), 0);
    parallelfor(
        0, pieces - 1,
        [&](std::int64_t piece) {
          const std::int64_t end = std::min(inblock, (piece + 1) * signedrankpiece);
          std::int64_t h = 0;
          for (std::int64_t round = piece * signedrankpiece; round < end; ++round) {
            const double* draw = u.data() + round * n;
            std::int32_t plus = 0;
            // A rank joins the positive sum when a positive difference is kept or a negative one
            // flipped; the equality covers both cases.
            for (std::int64_t i = 0; i < n; ++i)
              if ((draw[i] > 0.5) == static_cast<bool>(positive[i])) plus += twice[i];
            h += std::min(plus, total - plus) <= wmin ? 1 : 0;
          }
          // Each piece writes only its own element, so the sum needs no lock.
          hits[piece] = h;
        },
        parallel);
    for (const std::int64_t h : hits) count += h;
  }
  return count;
}

}  // namespace vemra
