/*
 * Checks that truncate drops the fraction toward zero and throws std::domain_error where no 64-bit
 * result exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include <numerics/truncate.h>

namespace vemra {
namespace {

TEST(Truncate, TowardZeroAndNeverOfANonFiniteNumber) {
  const std::pair<double, std::int64_t> cases[] = {
      {2.9999, 2}, {-2.9999, -2}, {0.025 * 10000, 250}, {0.975 * 10000, 9750}, {-0.0, 0}, {1e15 + 0.5, 1000000000000000}};
  for (const auto& [x, expected] : cases) EXPECT_EQ(truncate(x), expected) << x;
  // -1e19 is finite but lies below the std::int64_t minimum of about -9.22e18.
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -1e19})
    EXPECT_THROW(truncate(bad), std::domain_error) << bad;
}

}  // namespace
}  // namespace vemra
