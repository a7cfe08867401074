#include "runtimerandom.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace vemra {

namespace {

std::uint32_t clockseed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

std::atomic<std::uint32_t> state{clockseed()};

std::uint32_t nextstate() {
  std::uint32_t old = state.load(std::memory_order_relaxed);
  std::uint32_t next;
  do {
    next = old * 134775813u + 1u;
  } while (!state.compare_exchange_weak(old, next, std::memory_order_relaxed));
  return next;
}

}  // namespace

void setruntimeseed(std::uint32_t seed) { state.store(seed, std::memory_order_relaxed); }

std::uint32_t runtimeseed() { return state.load(std::memory_order_relaxed); }

std::int32_t runtimerandom(std::int32_t n) {
  if (n < 1) return 0;
  const std::uint64_t product = static_cast<std::uint64_t>(nextstate()) * static_cast<std::uint32_t>(n);
  return static_cast<std::int32_t>(product >> 32);
}

double runtimerandom() { return nextstate() / 4294967296.0; }

void runtimerandoms(double* u, std::int64_t count) {
  if (count < 1) return;
  std::uint32_t old = state.load(std::memory_order_relaxed);
  for (;;) {
    std::uint32_t s = old;
    for (std::int64_t i = 0; i < count; ++i) {
      s = s * 134775813u + 1u;
      u[i] = s / 4294967296.0;
    }
    // Another thread drew meanwhile: take the stretch again after its draws.
    if (state.compare_exchange_weak(old, s, std::memory_order_relaxed)) return;
  }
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
  std::uint32_t old = state.load(std::memory_order_relaxed);
  while (!state.compare_exchange_weak(old, runtimeadvance(old, steps), std::memory_order_relaxed)) {
  }
  return old;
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
