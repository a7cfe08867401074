// Parallel loops: every piece runs once, and an exception of a piece leaves
// the loop as it would leave a loop on one thread. A loop whose caller
// reports meanwhile: what the report throws cancels the pieces under way and
// leaves once they have returned. Work moved onto a pool
// thread: it runs there, and what leaves it, or what the caller's check for a
// stop throws, leaves on the calling thread.

#include <gtest/gtest.h>

#include <algorithm>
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

struct Treportfailed {};

// The reports run on the calling thread with counts that never fall, the
// first before any piece has run (here the pieces wait for it) and the last
// short of all; every piece runs once.
TEST(Parallelforreporting, ReportsOnTheCallingThreadWhileThePiecesRun) {
  std::vector<std::atomic<int>> runs(64);
  std::vector<std::int64_t> reported;
  std::atomic<bool> firstreport = false;
  bool elsewhere = false;
  const std::thread::id caller = std::this_thread::get_id();
  parallelforreporting(
      0, 63,
      [&](std::int64_t i) {
        while (!firstreport) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++runs[static_cast<std::size_t>(i)];
      },
      [&](std::int64_t done) {
        reported.push_back(done);
        firstreport = true;
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
      });
  for (const auto& r : runs) EXPECT_EQ(r, 1);
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.front(), 0);
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
  EXPECT_LT(reported.back(), 64);
  EXPECT_FALSE(elsewhere);
  EXPECT_THROW(parallelforreporting(0, 9, [](std::int64_t i) { if (i == 4) throw Tpiecefailed{i}; }, [](std::int64_t) {}),
               Tpiecefailed);
}

// A report that throws once pieces are under way: they end at their next
// check, no further piece starts, and the report's exception leaves. Each
// piece would take seconds without the cancel.
TEST(Parallelforreporting, WhatTheReportThrowsCancelsThePiecesUnderWay) {
  std::atomic<int> started = 0, finished = 0;
  EXPECT_THROW(parallelforreporting(
                   0, 99,
                   [&](std::int64_t) {
                     ++started;
                     for (int step = 0; step < 100000; ++step) {
                       checkinterrupt();
                       std::this_thread::sleep_for(std::chrono::microseconds(50));
                     }
                     ++finished;
                   },
                   [&started](std::int64_t) {
                     while (started == 0) std::this_thread::yield();
                     throw Treportfailed{};
                   }),
               Treportfailed);
  EXPECT_EQ(finished, 0);
  EXPECT_LE(started, QThreadPool::globalInstance()->maxThreadCount() + 1);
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
