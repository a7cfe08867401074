#pragma once
// The process-wide state of the seeded generator, shared by the uniform
// generator and the deviates built on it (internal to the library).

#include <QRecursiveMutex>

#include "random.h"

namespace vemra {

// Made at the start position (see startrandom), so no draw ever meets an
// unseeded state.
struct Trandomstate : Trandomposition {
  Trandomstate();
  QRecursiveMutex mutex;
};

Trandomstate& randomstate();
// One uniform draw; the caller holds the state's mutex.
double randomuniformlocked(Trandomstate& st);

}  // namespace vemra
