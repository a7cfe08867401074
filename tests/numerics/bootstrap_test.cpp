#include <gtest/gtest.h>

#include <vector>

#include <numerics/bootstrap.h>
#include <numerics/random.h>

namespace vemra {
namespace {

// Replicate r sees the uniforms of the sequential stream, in blocks or not,
// on one thread or on all, and the stream goes on from the same state.
TEST(Bootstrap, ResampleBlocksFollowTheStream) {
  const std::int32_t per = 3000;  // several blocks
  const std::int64_t b = 1000;
  seedrandom(17);
  std::vector<double> expected(static_cast<std::size_t>(b * per));
  for (double& u : expected) u = randomuniform();
  const double next = randomuniform();
  for (bool parallel : {false, true}) {
    seedrandom(17);
    std::vector<double> seen(expected.size());
    resampleblocks(b, per, parallel, [&](std::int64_t r, const double* u) {
      for (std::int32_t i = 0; i < per; ++i) seen[(r - 1) * per + i] = u[i];
    });
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(randomuniform(), next);
  }
}

}  // namespace
}  // namespace vemra
