/*
 * Works out which of the finished UAs each sample can belong to, and derives the later tables from
 * that. correlate has to come first, because reproducibility and prepareUA read the ua1 and ua2 it
 * leaves in the samples. The codes of reproducibility then feed computeBp, whose matrix
 * reducebiozones changes in place. computeZ4 stands apart: it needs only BGD, and z4saturation
 * scales its count. UAs, taxa and sections are numbered from 1, so the tables have a spare row and
 * column 0, while vectors of levels are read at number - 1.
 */
#include "unitarycorrelation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numerics/parallel.h"
#include "numerics/sorting.h"
#include "unitarypath.h"

namespace vemra {

void correlate(Tlevellist& samples, const Tlevellist& uas) {
  for (levelT& p : samples) {
    p.ua1 = nocorrelation;
    p.ua2 = 0;
    // The empty set lies in every UA, so without this skip a sample with no taxon would correlate
    // with the whole range.
    if (empty(p.taxa)) continue;
    for (std::size_t u = 0; u < uas.size(); ++u)
      if (setsetin(p.taxa, uas[u].taxa)) {
        // u only rises, so the last match is the largest. Matches at UAs 2 and 5 give 2 and 5 even
        // when UA 3 does not hold the sample.
        p.ua1 = std::min(p.ua1, static_cast<std::int32_t>(u) + 1);
        p.ua2 = static_cast<std::int32_t>(u) + 1;
      }
  }
}

TarrayII reproducibility(const Tlevellist& samples, std::int32_t numuas, std::int32_t numsections) {
  TarrayII BGL(numuas + 1, numsections + 1);
  for (std::int32_t s = 1; s <= numsections; ++s) {
    std::vector<const levelT*> levels;
    for (const levelT& p : samples)
      if (p.section == s) levels.push_back(&p);
    const auto j = static_cast<std::int32_t>(levels.size());
    TarrayD width(j + 1);
    TarrayI index(j + 1);
    for (std::int32_t k = 1; k <= j; ++k) {
      const levelT& p = *levels[static_cast<std::size_t>(k - 1)];
      // An uncorrelated sample has width 0 - 2147483647 and sorts first. Its reversed range
      // overlaps nothing in the test below and its writing loop runs zero times, so it needs no
      // case of its own.
      width[k] = static_cast<double>(p.ua2) - static_cast<double>(p.ua1);
      index[k] = k;
    }
    if (j > 1) heapsort2(j, width, index);
    std::vector<std::int32_t> state(static_cast<std::size_t>(j + 1), 0);
    for (std::int32_t k = 1; k <= j; ++k) {
      const levelT& p = *levels[static_cast<std::size_t>(index[k] - 1)];
      std::int32_t st = 2;
      if (p.ua2 != p.ua1) {
        st = 1;
        // Earlier samples are no wider than p, so if one overlaps p, at least one of its ends lies
        // inside p's range and testing the ends is enough. Rejected samples (state 0) block
        // nobody. Ranges 3-3, 4-5 and 2-4 get 2, 1 and 0, as the last one holds UA 3.
        for (std::int32_t e = 1; e < k && st == 1; ++e) {
          const levelT& q = *levels[static_cast<std::size_t>(index[e] - 1)];
          if (state[static_cast<std::size_t>(index[e])] >= 1 &&
              ((q.ua1 >= p.ua1 && q.ua1 <= p.ua2) || (q.ua2 >= p.ua1 && q.ua2 <= p.ua2)))
            st = 0;
        }
      }
      state[static_cast<std::size_t>(index[k])] = st;
    }
    for (std::int32_t k = 1; k <= j; ++k) {
      const levelT& p = *levels[static_cast<std::size_t>(k - 1)];
      // Two accepted ranges share a UA only when both are that single UA, so overwriting cannot
      // turn a 2 into a 1.
      if (state[static_cast<std::size_t>(k)] > 0)
        for (std::int32_t u = p.ua1; u <= p.ua2; ++u) BGL[u][s] = state[static_cast<std::size_t>(k)];
    }
  }
  return BGL;
}

TarrayII computeBp(const TarrayII& BGL, std::int32_t numuas, std::int32_t numsections) {
  TarrayII Bp(numuas + 1, numuas + 1);
  for (std::int32_t i = 1; i <= numuas; ++i)
    for (std::int32_t j = 1; j <= numuas; ++j)
      for (std::int32_t s = 1; s <= numsections; ++s)
        if (i != j && BGL[i][s] == 2 && BGL[j][s] == 2) {
          // The sign comes from the UA numbers alone and one common section settles it, which
          // keeps Bp[j][i] = -Bp[i][j].
          Bp[i][j] = i < j ? 1 : -1;
          break;
        }
  return Bp;
}

namespace {

std::int32_t uamergecode(std::int32_t code) {
  switch (code) {
    case 0: return 10;
    case 1: return 11;
    case -1: return -11;
    default: return code;
  }
}

}  // namespace

void reducebiozones(TarrayII& Bp, const Tlevellist& uas, std::int32_t numuas) {
  // The path is taken before any entry changes, so the merge codes written below cannot affect it.
  const std::vector<std::int32_t> path = longestpath(Bp, numuas);
  std::vector<std::uint8_t> onpath(static_cast<std::size_t>(numuas + 1), 0);
  for (std::int32_t u : path) onpath[static_cast<std::size_t>(u)] = 1;
  for (std::int32_t v = 1; v <= numuas && !path.empty(); ++v) {
    if (onpath[static_cast<std::size_t>(v)]) continue;
    std::int32_t target = 0, shared = 0;
    for (std::int32_t w = 1; w <= numuas; ++w) {
      if (!onpath[static_cast<std::size_t>(w)] || w == v) continue;
      setofbyte16 both{};
      intersect(both, uas[static_cast<std::size_t>(v - 1)].taxa, uas[static_cast<std::size_t>(w - 1)].taxa);
      const std::int32_t s = setsize(both);
      // The strict test keeps the lowest-numbered path UA among equals and leaves target at 0 when
      // no taxon is shared.
      if (s > shared) {
        shared = s;
        target = w;
      }
    }
    if (target == 0) continue;
    Bp[v][target] = uamergecode(Bp[v][target]);
    Bp[target][v] = uamergecode(Bp[target][v]);
  }
}

namespace {

// Taxon rows as bit rows of `words` 64-bit words.
struct Tuabitrows {
  // n / 64 + 1 words hold the bits 0 to n, with bit 0 unused; n = 64 therefore takes two words.
  std::size_t words = 0;
  std::vector<std::uint64_t> bits;
  Tuabitrows(std::int32_t rows, std::int32_t n)
      : words(static_cast<std::size_t>(n) / 64 + 1), bits(static_cast<std::size_t>(rows + 1) * words, 0) {}
  std::uint64_t* row(std::int32_t r) { return bits.data() + static_cast<std::size_t>(r) * words; }
  const std::uint64_t* row(std::int32_t r) const { return bits.data() + static_cast<std::size_t>(r) * words; }
  static void set(std::uint64_t* row, std::int32_t t) { row[static_cast<std::size_t>(t) / 64] |= std::uint64_t{1} << (t % 64); }
  static bool test(const std::uint64_t* row, std::int32_t t) {
    return (row[static_cast<std::size_t>(t) / 64] >> (static_cast<unsigned>(t) % 64)) & 1u;
  }
};

// Calls f(t) for every set bit t > after of a bit row, in increasing order.
template <class F>
void uaforeachbit(const std::uint64_t* row, std::size_t words, std::int32_t after, F&& f) {
  const auto first = static_cast<std::size_t>(after + 1);
  for (std::size_t w = first / 64; w < words; ++w) {
    std::uint64_t bits = row[w];
    // Masks off the bits up to after in the first word: after = 64 starts in word 1 with its bit 0
    // cleared.
    if (w == first / 64) bits &= ~std::uint64_t{0} << (first % 64);
    while (bits) {
      f(static_cast<std::int32_t>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))));
      bits &= bits - 1;
    }
  }
}

