#pragma once
// Holds every thread of the run pool, on which the windows' background tasks run,
// so that a run started meanwhile waits in the pool's queue until release().
// A command that starts its heavy work on its task returns at once under the
// hold, its window busy and nothing of the work shown; work done on the
// interface thread instead shows its result or box before the command
// returns.

#include <QSemaphore>
#include <QThreadPool>

#include <memory>

#include <numerics/runpool.h>

namespace vemra::test {

class Theldruns {
 public:
  Theldruns() : threads_(runpool().maxThreadCount()) {
    const auto started = std::make_shared<QSemaphore>();
    for (int k = 0; k < threads_; ++k)
      runpool().start([started, gate = gate_] {
        started->release();
        gate->acquire();
      });
    started->acquire(threads_);
  }
  ~Theldruns() { release(); }
  Theldruns(const Theldruns&) = delete;
  Theldruns& operator=(const Theldruns&) = delete;

  // Lets the held threads go, and with them the runs queued meanwhile.
  void release() {
    if (released_) return;
    released_ = true;
    gate_->release(threads_);
  }

 private:
  const int threads_;
  // Shared with the held threads, which may still be leaving it once the
  // hold is gone.
  std::shared_ptr<QSemaphore> gate_ = std::make_shared<QSemaphore>();
  bool released_ = false;
};

}  // namespace vemra::test
