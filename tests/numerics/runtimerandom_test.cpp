/*
 * Pins a 32-bit linear congruential generator and the normal deviates built on it to known
 * results. Its state is shared, so each test seeds it first and reads it back with runtimeseed to
 * see how far the stream has moved.
 */
#include <gtest/gtest.h>

#include <vector>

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
  // The state steps from 100 to 592679413; times 10 and divided by 2^32 that is 1.38, cut to 1.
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

TEST(Runtimerandom, JumpAheadAndReservedStretchesFollowTheStream) {
  setruntimeseed(777);
  std::vector<std::int32_t> stream;
  for (int i = 0; i < 1000; ++i) stream.push_back(runtimerandom(97));
  const std::uint32_t after = runtimeseed();
  // Stepping k times is the reference for the jump; it moves the shared state, hence the new seed
  // below.
  for (const std::uint64_t k : {0ull, 1ull, 2ull, 3ull, 500ull, 999ull, 1000ull})
    EXPECT_EQ(runtimeadvance(777, k), [k] {
      setruntimeseed(777);
      for (std::uint64_t i = 0; i < k; ++i) runtimerandom();
      return runtimeseed();
    }()) << k;

  setruntimeseed(777);
  // The reserve returns the state before the stretch and moves the shared one past it, so draw 600
  // can be reached from start alone.
  const std::uint32_t start = runtimereserve(1000);
  EXPECT_EQ(runtimeseed(), after);
  std::uint32_t s = runtimeadvance(start, 600);
  for (int i = 600; i < 1000; ++i) EXPECT_EQ(runtimerandomfrom(s, 97), stream[i]) << i;
  EXPECT_EQ(s, after);
}

TEST(Runtimerandom, GasdevCachesItsSecondDeviate) {
  setruntimeseed(5);
  Tgasdev g;
  gasdev(g);
  const std::uint32_t after = runtimeseed();
  gasdev(g);  // the cached one: no draw
  EXPECT_EQ(runtimeseed(), after);
  double sum = 0, sum2 = 0;
  const int count = 200000;
  for (int i = 0; i < count; ++i) {
    const double z = gasdev(g);
    sum += z;
    sum2 += z * z;
  }
  // The standard error of the mean is 1 / sqrt(200000) = 0.0022.
  EXPECT_NEAR(sum / count, 0.0, 0.01);
  EXPECT_NEAR(sum2 / count, 1.0, 0.01);
}

}  // namespace
}  // namespace vemra
