#include "commandruns.h"

#include <QEventLoop>
#include <QList>
#include <QWidget>

#include <algorithm>

#include "windowkit.h"

namespace vemra {

namespace {
// The objects that follow runs now, oldest first.
QList<Tcommandruns*>& following() {
  static QList<Tcommandruns*> live;
  return live;
}
}  // namespace

Tcommandruns::Tcommandruns() { following().append(this); }

Tcommandruns::~Tcommandruns() { following().removeOne(this); }

void Tcommandruns::follow(QWidget* window) {
  if (!window) return;
  for (Tbusystate* state : window->findChildren<Tbusystate*>())
    if (state->processing()) followed_.emplace_back(state);
}

bool Tcommandruns::anybusy() const {
  return std::any_of(followed_.cbegin(), followed_.cend(),
                     [](const QPointer<Tbusystate>& state) { return state && state->processing(); });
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

void Tcommandruns::busybegun(Tbusystate* state) {
  for (Tcommandruns* runs : following()) runs->followed_.emplace_back(state);
}

// The wait goes on after a state that becomes idle on its way to a new run
// (a request made during the last run begins one): wait() looks again.
void Tcommandruns::busyended() {
  for (Tcommandruns* runs : following())
    if (runs->loop_ && !runs->anybusy()) {
      runs->idle_ = true;
      runs->loop_->quit();
    }
}

}  // namespace vemra
