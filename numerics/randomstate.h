#pragma once
// The generators' states behind the draw routines (internal to the library):
// the process-wide states, and the state that a scope of generators.h
// installs on a thread in their place.

#include <QRecursiveMutex>

#include <mutex>

#include "generators.h"
#include "random.h"

namespace vemra {

// What a thread draws from: with state null the process-wide states; else
// that state, alone (lock null) or shared with other threads under lock.
struct Tgeneratorslot {
  Tgeneratorstate* state = nullptr;
  QRecursiveMutex* lock = nullptr;
};
extern thread_local constinit Tgeneratorslot installedgenerators;

// The process-wide state of the seeded generator, made at the start position
// (see startrandom), so no draw ever meets an unseeded state.
struct Trandomstate : Trandomposition {
  Trandomstate();
  QRecursiveMutex mutex;
};
Trandomstate& randomstate();

// The seeded generator's position that this thread draws from, held for the
// accessor's life: consecutive draws through one accessor are consecutive in
// the stream, whatever other threads draw.
class Tseededstream {
 public:
  Tseededstream();
  Trandomposition& position() { return *position_; }

 private:
  Trandomposition* position_;
  std::unique_lock<QRecursiveMutex> hold_;
};

// One uniform draw from the position, which the caller holds.
double randomuniformfrom(Trandomposition& position);

}  // namespace vemra
