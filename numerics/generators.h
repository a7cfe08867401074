#pragma once
// Whose random numbers a thread draws. Both generators, the program's seeded
// generator (random.h) and the runtime generator (runtimerandom.h), have a
// process-wide state, which the user-interface thread, scripts and tests draw
// from. A run draws from a state of its own instead: a copy of the
// process-wide states taken when the run starts (after its window has seeded
// them, where it has a seed), installed on the thread that runs it, and
// handed back when the run ends. Its draws are then the ones it would make
// alone, whatever else draws or seeds meanwhile, and runs one after another
// still continue one stream.
//
//   Trungenerators generators;                       // where the run starts
//   ... on the thread that runs it:
//   { const Tgeneratorscope scope(&generators.state()); work(); }
//   generators.handback();                           // where it started

#include <cstdint>
#include <memory>

#include "random.h"

class QRecursiveMutex;

namespace vemra {

// Both generators' states: the seeded generator's position (generator,
// shuffle table, cached normal deviate) and the runtime generator's state.
struct Tgeneratorstate {
  Trandomposition seeded;
  std::uint32_t runtime = 0;
};

// While it lives, this thread draws from `state` alone, without a lock;
// nullptr makes it draw from the process-wide states. Scopes nest.
class Tgeneratorscope {
 public:
  explicit Tgeneratorscope(Tgeneratorstate* state);
  ~Tgeneratorscope();
  Tgeneratorscope(const Tgeneratorscope&) = delete;
  Tgeneratorscope& operator=(const Tgeneratorscope&) = delete;

 private:
  friend class Tsharedgenerators;
  Tgeneratorscope(Tgeneratorstate* state, QRecursiveMutex* lock);
  Tgeneratorstate* previousstate_;
  QRecursiveMutex* previouslock_;
};

// The generators of the thread that makes it, lent to the threads that run
// parts of its work (parallel.h): while a scope() lives, its thread draws
// from them, each call of a draw routine completing before the next begins.
// Parts that draw one after another keep the order of the stream; parts that
// draw at the same time interleave.
class Tsharedgenerators {
 public:
  Tsharedgenerators();
  ~Tsharedgenerators();
  Tsharedgenerators(const Tsharedgenerators&) = delete;
  Tsharedgenerators& operator=(const Tsharedgenerators&) = delete;

  Tgeneratorscope scope() const;

 private:
  Tgeneratorstate* state_;
  std::unique_ptr<QRecursiveMutex> ownlock_;  // when the state had none
  QRecursiveMutex* lock_;
};

// A run's own generators: a copy of the states the making thread draws from.
// The thread that runs the work installs state() with a Tgeneratorscope.
// handback(), on the thread that made the object once the work has ended,
// stopped or failed, sets each generator the run has drawn from or seeded to
// where the run left it, unless something else has drawn from or seeded that
// generator since the run started: what was done meanwhile stands.
class Trungenerators {
 public:
  Trungenerators();
  Tgeneratorstate& state() { return state_; }
  void handback() const;

 private:
  Tgeneratorstate start_, state_;
};

}  // namespace vemra
