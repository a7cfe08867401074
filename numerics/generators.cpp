/*
 * Keeps, per thread, a slot naming the state to draw from and the lock it is shared under. A scope
 * swaps the slot's contents and puts the old ones back, so nested scopes must end in reverse
 * order. Lending and run copies both start from the slot of the thread that makes them.
 */
#include "generators.h"

#include "randomstate.h"
#include "runtimerandom.h"

namespace vemra {

thread_local constinit Tgeneratorslot installedgenerators;

namespace {

// The states this thread draws from.
Tgeneratorstate generatorstate() {
  Tgeneratorstate state;
  state.seeded = randomposition();
  state.runtime = runtimeseed();
  return state;
}

}  // namespace

Tgeneratorscope::Tgeneratorscope(Tgeneratorstate* state) : Tgeneratorscope(state, nullptr) {}

Tgeneratorscope::Tgeneratorscope(Tgeneratorstate* state, QRecursiveMutex* lock)
    : previousstate_(installedgenerators.state), previouslock_(installedgenerators.lock) {
  installedgenerators = {state, lock};
}

Tgeneratorscope::~Tgeneratorscope() { installedgenerators = {previousstate_, previouslock_}; }

// The process-wide states have their own locks; a state shared already
// keeps the lock it is shared under.
Tsharedgenerators::Tsharedgenerators() : state_(installedgenerators.state), lock_(installedgenerators.lock) {
  // The lock made here belongs to this object, which must therefore outlive the scopes it hands
  // out.
  if (state_ && !lock_) {
    ownlock_ = std::make_unique<QRecursiveMutex>();
    lock_ = ownlock_.get();
  }
}

Tsharedgenerators::~Tsharedgenerators() = default;

Tgeneratorscope Tsharedgenerators::scope() const { return Tgeneratorscope(state_, lock_); }

Trungenerators::Trungenerators() : start_(generatorstate()), state_(start_) {}

void Trungenerators::handback() const {
  const Tgeneratorstate now = generatorstate();
  // With start 5 and the run ending at 9, a present 5 becomes 9, but a present 7 stays.
  if (state_.seeded != start_.seeded && now.seeded == start_.seeded) setrandomposition(state_.seeded);
  if (state_.runtime != start_.runtime && now.runtime == start_.runtime) setruntimeseed(state_.runtime);
}

}  // namespace vemra
