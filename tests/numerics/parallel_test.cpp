// Parallel loops: every piece runs once, on threads of the run pool, and an
// exception of a piece leaves the loop as it would leave a loop on one
// thread. A loop whose caller reports meanwhile: what the report throws
// cancels the pieces under way and leaves once they have returned. Work moved
// onto a thread of Qt's global pool: it runs there, and what leaves it, or
// what the caller's check for a stop throws, leaves on the calling thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <set>
#include <thread>

#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <numerics/interrupt.h>
#include <numerics/parallel.h>
#include <numerics/runpool.h>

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

// Waits until no thread of the run pool is active (a helper of an earlier
// loop may still be on its way back), for at most a minute.
bool runpoolidle() {
  const QDeadlineTimer deadline(60000);
  while (runpool().activeThreadCount() > 0 && !deadline.hasExpired()) std::this_thread::yield();
  return runpool().activeThreadCount() == 0;
}

// Where a loop ran, started on a thread of the run pool as a background task
// starts it: that thread and the thread of each piece, and the pieces of the
// loops nested in its pieces that ran.
struct Tloopthreads {
  const QThread* task = nullptr;
  std::vector<const QThread*> pieces;
  int nestedpieces = 0;
};

// Runs a loop of `pieces` pieces with the run pool limited to `threads`
// threads, each piece running a nested loop of 10 pieces. With `together`,
// each piece waits (for at most a minute) until as many pieces as threads
// have begun, so that each thread takes one and the nested loops start while
// every thread is taken.
Tloopthreads loopthreads(int threads, std::int64_t pieces, bool together) {
  QThreadPool& pool = runpool();
  const int before = pool.maxThreadCount();
  pool.setMaxThreadCount(threads);
  Tloopthreads ran;
  ran.pieces.resize(static_cast<std::size_t>(pieces));
  std::atomic<int> begun = 0, nested = 0;
  QSemaphore done;
  pool.start([&] {
    ran.task = QThread::currentThread();
    parallelfor(0, pieces - 1, [&](std::int64_t i) {
      ran.pieces[static_cast<std::size_t>(i)] = QThread::currentThread();
      ++begun;
      const QDeadlineTimer deadline(60000);
      while (together && begun < threads && !deadline.hasExpired()) std::this_thread::yield();
      parallelfor(0, 9, [&nested](std::int64_t) { ++nested; });
    });
    done.release();
  });
  done.acquire();
  ran.nestedpieces = nested;
  pool.setMaxThreadCount(before);
  return ran;
}

// A loop takes the idle threads of the run pool, never those of Qt's global
// pool, and a loop nested in its pieces runs while every thread is taken;
// with one thread (one core) a loop of a background task runs every piece on
// the task's thread.
TEST(Parallelfor, TakesTheIdleThreadsOfTheRunPool) {
  ASSERT_TRUE(runpoolidle());
  const Tloopthreads spread = loopthreads(4, 4, true);
  EXPECT_EQ(std::set<const QThread*>(spread.pieces.begin(), spread.pieces.end()).size(), 4u);
  for (const QThread* thread : spread.pieces) {
    EXPECT_TRUE(runpool().contains(thread));
    EXPECT_FALSE(QThreadPool::globalInstance()->contains(thread));
  }
  EXPECT_EQ(spread.nestedpieces, 40);
  ASSERT_TRUE(runpoolidle());
  const Tloopthreads alone = loopthreads(1, 50, false);
  EXPECT_EQ(alone.pieces, std::vector<const QThread*>(50, alone.task));
  EXPECT_EQ(alone.nestedpieces, 500);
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
  EXPECT_LE(started, runpool().maxThreadCount() + 1);
}

struct Tworkfailed {};

TEST(Runonpoolthread, WorkRunsOnAPoolThreadAndItsExceptionLeaves) {
  bool onpool = false;
  runonpoolthread([&onpool] { onpool = QThreadPool::globalInstance()->contains(QThread::currentThread()); });
  EXPECT_TRUE(onpool);
  EXPECT_THROW(runonpoolthread([] { throw Tworkfailed{}; }), Tworkfailed);
}

// The last idle thread of Qt's global pool is left to Qt, whose painting
// hands parts of its fills to that pool and waits for them: with every
// other thread of the pool taken, the work runs on the calling thread.
TEST(Runonpoolthread, LeavesTheLastIdleThreadOfTheGlobalPoolToQt) {
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->waitForDone();  // no work of an earlier test ends while this one counts the idle threads
  const int others = pool->maxThreadCount() - 1;
  QSemaphore taken, release;
  for (int k = 0; k < others; ++k)
    pool->start([&taken, &release] {
      taken.release();
      release.acquire();
    });
  taken.acquire(others);
  bool onpool = true;
  runonpoolthread([&onpool] { onpool = QThreadPool::globalInstance()->contains(QThread::currentThread()); });
  release.release(others);
  pool->waitForDone();
  EXPECT_FALSE(onpool);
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
