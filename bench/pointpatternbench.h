#pragma once
// What the point-pattern benchmarks share: a pattern of uniform points and
// the thread setting of a run (1: the calling thread alone; 2: it and one
// pool thread; 0: all cores).

#include <QThreadPool>

#include <analyses/spatial/pointpattern.h>
#include <numerics/random.h>
#include <numerics/runpool.h>

namespace benchpoints {

inline vemra::Tpointpattern uniformpattern(std::int32_t n) {
  vemra::seedrandom(1);
  vemra::Tpointpattern p;
  p.n = n;
  p.x.setlength(n + 1);
  p.y.setlength(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    p.x[i] = 100 * vemra::randomuniform();
    p.y[i] = 60 * vemra::randomuniform();
  }
  p.minx = p.x[1], p.maxx = p.x[1], p.miny = p.y[1], p.maxy = p.y[1];
  for (std::int32_t i = 2; i <= n; ++i) {
    p.minx = std::min(p.minx, p.x[i]);
    p.maxx = std::max(p.maxx, p.x[i]);
    p.miny = std::min(p.miny, p.y[i]);
    p.maxy = std::max(p.maxy, p.y[i]);
  }
  p.rangex = p.maxx - p.minx;
  p.rangey = p.maxy - p.miny;
  vemra::pointrectangle(p);
  return p;
}

// Sets the pool for the run's thread count and restores it when destroyed.
class Tthreadsetting {
 public:
  explicit Tthreadsetting(std::int64_t threads) : saved_(vemra::runpool().maxThreadCount()) {
    if (threads == 2) vemra::runpool().setMaxThreadCount(1);
    parallel = threads != 1;
  }
  ~Tthreadsetting() { vemra::runpool().setMaxThreadCount(saved_); }
  bool parallel;

 private:
  int saved_;
};

}  // namespace benchpoints
