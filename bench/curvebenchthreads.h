#pragma once
// The thread setting of the curve-fit benchmarks: the global pool limited to
// one thread (parallel false) or left at all cores, restored afterwards.

#include <QThreadPool>

class Tcurvebenchthreads {
 public:
  explicit Tcurvebenchthreads(bool parallel) : saved_(QThreadPool::globalInstance()->maxThreadCount()) {
    if (!parallel) QThreadPool::globalInstance()->setMaxThreadCount(1);
  }
  ~Tcurvebenchthreads() { QThreadPool::globalInstance()->setMaxThreadCount(saved_); }

 private:
  int saved_;
};
