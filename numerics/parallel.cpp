#include "parallel.h"

#include <QMutex>
#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "generators.h"
#include "interrupt.h"
#include "runpool.h"

namespace vemra {

namespace {

// The shared state of one parallelfor: the next piece, the helpers' exit, the
// exception of the first piece that failed, and the caller's generators that
// every piece draws from.
struct Tpieces {
  std::atomic<std::int64_t> next;
  std::int64_t last;
  const std::function<void(std::int64_t)>* work;
  QSemaphore finished;
  QMutex lock;
  std::int64_t failedpiece = 0;
  std::exception_ptr failure;
  Tsharedgenerators generators;

  void drain() {
    const Tgeneratorscope drawing = generators.scope();
    for (std::int64_t i = next++; i <= last; i = next++) try {
        (*work)(i);
      } catch (...) {
        fail(i);
        return;
      }
  }

  // No further piece starts. Of the pieces that fail meanwhile the first in
  // order wins, as it would in a loop on one thread.
  void fail(std::int64_t piece) {
    next = last + 1;
    const QMutexLocker hold(&lock);
    if (failure && failedpiece < piece) return;
    failure = std::current_exception();
    failedpiece = piece;
  }
};

class Thelper : public QRunnable {
 public:
  explicit Thelper(Tpieces& pieces) : pieces_(pieces) { setAutoDelete(true); }
  void run() override {
    pieces_.drain();
    pieces_.finished.release();
  }

 private:
  Tpieces& pieces_;
};

// Where the caller of runonpoolthread and its pool thread meet: the pool
// thread asks for the caller's check and waits for its outcome; the caller
// answers every question until the work has ended.
struct Thandover {
  std::mutex lock;
  std::condition_variable changed;
  bool checkasked = false, ended = false;
  std::exception_ptr checkfailure, failure;

  // On the pool thread: has the caller run its check, and throws what the
  // check threw.
  void askcheck() {
    std::unique_lock hold(lock);
    checkasked = true;
    changed.notify_all();
    changed.wait(hold, [this] { return !checkasked; });
    if (checkfailure) std::rethrow_exception(std::exchange(checkfailure, nullptr));
  }

  // On the pool thread: the work has ended, with what left it if anything.
  void end(std::exception_ptr left) {
    const std::lock_guard hold(lock);
    failure = std::move(left);
    ended = true;
    changed.notify_all();
  }

  // On the calling thread: runs its check for every question until the work
  // has ended, then rethrows what left the work.
  void serve() {
    std::unique_lock hold(lock);
    for (;;) {
      changed.wait(hold, [this] { return checkasked || ended; });
      if (ended) break;
      hold.unlock();
      std::exception_ptr thrown;
      try {
        checkinterrupt();
      } catch (...) {
        thrown = std::current_exception();
      }
      hold.lock();
      checkfailure = std::move(thrown);
      checkasked = false;
      changed.notify_all();
    }
    if (failure) std::rethrow_exception(failure);
  }
};

// Thrown by the check of a piece once its parallelforreporting is cancelled;
// it never leaves that function.
struct Tcancelled {};

// The worker side of parallelforreporting: the pieces that have run, the
// end of the loop with what left it, and the cancel.
struct Treportedloop {
  std::atomic<std::int64_t> done{0};
  std::atomic<bool> cancelled{false};
  std::mutex lock;
  std::condition_variable changed;
  bool over = false;
  std::exception_ptr failure;

  void run(std::int64_t first, std::int64_t last, const std::function<void(std::int64_t)>& work) {
    std::exception_ptr left;
    try {
      parallelfor(first, last, [&](std::int64_t i) {
        const auto check = [this] {
          if (cancelled) throw Tcancelled();
        };
        check();
        const Tinterruptscope scope(check);
        work(i);
        ++done;
      });
    } catch (...) {
      left = std::current_exception();
    }
    const std::lock_guard hold(lock);
    failure = std::move(left);
    over = true;
    changed.notify_all();
  }

  // Reports until the loop is over, and none once all `count` pieces have
  // run (the loop is then only ending); what leaves report leaves here.
  void reportuntilover(std::int64_t count, const std::function<void(std::int64_t)>& report) {
    std::unique_lock hold(lock);
    while (!over) {
      hold.unlock();
      if (const std::int64_t ran = done; ran < count) report(ran);
      hold.lock();
      changed.wait_for(hold, std::chrono::milliseconds(30), [this] { return over; });
    }
  }
};

}  // namespace

void parallelfor(std::int64_t first, std::int64_t last, const std::function<void(std::int64_t)>& work,
                 bool parallel) {
  if (!parallel || last - first < 1) {
    for (std::int64_t i = first; i <= last; ++i) work(i);
    return;
  }
  Tpieces pieces;
  pieces.next = first;
  pieces.last = last;
  pieces.work = &work;
  QThreadPool& pool = runpool();
  const std::int64_t wanted = std::min<std::int64_t>(pool.maxThreadCount(), last - first + 1) - 1;
  int helpers = 0;
  // tryStart takes only idle threads, so the caller never waits for a queue.
  while (helpers < wanted) {
    auto* helper = new Thelper(pieces);
    if (!pool.tryStart(helper)) {
      delete helper;
      break;
    }
    ++helpers;
  }
  pieces.drain();
  pieces.finished.acquire(helpers);
  if (pieces.failure) std::rethrow_exception(pieces.failure);
}

void parallelforreporting(std::int64_t first, std::int64_t last, const std::function<void(std::int64_t)>& work,
                          const std::function<void(std::int64_t)>& report) {
  Treportedloop loop;
  const Tsharedgenerators generators;
  // Its own thread, not the run pool's: the loop makes progress even when
  // every thread of the pool is taken.
  std::thread worker([&] {
    const Tgeneratorscope drawing = generators.scope();
    loop.run(first, last, work);
  });
  try {
    loop.reportuntilover(last - first + 1, report);
  } catch (...) {
    loop.cancelled = true;
    worker.join();
    throw;
  }
  worker.join();
  if (loop.failure) std::rethrow_exception(loop.failure);
}

void runonpoolthread(const std::function<void()>& work) {
  // Qt's global pool, not the run pool: Qt's painter tests for a thread of
  // that pool.
  QThreadPool* pool = QThreadPool::globalInstance();
  // The last idle thread stays Qt's: its painting on the interface thread
  // hands parts of its fills to the pool and waits for them.
  if (pool->contains(QThread::currentThread()) || pool->activeThreadCount() >= pool->maxThreadCount() - 1) {
    work();
    return;
  }
  // Shared: the pool thread still holds it after the caller has returned.
  auto handover = std::make_shared<Thandover>();
  const bool checked = interruptible();
  const Tsharedgenerators generators;
  const bool started = pool->tryStart([handover, &work, checked, &generators] {
    std::exception_ptr left;
    try {
      const Tgeneratorscope drawing = generators.scope();
      if (checked) {
        const Tinterruptscope scope([&handover] { handover->askcheck(); });
        work();
      } else {
        work();
      }
    } catch (...) {
      left = std::current_exception();
    }
    handover->end(std::move(left));
  });
  if (!started) {
    work();
    return;
  }
  handover->serve();
}

}  // namespace vemra
