#pragma once
// Spreads independent pieces of work over the run pool (numerics/runpool.h),
// with or without the calling thread reporting meanwhile, or moves one piece
// of painting onto a thread of Qt's global pool.

#include <cstdint>
#include <functional>

// Random draws: the work draws from the generators that the calling thread
// draws from (its run's own or the process-wide ones, generators.h), on
// whatever thread it runs; pieces that draw at the same time interleave their
// draws, so a loop that draws takes its draws before the pieces, in stream
// order.

namespace vemra {

// Runs work(i) once for every i in first..last, on the calling thread and on
// the idle threads of the run pool, and returns when all have run. The loop
// never waits for a thread: a loop on a thread of the pool (a background
// task's) runs on that thread alone while the others are taken, as on one
// core. Pieces are handed out in increasing order; work must be safe to run
// concurrently for different i. With parallel false, or a single piece,
// everything runs on the calling thread in order. An exception that leaves
// work(i) stops the handing out; once the pieces under way have returned, the
// exception of the first failed piece in order leaves parallelfor.
void parallelfor(std::int64_t first, std::int64_t last, const std::function<void(std::int64_t)>& work,
                 bool parallel = true);

// Runs parallelfor(first, last, work) on a thread of its own while the
// calling thread reports: report(done), with done the number of pieces that
// have run, at once and then every 30 ms until all have run. What leaves
// report cancels the work: no further piece starts, each checkinterrupt() of
// the pieces under way throws (they run with a check installed,
// numerics/interrupt.h), and once they have returned, what report threw
// leaves this function. Otherwise as parallelfor, what left the work leaving
// once all have run.
void parallelforreporting(std::int64_t first, std::int64_t last, const std::function<void(std::int64_t)>& work,
                          const std::function<void(std::int64_t)>& report);

// Runs work on an idle thread of Qt's global pool while the calling thread
// waits, and returns when it has run, or rethrows what left it. It is for
// painting (graph/plot.cpp): on a thread of that pool Qt's painter fills each
// large area itself, where on any other thread it hands the rows of every
// fill to that pool's threads and waits for them. A painting pass, of the
// interface or of a run that renders its picture, so holds one thread of
// that pool while it paints, never the last idle one, which stays Qt's for
// the interface's own painting. A check for a stop installed on the calling
// thread (numerics/interrupt.h) stays in force: each checkinterrupt() of
// work runs that check on the calling thread, and what the check throws
// leaves work there and then this function. On a thread of that pool, or
// when it has no idle thread but one, work runs on the calling thread.
void runonpoolthread(const std::function<void()>& work);

}  // namespace vemra
