#pragma once
// Waiting for the runs of windows as a user waits who has chosen a command
// and watches its window until the run is done: what a script's command
// needs, so that the script's next statement comes after the command's run.
//
//   Tcommandruns runs;                  // follows the runs begun from now on
//   runs.follow(window);                // and those going on in the window
//   if (runs.wait()) {                  // a busy window is waited for
//     command();
//     runs.wait();                      // the runs the command began
//   }
//
// A run counts as done once its window is idle again: the run has handed
// back, the boxes of its hand-back are answered, and the requests made
// during the run, and the runs that they began, have run (Tbusystate). The
// event loop turns while wait() waits, so the runs hand back, the windows
// stay usable and "Stop" of a window or of whatever waits is pressed as
// usual; cancel() ends the wait.

#include <QPointer>

#include <vector>

class QEventLoop;
class QWidget;

namespace vemra {

class Tbusystate;

class Tcommandruns {
 public:
  // From now on, while the object lives, every window that becomes busy is
  // followed: the runs begun meanwhile in any window, the command's or
  // another that it opens.
  Tcommandruns();
  ~Tcommandruns();
  Tcommandruns(const Tcommandruns&) = delete;
  Tcommandruns& operator=(const Tcommandruns&) = delete;

  // Follows the runs going on now in the window and the windows it owns
  // (nullptr: none).
  void follow(QWidget* window);
  // Turns the event loop until no followed window is busy. False when
  // cancel() ended the wait, or the program is ending its event loops.
  bool wait();
  // Ends the wait at once, and every later wait of this object.
  void cancel();

  // What a busy state tells the objects that follow runs (windowkit.cpp):
  // it has become busy, or idle.
  static void busybegun(Tbusystate* state);
  static void busyended();

 private:
  bool anybusy() const;

  std::vector<QPointer<Tbusystate>> followed_;
  QEventLoop* loop_ = nullptr;  // while wait() waits
  bool idle_ = false;           // the followed windows became idle during the wait
  bool cancelled_ = false;
};

}  // namespace vemra
