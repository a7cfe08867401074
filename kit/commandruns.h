#pragma once
// Waiting for the runs of windows as a user waits who has chosen a command
// and watches its window until the run is done: what a script's command
// needs, so that the script's next statement comes after the command's run.
//
//   Tcommandruns runs;
//   runs.follow(window);                // the runs going on in the window
//   if (runs.wait()) {                  // a busy window is waited for
//     runs.record(command);             // the command, following its runs
//     runs.wait();                      // the runs the command began
//   }
//
// The runs of a command are those begun while it runs, those begun later in
// its window or in the windows it opened, and those begun by its runs in
// turn: by their hand-backs and by the requests made during them (in their
// windows or in others). A run the user begins meanwhile in another window
// is not one of them. A run counts as done once its window is idle again:
// the run has handed back, the boxes of its hand-back are answered, and the
// requests made during the run, and the runs that they began, have run
// (Tbusystate); a window the user has asked to close meanwhile counts as
// busy until it has closed, so that what waits for it goes on without it.
// The event loop turns while wait() waits, so the runs hand back, the
// windows stay usable and "Stop" of a window or of whatever waits is pressed
// as usual; cancel() ends the wait.

#include <QPointer>

#include <functional>
#include <vector>

#include "windowkit.h"

class QEventLoop;
class QWidget;

namespace vemra {

class Tcommandruns : private Tbusyfollower {
 public:
  // Follows the runs of the window and the windows it owns, those going on
  // now and those begun later (nullptr: none).
  void follow(QWidget* window);
  // Runs the command, following every run that begins meanwhile.
  void record(const std::function<void()>& command);
  // Turns the event loop until no followed window is busy. False when
  // cancel() ended the wait, or the program is ending its event loops.
  bool wait();
  // Ends the wait at once, and every later wait of this object.
  void cancel();

 private:
  void busymade(QWidget* window) override;
  void busybegun(Tbusystate* state, const Tbusystate* acting) override;
  void busyended() override;
  bool anybusy() const;
  bool follows(const Tbusystate* state) const;
  bool followswindow(const QWidget* window) const;

  std::vector<QPointer<Tbusystate>> followed_;
  std::vector<QPointer<QWidget>> windows_;  // the command's windows
  bool recording_ = false;  // the command runs
  QEventLoop* loop_ = nullptr;  // while wait() waits
  bool idle_ = false;           // the followed windows became idle during the wait
  bool cancelled_ = false;
};

}  // namespace vemra
