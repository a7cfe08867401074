#pragma once
// The process-wide state of the seeded generator, shared by the uniform
// generator and the deviates built on it (internal to the library).

#include <QRecursiveMutex>

#include "random.h"

namespace vemra {

struct Trandomstate : Trandomposition {
  QRecursiveMutex mutex;
};

Trandomstate& randomstate();
// One uniform draw; the caller holds the state's mutex.
double randomuniformlocked(Trandomstate& st);

}  // namespace vemra
