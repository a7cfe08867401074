// Parallel loops: every piece runs once, and an exception of a piece leaves
// the loop as it would leave a loop on one thread. Work moved onto a pool
// thread: it runs there, and what leaves it, or what the caller's check for a
// stop throws, leaves on the calling thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include <QThread>
#include <QThreadPool>

#include <numerics/interrupt.h>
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
            // The pieces after the failure take a while, so that the loop
            // left early shows however loaded the machine is.
            if (i > 300) std::this_thread::sleep_for(std::chrono::microseconds(100));
          },
          parallel);
    } catch (const Tpiecefailed& e) {
      failed = e.piece;
    }
    EXPECT_EQ(failed, 300) << parallel;
    EXPECT_LT(ran, 50000) << parallel;
  }
}

struct Tworkfailed {};

TEST(Runonpoolthread, WorkRunsOnAPoolThreadAndItsExceptionLeaves) {
  bool onpool = false;
  runonpoolthread([&onpool] { onpool = QThreadPool::globalInstance()->contains(QThread::currentThread()); });
  EXPECT_TRUE(onpool);
  EXPECT_THROW(runonpoolthread([] { throw Tworkfailed{}; }), Tworkfailed);
}

// Each check of the work runs the check installed on the calling thread,
// there; the exception of the third check ends the work at that check.
TEST(Runonpoolthread, TheCallersCheckStopsTheWork) {
  std::vector<const QThread*> checkthreads;
  int done = 0;
  const Tinterruptscope scope([&checkthreads] {
    checkthreads.push_back(QThread::currentThread());
    if (checkthreads.size() == 3) throw Tworkfailed{};
  });
  EXPECT_THROW(runonpoolthread([&done] {
                 for (; done < 10; ++done) checkinterrupt();
               }),
               Tworkfailed);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(checkthreads, std::vector<const QThread*>(3, QThread::currentThread()));
}

}  // namespace
}  // namespace vemra
