#include <gtest/gtest.h>

#include <numerics/runtimerandom.h>

namespace vemra {
namespace {

// Python: state = (state * 134775813 + 1) % 2**32; draw below n = (state * n) >> 32.
TEST(Runtimerandom, SteppingAndDrawsFollowTheLinearCongruence) {
  setruntimeseed(0);
  EXPECT_EQ(runtimerandom(), 1.0 / 4294967296.0);
  EXPECT_EQ(runtimerandom(), 134775814.0 / 4294967296.0);
  EXPECT_EQ(runtimeseed(), 134775814u);
  EXPECT_EQ(runtimerandom(), 3698175007.0 / 4294967296.0);

  setruntimeseed(100);
  EXPECT_EQ(runtimerandom(10), 1);
  EXPECT_EQ(runtimerandom(1000), 998);
  EXPECT_EQ(runtimerandom(2147483647), 30705273);
}

TEST(Runtimerandom, EmptyRangeDrawsNothing) {
  setruntimeseed(42);
  EXPECT_EQ(runtimerandom(0), 0);
  EXPECT_EQ(runtimerandom(-5), 0);
  EXPECT_EQ(runtimeseed(), 42u);
}

}  // namespace
}  // namespace vemra
