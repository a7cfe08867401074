#include "runtimerandom.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <utility>

#include "randomstate.h"

namespace vemra {

namespace {

std::uint32_t clockseed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

std::atomic<std::uint32_t> processwide{clockseed()};

// Runs step(s) on the state this thread draws from and returns its result:
// on a state of the thread's own directly, on a shared one under its lock,
// and on the process-wide state as one atomic change (when another thread
// drew meanwhile, step runs again after that draw).
template <class Tstep>
auto onruntimestate(Tstep step) {
  const Tgeneratorslot slot = installedgenerators;
  if (slot.state) {
    std::unique_lock<QRecursiveMutex> hold;
    if (slot.lock) hold = std::unique_lock(*slot.lock);
    return step(slot.state->runtime);
  }
  std::uint32_t old = processwide.load(std::memory_order_relaxed);
  for (;;) {
    std::uint32_t s = old;
    const auto result = step(s);
    if (processwide.compare_exchange_weak(old, s, std::memory_order_relaxed)) return result;
  }
}

}  // namespace

void setruntimeseed(std::uint32_t seed) {
  onruntimestate([seed](std::uint32_t& s) { return s = seed; });
}

std::uint32_t runtimeseed() {
  return onruntimestate([](std::uint32_t& s) { return s; });
}

std::int32_t runtimerandom(std::int32_t n) {
  if (n < 1) return 0;
  return onruntimestate([n](std::uint32_t& s) { return runtimerandomfrom(s, n); });
}

double runtimerandom() {
  return onruntimestate([](std::uint32_t& s) { return runtimeuniformfrom(s); });
}

void runtimerandoms(double* u, std::int64_t count) {
  if (count < 1) return;
  onruntimestate([u, count](std::uint32_t& s) {
    for (std::int64_t i = 0; i < count; ++i) u[i] = runtimeuniformfrom(s);
    return count;
  });
}

std::uint32_t runtimeadvance(std::uint32_t from, std::uint64_t steps) {
  // x -> a x + c applied `steps` times, as one map A x + C built by squaring.
  std::uint32_t a = 134775813u, c = 1u, A = 1u, C = 0u;
  for (; steps > 0; steps >>= 1) {
    if (steps & 1u) {
      A *= a;
      C = C * a + c;
    }
    c = (a + 1u) * c;
    a *= a;
  }
  return A * from + C;
}

std::uint32_t runtimereserve(std::uint64_t steps) {
  return onruntimestate([steps](std::uint32_t& s) { return std::exchange(s, runtimeadvance(s, steps)); });
}

double gasdev(Tgasdev& g) {
  if (g.iset == 1) {
    g.iset = 0;
    return g.gset;
  }
  double s1, s2, r;
  do {
    s1 = 2.0 * runtimerandom() - 1.0;
    s2 = 2.0 * runtimerandom() - 1.0;
    r = s1 * s1 + s2 * s2;
  } while (!(r > 0 && r < 1));
  const double fac = std::sqrt(-2.0 * std::log(r) / r);
  g.gset = s1 * fac;
  g.iset = 1;
  return s2 * fac;
}

}  // namespace vemra
