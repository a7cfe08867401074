#pragma once
// The thread setting of the curve-fit benchmarks: the run pool limited to
// one thread (parallel false) or left at all cores, restored afterwards.

#include <QThreadPool>

#include <numerics/runpool.h>

class Tcurvebenchthreads {
 public:
  explicit Tcurvebenchthreads(bool parallel) : saved_(vemra::runpool().maxThreadCount()) {
    if (!parallel) vemra::runpool().setMaxThreadCount(1);
  }
  ~Tcurvebenchthreads() { vemra::runpool().setMaxThreadCount(saved_); }

 private:
  int saved_;
};
