#include <gtest/gtest.h>

#include <vector>

#include <analyses/timeseries/roundingstates.h>

#include "seriesarray.h"

namespace vemra {
namespace {

using test::seriesarray;

// A state runs from its first value over the values within rounding of it
// (0.3 and 0.1 + 0.2; 1E6 and 1E6 + 1E-9) and no further: values that
// differ in a digit of their own are states of their own, even near 0.
TEST(Roundingstates, StatesRunFromTheirFirstValueWithinRounding) {
  const TarrayD sorted =
      seriesarray({-2, 1e-300, 2e-300, 0.3, 0.1 + 0.2, 0.30000000000001, 1e6, 1e6 + 1e-9, 1e6 + 1e-6});
  const std::vector<double> states = roundingstates(sorted, 9);
  EXPECT_EQ(states, (std::vector<double>{-2, 1e-300, 2e-300, 0.3, 0.30000000000001, 1e6, 1e6 + 1e-6}));
  const struct {
    double value;
    std::int32_t state;
  } cases[] = {{-2, 0}, {2e-300, 2}, {0.3, 3}, {0.1 + 0.2, 3}, {0.30000000000001, 4}, {1e6 + 1e-9, 5}, {1e6 + 1e-6, 6}};
  for (const auto& c : cases) EXPECT_EQ(roundingstate(states, c.value), c.state) << c.value;
  EXPECT_TRUE(roundingstates(sorted, 0).empty());
}

}  // namespace
}  // namespace vemra
