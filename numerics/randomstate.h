#pragma once
// The process-wide state of the seeded generator, shared by the uniform
// generator and the deviates built on it (internal to the library).

#include <QRecursiveMutex>

#include <cstdint>

namespace vemra {

struct Trandomstate {
  QRecursiveMutex mutex;
  std::int64_t current = 0;
  std::int64_t previous = 0;
  std::int64_t table[32] = {};
  std::int32_t gaussflag = 0;
  double gaussvalue = 0.0;
};

Trandomstate& randomstate();
// One uniform draw; the caller holds the state's mutex.
double randomuniformlocked(Trandomstate& st);

}  // namespace vemra
