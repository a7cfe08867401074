#pragma once
// Spreads independent pieces of work over the global thread pool, or moves
// one piece of work onto it.

#include <cstdint>
#include <functional>

namespace vemra {

// Runs work(i) once for every i in first..last, on the calling thread and on
// the idle threads of the global pool, and returns when all have run. Pieces
// are handed out in increasing order; work must be safe to run concurrently
// for different i. With parallel false, or a single piece, everything runs on
// the calling thread in order. An exception that leaves work(i) stops the
// handing out; once the pieces under way have returned, the exception of the
// first failed piece in order leaves parallelfor.
void parallelfor(std::int64_t first, std::int64_t last, const std::function<void(std::int64_t)>& work,
                 bool parallel = true);

// Runs work on an idle thread of the global pool while the calling thread
// waits, and returns when it has run, or rethrows what left it. A check for a
// stop installed on the calling thread (numerics/interrupt.h) stays in force:
// each checkinterrupt() of work runs that check on the calling thread, and
// what the check throws leaves work there and then this function. On a pool
// thread, or when the pool has no idle thread, work runs on the calling
// thread.
void runonpoolthread(const std::function<void()>& work);

}  // namespace vemra
