// A program of its own: nothing draws from or seeds the generator before
// these tests, so they see the state that the process starts with.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <numerics/random.h>

namespace vemra {
namespace {

std::vector<double> draws(int n) {
  std::vector<double> u;
  for (int i = 0; i < n; ++i) u.push_back(randomuniform());
  return u;
}

// The stream the main window starts: seed 1, 100 draws discarded.
std::vector<double> startstream(int n) {
  seedrandom(1);
  resetgauss(0);
  draws(100);
  return draws(n);
}

TEST(Randomstart, AnUnseededProcessDrawsTheProgramsStartStream) {
  const std::vector<double> first = draws(20);
  ASSERT_EQ(first, startstream(20));
  // A normal deviate ends (it loops for ever when every draw is 0).
  EXPECT_TRUE(std::isfinite(randomnormal()));
  startrandom();
  EXPECT_EQ(draws(20), first);
}

}  // namespace
}  // namespace vemra
