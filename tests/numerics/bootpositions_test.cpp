/*
 * Checks the lower and upper positions derived from a replicate count, and when none exist.
 */
#include <gtest/gtest.h>

#include <numerics/bootpositions.h>

namespace vemra {
namespace {

TEST(BootPositions, TwoAndAHalfPercentFromEachEnd) {
  struct Tcase {
    std::int64_t replicates, lower, upper;
  };
  // The pairs equal 0.025 and 0.975 times (replicates + 1), rounded down: 100 gives 2.525 and
  // 98.475, so 2 and 98.
  const Tcase cases[] = {{1999, 50, 1950}, {9999, 250, 9750}, {999, 25, 975}, {39, 1, 39}, {100, 2, 98}};
  for (const Tcase& c : cases) {
    const Tbootpositions at = bootpositions(c.replicates);
    EXPECT_TRUE(at.exist());
    EXPECT_EQ(at.lower, c.lower) << c.replicates;
    EXPECT_EQ(at.upper, c.upper) << c.replicates;
  }
  // 39 * 0.025 = 0.975 rounds down to 0, below the first position.
  EXPECT_FALSE(bootpositions(38).exist());
  EXPECT_FALSE(bootpositions(0).exist());
}

}  // namespace
}  // namespace vemra