// The Z4 cycles whose smallest taxon is i, in the order of the nested walk
// over the co-occurrence lists: j, then e, then k ascending.
template <class F>
void uaz4cyclesfrom(std::int32_t i, const Tuabitrows& found, const Tuabitrows& touching, F&& cycle) {
  const std::size_t words = found.words;
  const std::uint64_t* ri = found.row(i);
  std::vector<std::uint64_t> candidates(words), es(words), ks(words);
  // i is the smallest taxon and j the lower of its two neighbours, which leaves one walk per
  // cycle: 1-2-3-4-1 comes out as j = 2, e = 3, k = 4, while the reverse walk from j = 4 fails on
  // k > j.
  uaforeachbit(ri, words, i, [&](std::int32_t j) {
    const std::uint64_t* rj = found.row(j);
    // k: next to i, not next to j, above j.
    const std::uint64_t* ti = touching.row(i);
    for (std::size_t w = 0; w < words; ++w) candidates[w] = ti[w] & ~rj[w];
    // e: next to j, not next to i, above i, not j.
    for (std::size_t w = 0; w < words; ++w) es[w] = rj[w] & ~ri[w];
    es[static_cast<std::size_t>(j) / 64] &= ~(std::uint64_t{1} << (j % 64));
    uaforeachbit(es.data(), words, i, [&](std::int32_t e) {
      const std::uint64_t* re = found.row(e);
      for (std::size_t w = 0; w < words; ++w) ks[w] = re[w] & candidates[w];
      ks[static_cast<std::size_t>(e) / 64] &= ~(std::uint64_t{1} << (e % 64));
      uaforeachbit(ks.data(), words, j, [&](std::int32_t k) { cycle(j, e, k); });
    });
  });
}

}  // namespace

