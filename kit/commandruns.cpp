#include "commandruns.h"

#include <QEventLoop>
#include <QWidget>

#include <algorithm>

namespace vemra {

void Tcommandruns::follow(QWidget* window) {
  if (!window) return;
  windows_.emplace_back(window);
  for (Tbusystate* state : window->findChildren<Tbusystate*>())
    if (state->processing()) followed_.emplace_back(state);
}

void Tcommandruns::record(const std::function<void()>& command) {
  recording_ = true;
  command();
  recording_ = false;
}

bool Tcommandruns::anybusy() const {
  return std::any_of(followed_.cbegin(), followed_.cend(), [](const QPointer<Tbusystate>& state) {
    return state && (state->processing() || state->closing());
  });
}

bool Tcommandruns::followswindow(const QWidget* window) const {
  for (const QWidget* w = window; w; w = w->parentWidget())
    if (std::find(windows_.cbegin(), windows_.cend(), w) != windows_.cend()) return true;
  return false;
}

bool Tcommandruns::follows(const Tbusystate* state) const {
  return state && std::any_of(followed_.cbegin(), followed_.cend(),
                              [state](const QPointer<Tbusystate>& s) { return s == state; });
}

bool Tcommandruns::wait() {
  while (!cancelled_ && anybusy()) {
    QEventLoop loop;
    loop_ = &loop;
    idle_ = false;
    loop.exec();
    loop_ = nullptr;
    // Neither idle nor cancelled: the event loops are being ended, as the
    // program does as it quits; waiting again would return at once.
    if (!idle_ && !cancelled_) return false;
  }
  return !cancelled_;
}

void Tcommandruns::cancel() {
  cancelled_ = true;
  if (loop_) loop_->quit();
}

void Tcommandruns::busymade(QWidget* window) {
  if (recording_) windows_.emplace_back(window);
}

void Tcommandruns::busybegun(Tbusystate* state, const Tbusystate* acting) {
  if (recording_ || follows(acting) || followswindow(state->window())) followed_.emplace_back(state);
}

// The wait goes on after a state that becomes idle on its way to a new run
// (a request made during the last run begins one): wait() looks again.
void Tcommandruns::busyended() {
  if (loop_ && !anybusy()) {
    idle_ = true;
    loop_->quit();
  }
}

}  // namespace vemra
