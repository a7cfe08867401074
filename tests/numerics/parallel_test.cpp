// Parallel loops: every piece runs once, and an exception of a piece leaves
// the loop as it would leave a loop on one thread.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

#include <numerics/parallel.h>

namespace vemra {
namespace {

struct Tpiecefailed {
  std::int64_t piece;
};

TEST(Parallelfor, RunsEveryPieceOnce) {
  std::vector<std::atomic<int>> runs(1000);
  parallelfor(0, 999, [&runs](std::int64_t i) { ++runs[static_cast<std::size_t>(i)]; });
  for (const auto& r : runs) EXPECT_EQ(r, 1);
}

// The first failing piece in order wins, whichever thread ran it and whenever
// it failed; the pieces after a failure are not started.
TEST(Parallelfor, TheFirstFailedPieceLeavesTheLoop) {
  for (const bool parallel : {true, false}) {
    std::atomic<std::int64_t> ran = 0;
    std::int64_t failed = -1;
    try {
      parallelfor(
          0, 99999,
          [&ran](std::int64_t i) {
            ++ran;
            if (i == 300 || i == 700) throw Tpiecefailed{i};
          },
          parallel);
    } catch (const Tpiecefailed& e) {
      failed = e.piece;
    }
    EXPECT_EQ(failed, 300) << parallel;
    EXPECT_LT(ran, 2000) << parallel;
  }
}

}  // namespace
}  // namespace vemra
