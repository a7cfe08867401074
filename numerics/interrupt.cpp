/*
 * Each thread points to its current check; scopes swap and restore that pointer, and
 * checkinterrupt() clears it during the call.
 */
#include "interrupt.h"

#include <utility>

namespace vemra {

namespace {
thread_local const std::function<void()>* installed = nullptr;
}  // namespace

Tinterruptscope::Tinterruptscope(std::function<void()> check)
    : check_(std::move(check)), previous_(std::exchange(installed, check_ ? &check_ : nullptr)) {}

Tinterruptscope::~Tinterruptscope() { installed = previous_; }

bool interruptible() { return installed != nullptr; }

void checkinterrupt() {
  if (!installed) return;
  struct Treinstall {
    const std::function<void()>* check;
    // Runs also when the check throws, so later calls still find it installed.
    ~Treinstall() { installed = check; }
  } reinstall{std::exchange(installed, nullptr)};
  (*reinstall.check)();
}

}  // namespace vemra
