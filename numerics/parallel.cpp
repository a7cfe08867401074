#include "parallel.h"

#include <QMutex>
#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>

#include <atomic>
#include <exception>

namespace vemra {

namespace {

// The shared state of one parallelfor: the next piece, the helpers' exit and
// the exception of the first piece that failed.
struct Tpieces {
  std::atomic<std::int64_t> next;
  std::int64_t last;
  const std::function<void(std::int64_t)>* work;
  QSemaphore finished;
  QMutex lock;
  std::int64_t failedpiece = 0;
  std::exception_ptr failure;

  void drain() {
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
  QThreadPool* pool = QThreadPool::globalInstance();
  const std::int64_t wanted = std::min<std::int64_t>(pool->maxThreadCount(), last - first + 1) - 1;
  int helpers = 0;
  // tryStart takes only idle threads, so the caller never waits for a queue.
  while (helpers < wanted) {
    auto* helper = new Thelper(pieces);
    if (!pool->tryStart(helper)) {
      delete helper;
      break;
    }
    ++helpers;
  }
  pieces.drain();
  pieces.finished.acquire(helpers);
  if (pieces.failure) std::rethrow_exception(pieces.failure);
}

}  // namespace vemra
