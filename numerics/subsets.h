#pragma once
// Exact permutation tests: counting the k-subsets of n positions that satisfy
// a condition, spread over all cores with the same count as one thread gives.

#include <cstdint>
#include <vector>

#include "parallel.h"

namespace vemra {

// C(n, k) as a real (exact up to 2^53).
inline double binomialcount(std::int32_t n, std::int32_t k) {
  double c = 1.0;
  for (std::int32_t i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}

// Visits every k-subset of the positions 1..n (1 <= k <= n) and adds up what
// the visits tally: visit(subset, tally) with subset[0..k-1] ascending adds
// to its own tally (a Ttally starts value-initialised and has +=). The
// subsets are those of the lexicographic enumeration, split by their first
// two positions into pieces that run on all cores (parallel true), each piece
// visiting its subsets in lexicographic order into a tally of its own; the
// tallies are added in the order of the pieces, so an integer tally does not
// depend on the number of threads. visit must be safe to call concurrently.
template <class Ttally, class Tvisit>
Ttally tallyksubsets(std::int32_t n, std::int32_t k, const Tvisit& visit, bool parallel = true) {
  // Pieces: the first position alone when k = 1, else the first two.
  std::vector<std::int32_t> firsts, seconds;
  for (std::int32_t a = 1; a <= n - k + 1; ++a) {
    if (k == 1) {
      firsts.push_back(a);
      seconds.push_back(0);
      continue;
    }
    for (std::int32_t b = a + 1; b <= n - k + 2; ++b) {
      firsts.push_back(a);
      seconds.push_back(b);
    }
  }
  std::vector<Ttally> tallies(firsts.size(), Ttally{});
  parallelfor(
      0, static_cast<std::int64_t>(firsts.size()) - 1,
      [&](std::int64_t piece) {
        std::vector<std::int32_t> s(k);
        s[0] = firsts[piece];
        const std::int32_t fixed = k == 1 ? 1 : 2;
        if (k > 1) s[1] = seconds[piece];
        for (std::int32_t i = fixed; i < k; ++i) s[i] = s[i - 1] + 1;
        Ttally tally{};
        for (;;) {
          visit(s.data(), tally);
          // The next subset with the same fixed positions: advance the last
          // position that can still move and reset the ones after it.
          std::int32_t i = k - 1;
          while (i >= fixed && s[i] == n - k + 1 + i) --i;
          if (i < fixed) break;
          ++s[i];
          for (std::int32_t j = i + 1; j < k; ++j) s[j] = s[j - 1] + 1;
        }
        tallies[piece] = tally;
      },
      parallel);
  Ttally total{};
  for (const Ttally& t : tallies) total += t;
  return total;
}

// The number of k-subsets for which hit(subset) is true (as tallyksubsets).
template <class Thit>
std::int64_t countksubsets(std::int32_t n, std::int32_t k, const Thit& hit, bool parallel = true) {
  return tallyksubsets<std::int64_t>(
      n, k, [&hit](const std::int32_t* subset, std::int64_t& count) { count += hit(subset) ? 1 : 0; }, parallel);
}

}  // namespace vemra
