#include "parallel.h"

#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>

#include <atomic>

namespace vemra {

namespace {

// The shared state of one parallelfor: the next piece and the helpers' exit.
struct Tpieces {
  std::atomic<std::int64_t> next;
  std::int64_t last;
  const std::function<void(std::int64_t)>* work;
  QSemaphore finished;

  void drain() {
    for (std::int64_t i = next++; i <= last; i = next++) (*work)(i);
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
}

}  // namespace vemra