Tz4cycles computeZ4(const TarrayII& BGD, std::int32_t n, const std::function<bool()>& ask,
                    const std::function<void()>& check) {
  // found: BGD[t][u] = -1; touching: found in either order.
  Tuabitrows found(n, n), touching(n, n);
  for (std::int32_t t = 1; t <= n; ++t)
    for (std::int32_t u = 1; u <= n; ++u) {
      if (BGD[t][u] == -1) Tuabitrows::set(found.row(t), u);
      if (BGD[t][u] == -1 || BGD[u][t] == -1) Tuabitrows::set(touching.row(t), u);
    }
  Tz4cycles out;
  out.taxoncount.assign(static_cast<std::size_t>(n + 1), 0);
  bool listing = true;
  constexpr std::int32_t block = 64;
  for (std::int32_t first = 1; first <= n; first += block) {
    if (check) check();
    const std::int32_t last = std::min(n, first + block - 1);
    // Fixed for the whole block, so the workers never read listing, which changes only in the
    // merge.
    const bool keep = listing;
    std::vector<std::vector<std::array<std::int32_t, 4>>> rows(static_cast<std::size_t>(last - first + 1));
    std::vector<std::int64_t> counts(static_cast<std::size_t>(last - first + 1), 0);
    std::vector<std::vector<std::int64_t>> pertaxon(rows.size());
    parallelfor(first, last, [&](std::int64_t i64) {
      const auto i = static_cast<std::int32_t>(i64);
      const auto slot = static_cast<std::size_t>(i - first);
      // Each i writes only to its own slot, so the workers need no lock, and merging the slots in
      // order gives the same rows whatever the scheduling.
      std::vector<std::int64_t>& local = pertaxon[slot];
      local.assign(static_cast<std::size_t>(n + 1), 0);
      uaz4cyclesfrom(i, found, touching, [&](std::int32_t j, std::int32_t e, std::int32_t k) {
        ++counts[slot];
        for (std::int32_t t : {j, e, k}) ++local[static_cast<std::size_t>(t)];
        if (keep) rows[slot].push_back({i, j, e, k});
      });
      local[static_cast<std::size_t>(i)] += counts[slot];
    });
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
      for (std::int32_t t = 1; t <= n; ++t)
        out.taxoncount[static_cast<std::size_t>(t)] += pertaxon[slot][static_cast<std::size_t>(t)];
      if (!keep) {
        out.count += counts[slot];
        continue;
      }
      for (const auto& row : rows[slot]) {
        ++out.count;
        // The count passes the limit once, so the question is asked at most once. Stopping also
        // drops the row that reached the limit: the list ends at 9999 rows, while the cycles after
        // it are still counted.
        if (out.count == z4listlimit) listing = !(ask ? ask() : true);
        if (listing) out.rows.push_back(row);
      }
    }
  }
  return out;
}

