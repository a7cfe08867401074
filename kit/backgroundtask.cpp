#include "backgroundtask.h"

#include <QMutex>
#include <QProgressBar>
#include <QSemaphore>
#include <QThreadPool>

#include <atomic>
#include <exception>

#include <numerics/generators.h>
#include <numerics/runpool.h>
#include <platform/dialogs.h>
#include <platform/uithread.h>

#include "taskstarts.h"

namespace vemra {

// The way back from the pool to the task object: the object's destructor
// clears it under the lock, so that a task finishing later posts nothing, and
// waits until the work has returned.
struct Tbackgroundtask::Tchannel {
  QMutex lock;
  Tbackgroundtask* receiver = nullptr;
  QSemaphore finished;  // released when a work item has returned
  std::atomic<bool> stopping = false;  // "Stop" was pressed during the run

  // Queues call(task object) on the user-interface thread, unless the task
  // object is gone.
  void post(std::function<void(Tbackgroundtask*)> call) {
    const QMutexLocker hold(&lock);
    if (!receiver) return;
    Tbackgroundtask* r = receiver;
    QMetaObject::invokeMethod(r, [r, call = std::move(call)] { call(r); }, Qt::QueuedConnection);
  }
};

void Tbackgroundtask::Treporter::check() const {
  if (channel_->stopping.load(std::memory_order_relaxed)) throw Trunstopped();
}

Tinterruptscope Tbackgroundtask::Treporter::checkscope() const {
  return Tinterruptscope([this] { check(); });
}

void Tbackgroundtask::Treporter::progress(int percent) const {
  check();
  channel_->post([percent](Tbackgroundtask* task) { task->busy_->progressbar->setValue(percent); });
}

void Tbackgroundtask::Treporter::hidebar() const {
  channel_->post([](Tbackgroundtask* task) { task->busy_->progressbar->hide(); });
}

void Tbackgroundtask::Treporter::report(std::function<void()> shown) const {
  channel_->post([shown = std::move(shown)](Tbackgroundtask*) { shown(); });
}

Tbackgroundtask::Tbackgroundtask(Tbusystate* busy)
    : QObject(busy), busy_(busy), channel_(std::make_shared<Tchannel>()) {
  channel_->receiver = this;
}

Tbackgroundtask::~Tbackgroundtask() {
  {
    const QMutexLocker hold(&channel_->lock);
    channel_->receiver = nullptr;
  }
  if (run_) waitforwork();
}

// Work that waits for a call of its own on the user-interface thread (a box
// of the dialog service, which marshals calls from other threads) cannot
// have it while this thread waits, nor would showing a box be safe while a
// window is being destroyed: the call is dropped, which releases the work to
// go on to its end. Every other call queued on this thread stays.
void Tbackgroundtask::waitforwork() {
  while (!channel_->finished.tryAcquire(1, 10)) dropuithreadcalls();
}

bool Tbackgroundtask::running() const { return static_cast<bool>(run_); }

namespace {
std::atomic<std::int64_t> taskstarts = 0;
}  // namespace

std::int64_t backgroundtasksstarted() { return taskstarts.load(); }

bool Tbackgroundtask::launch(std::function<std::function<void()>()> work, bool indicator,
                             std::optional<std::function<void()>> stopped) {
  if (busy_->processing()) return false;
  channel_->stopping = false;
  std::function<void()> onstop;
  if (stopped) onstop = [channel = channel_] { channel->stopping = true; };
  run_ = std::make_unique<Tbusystate::Trun>(*busy_, indicator, std::move(onstop));
  ++taskstarts;
  // The run draws from generators of its own, from where the stream stands now.
  auto generators = std::make_shared<Trungenerators>();
  runpool().start([channel = channel_, work = std::move(work), stopped = stopped.value_or(nullptr), generators] {
    std::function<void()> handback;
    try {
      const Tgeneratorscope drawing(&generators->state());
      handback = work();
    } catch (const Trunstopped&) {
      // Nothing is handed back: the window keeps what it showed.
      handback = stopped;
    } catch (const std::exception& e) {
      handback = [message = failuretext(e)] { dialogs().showerror(message); };
    }
    // "Stop" pressed after the work returned, before the hand-back arrives,
    // still means nothing is handed back, and so does the window's closing
    // (a run that could not be stopped shows neither its result nor its
    // failure in a window on its way out). The generators go on from the
    // run's draws after a stop or a failure too.
    channel->post([handback = std::move(handback), stopped, channel, generators](Tbackgroundtask* task) {
      generators->handback();
      task->finish(channel->stopping || task->busy_->closing() ? stopped : handback);
    });
    channel->finished.release();
  });
  return true;
}

void Tbackgroundtask::finish(const std::function<void()>& handback) {
  const Tbusystate::Tacting acting(*busy_);
  busy_->beforehandback();
  try {
    if (handback) handback();
  } catch (const std::exception& e) {
    dialogs().showerror(failuretext(e));
  }
  channel_->finished.acquire();  // released right after the post
  run_.reset();
}

}  // namespace vemra
