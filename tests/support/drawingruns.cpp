/*
 * A run and its test meet through semaphores and the event loop: the work can stop at a pause, the
 * test lets it go on, then turns the event loop until the busy state clears. For the random
 * numbers, one function seeds and records a sequence, and the other disturbs both generators from
 * two threads.
 */
#include "drawingruns.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>

#include <thread>

#include <kit/backgroundtask.h>
#include <kit/windowkit.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>

namespace vemra::test {

void Tpause::arrive() {
  arrived_.release();
  go_.acquire();
}

void Tpause::waitarrived() { arrived_.acquire(); }

void Tpause::resume() { go_.release(); }

Tdrawingrun::Tdrawingrun() : window_(std::make_unique<QWidget>()) {
  busy_ = new Tbusystate(window_.get(), {});
  task_ = new Tbackgroundtask(busy_);
}

// Defined here, where QWidget is a complete type, as the unique_ptr needs to delete it.
Tdrawingrun::~Tdrawingrun() = default;

bool Tdrawingrun::start(std::function<void()> work) {
  return task_->start(
      [work = std::move(work)] {
        work();
        return true;
      },
      [](bool&) {});
}

bool Tdrawingrun::waithandback() const {
  const QDeadlineTimer deadline(600000);
  while (busy_->processing()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

std::vector<double> seededdraws(const std::function<void()>& midway) {
  seedrandom(11);
  setruntimeseed(11);
  std::vector<double> draws;
  // Each half adds three rounds of uniform, normal and runtime draws, so midway runs after 9 of
  // the 18 values.
  for (int half = 0; half < 2; ++half) {
    if (half == 1 && midway) midway();
    for (int i = 0; i < 3; ++i) {
      draws.push_back(randomuniform());
      draws.push_back(randomnormal());
      draws.push_back(runtimerandom());
    }
  }
  return draws;
}

void drawandseedelsewhere() {
  const auto draw = [] {
    for (int i = 0; i < 1000; ++i) {
      randomuniform();
      runtimerandom();
    }
  };
  draw();
  seedrandom(5);
  setruntimeseed(5);
  std::thread other(draw);
  other.join();
}

}  // namespace vemra::test
