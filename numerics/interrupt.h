#pragma once
// Lets the caller of a long computation end it early. The caller installs a
// check for its own thread; the library's long routines call checkinterrupt()
// between pieces of their work (blocks of rows, panels of a factorisation,
// steps of an elimination), and the check ends the computation by throwing.
// The routines free what they hold as the exception passes; their outputs are
// then unspecified. With a check installed, the dense decompositions and the
// matrix product run in pieces of a fraction of a second each (no piece of
// LAPACK can be interrupted inside); without one (the default, and on every
// other thread) checkinterrupt() does nothing and they run as one call.

#include <functional>

namespace vemra {

// While it lives, checkinterrupt() on this thread calls the check. Scopes
// nest; an empty check makes the work inside uninterruptible.
class Tinterruptscope {
 public:
  explicit Tinterruptscope(std::function<void()> check);
  ~Tinterruptscope();
  Tinterruptscope(const Tinterruptscope&) = delete;
  Tinterruptscope& operator=(const Tinterruptscope&) = delete;

 private:
  std::function<void()> check_;
  const std::function<void()>* previous_;
};

// Whether a check is installed on this thread.
bool interruptible();

// Calls this thread's check, if any. While the check runs it is not
// installed, so work that it starts itself (the user interface's event loop
// running other windows' computations) runs uninterrupted.
void checkinterrupt();

}  // namespace vemra
