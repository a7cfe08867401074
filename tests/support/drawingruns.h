#pragma once
// Runs of the window kit for tests of what else may draw random numbers or
// seed a generator while a run draws: a window of its own that runs work on
// its background task, a pause that holds the work midway until the test
// lets it go on, and the draws of a run that seeds both generators.

#include <QSemaphore>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace vemra {
class Tbackgroundtask;
class Tbusystate;
}  // namespace vemra

namespace vemra::test {

// A stopping point of work on another thread: arrive() returns once the
// test has called resume(); waitarrived() waits until the work has arrived.
class Tpause {
 public:
  void arrive();
  void waitarrived();
  void resume();

 private:
  QSemaphore arrived_, go_;
};

// A window of its own (never shown) with a busy state and a background task.
class Tdrawingrun {
 public:
  Tdrawingrun();
  ~Tdrawingrun();
  // Starts work on the task; false when a run is under way.
  bool start(std::function<void()> work);
  // Turns the event loop until the run has handed back; false after ten
  // minutes without.
  bool waithandback() const;

 private:
  std::unique_ptr<QWidget> window_;
  Tbusystate* busy_;
  Tbackgroundtask* task_;
};

// Seeds the seeded generator and the runtime generator with 11, then draws
// uniforms, normal deviates and runtime draws, calling midway (if given)
// halfway through; returns the draws in order.
std::vector<double> seededdraws(const std::function<void()>& midway = {});

// Draws from both generators and seeds them with 5, the way the windows of
// the user-interface thread do, and has another thread draw from both.
void drawandseedelsewhere();

}  // namespace vemra::test
