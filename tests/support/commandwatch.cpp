/*
 * A watchdog thread sleeps on a condition variable until a run begins, then until that run's
 * deadline. Starting and ending a run change the shared state under the mutex and wake the thread,
 * which then looks at it afresh. The description is kept twice: under the mutex for the watchdog,
 * and in a plain buffer for the signal handler, which can't take a lock.
 */
#include "commandwatch.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace vemra::test {

namespace {

// What runs, for the signal handler: a fixed buffer that it can read without
// allocating.
char running[512];
constexpr int fatalsignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void writeall(const char* text) {
  // write may take only part of the text, so the loop goes on with the rest; an error ends it
  // quietly.
  for (std::size_t left = std::strlen(text); left > 0;) {
    const ssize_t n = ::write(STDERR_FILENO, text, left);
    if (n <= 0) return;
    text += n;
    left -= std::size_t(n);
  }
}

void onfatalsignal(int signal) {
  writeall("\nFatal signal while running: ");
  writeall(running);
  writeall("\n");
  // With the default action back, raising the signal again ends the process by that same signal.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

Tcommandwatch::Tcommandwatch(std::chrono::seconds bound) : bound_(bound) {
  running[0] = 0;
  for (int s : fatalsignals) std::signal(s, onfatalsignal);
  thread_ = std::thread([this] { watch(); });
}

Tcommandwatch::~Tcommandwatch() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_one();
  thread_.join();
  for (int s : fatalsignals) std::signal(s, SIG_DFL);
}

void Tcommandwatch::begin(const QString& what) {
  {
    std::lock_guard lock(mutex_);
    what_ = what.toUtf8();
    std::strncpy(running, what_.constData(), sizeof running - 1);
    running[sizeof running - 1] = 0;
    deadline_ = std::chrono::steady_clock::now() + bound_;
    running_ = true;
  }
  changed_.notify_one();
}

void Tcommandwatch::end() {
  {
    std::lock_guard lock(mutex_);
    running_ = false;
  }
  changed_.notify_one();
}

void Tcommandwatch::watch() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (!running_) {
      changed_.wait(lock);
      continue;
    }
    const auto deadline = deadline_;
    // A new run may begin between the timeout and the lock being retaken; its deadline differs, so
    // it isn't mistaken for the hung one.
    if (changed_.wait_until(lock, deadline) == std::cv_status::timeout && running_ && deadline_ == deadline) {
      std::fprintf(stderr, "\nHung for %lld s: %s\n", static_cast<long long>(bound_.count()), what_.constData());
      std::fflush(stderr);
      std::abort();
    }
  }
}

}  // namespace vemra::test
