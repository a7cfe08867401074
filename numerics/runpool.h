#pragma once
// The thread pool of the program's own on which runs and their parallel loops
// work. Qt's global pool is left to Qt: its painting and image code (large
// fills, smooth scaling, format conversions) hands parts of its work to that
// pool and waits for them, so a run holding the global pool's threads would
// keep every repaint of the interface waiting until a thread frees.

#include <QThreadPool>

namespace vemra {

// The run pool: as many threads as the machine runs at once
// (QThread::idealThreadCount(), at least one). A background task takes one
// thread (waiting in the pool's queue while every thread is taken); the
// helpers of a parallel loop take only idle ones (parallelfor,
// numerics/parallel.h), so that a run's loop never waits for the threads its
// own task holds, and with one thread the loops of a run work on its task's
// thread alone. Tests and benchmarks set its maxThreadCount to compare
// results on 1 and on 8 threads.
QThreadPool& runpool();

}  // namespace vemra
