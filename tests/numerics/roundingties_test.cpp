#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <numerics/roundingties.h>

#include "numericstesting.h"

namespace vemra {
namespace {

using test::vec1;

std::vector<double> valuesof(const TarrayD& x) { return std::vector<double>(x.begin() + 1, x.end()); }

// Each run of values equal within rounding takes its smallest value, each
// value in its place; values that differ in their 13th digit stay apart.
TEST(Roundingties, JoinsRunsInAnyOrder) {
  TarrayD x = vec1({0.7, 0.1 + 0.2, 5, 0.3, std::nextafter(0.7, 1.0), 1.000000000002, 1.000000000001});
  joinroundingtiesinplace(x, 7);
  EXPECT_EQ(valuesof(x), (std::vector<double>{0.7, 0.3, 5, 0.3, 0.7, 1.000000000002, 1.000000000001}));
  TarrayD sorted = vec1({-(0.1 + 0.2), -0.3, 0.3, 0.1 + 0.2});
  joinroundingties(sorted, 4);
  EXPECT_EQ(valuesof(sorted), (std::vector<double>{-(0.1 + 0.2), -(0.1 + 0.2), 0.3, 0.3}));
}

}  // namespace
}  // namespace vemra
