#pragma once
// The thread pool of the program's own on which runs and their parallel loops
// work. They never work on Qt's global pool: Qt's painting and image code
// (large fills, smooth scaling, format conversions) hands parts of its work
// to that pool and waits for them, so a run holding the global pool's threads
// would keep every repaint of the interface waiting until a thread frees. A
// painting pass (of the interface, or of a run that renders its picture)
// borrows one of them while it paints, never the last idle one
// (runonpoolthread, parallel.h).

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
