#include <gtest/gtest.h>

#include <vector>

#include <numerics/subsets.h>

namespace vemra {
namespace {

// Every k-subset is visited once, ascending, on one thread and on all, with
// the same tally.
TEST(Subsets, EveryKSubsetOnceOnOneThreadAndOnAll) {
  const std::pair<int, int> cases[] = {{1, 1}, {5, 1}, {5, 2}, {6, 3}, {10, 10}, {12, 5}};
  for (const auto& [n, k] : cases) {
    for (bool parallel : {false, true}) {
      const std::int64_t ascending = countksubsets(
          n, k,
          [k = k, n = n](const std::int32_t* s) {
            for (int i = 0; i < k; ++i)
              if (s[i] < 1 || s[i] > n || (i > 0 && s[i] <= s[i - 1])) return false;
            return true;
          },
          parallel);
      EXPECT_EQ(ascending, static_cast<std::int64_t>(binomialcount(n, k))) << n << " " << k;
    }
  }
  // The sum over all 3-subsets of 1..6 of their first position (each subset
  // counted by the position it starts with): sum_a a C(6 - a, 2) = 35.
  const std::int64_t firsts = tallyksubsets<std::int64_t>(
      6, 3, [](const std::int32_t* s, std::int64_t& t) { t += s[0]; });
  EXPECT_EQ(firsts, 35);
  EXPECT_EQ(binomialcount(26, 13), 10400600.0);
}

}  // namespace
}  // namespace vemra