double z4saturation(std::int64_t count, std::int32_t n) {
  // The formulas below give a largest count of 0 for n = 2 and n = 3, which cannot be a divisor.
  if (n <= 3) return std::numeric_limits<double>::quiet_NaN();
  const auto nn = static_cast<std::int64_t>(n);
  if (n % 2 == 1) {
    // The division by 8 is exact. n = 5 gives c = 4, b = 1 and a largest count of 1 + 32 / 16 = 3;
    // in the even case n = 6 gives b = 3 and 9.
    const std::int64_t c = nn - 1, b = ((nn - 3) * (nn - 1)) / 8;
    return static_cast<double>(count) /
           (static_cast<double>(b * b) + static_cast<double>(c * c * c - 2 * c * c) / 16.0);
  }
  const std::int64_t b = nn * (nn - 2) / 8;
  return static_cast<double>(count) / static_cast<double>(b * b);
}

TarrayII prepareUA(const Tlevellist& uas, const Tlevellist& cliques, const Tlevellist& samples, std::int32_t n) {
  const auto m = static_cast<std::int32_t>(uas.size());
  TarrayII codes(m + 1, n + 1);
  std::vector<std::uint8_t> inua(static_cast<std::size_t>(n + 1), 0);
  for (std::int32_t u = 1; u <= m; ++u)
    foreachtaxon(uas[static_cast<std::size_t>(u - 1)].taxa, [&](std::int32_t t) {
      if (t > n) return;
      codes[u][t] = 2;
      inua[static_cast<std::size_t>(t)] = 1;
    });
  for (std::int32_t t = 1; t <= n; ++t) {
    if (inua[static_cast<std::size_t>(t)]) continue;
    // When no unmerged clique holds t, lo stays above hi and the loop below writes nothing.
    // Otherwise the whole span is filled, gaps between cliques included, clipped to the rows 1 to
    // m.
    std::int32_t lo = std::numeric_limits<std::int32_t>::max(), hi = std::numeric_limits<std::int32_t>::min();
    for (const levelT& c : cliques)
      if (c.notmerged && inset16(t, c.taxa)) {
        lo = std::min(lo, c.ua1);
        hi = std::max(hi, c.ua2);
      }
    for (std::int32_t u = std::max(lo, 1); u <= std::min(hi, m); ++u) codes[u][t] = 1;
  }
  // Taxa observed in samples correlated with one UA alone.
  std::vector<setofbyte16> observed(static_cast<std::size_t>(m + 1));
  for (const levelT& p : samples)
    if (p.ua1 == p.ua2 && p.ua1 >= 1 && p.ua1 <= m) addtoset(observed[static_cast<std::size_t>(p.ua1)], p.origtaxa);
  for (std::int32_t u = 1; u <= m; ++u)
    for (std::int32_t t = 1; t <= n; ++t)
      if (codes[u][t] == 2 && !inset16(t, observed[static_cast<std::size_t>(u)])) codes[u][t] = 3;
  return codes;
}

}  // namespace vemra
