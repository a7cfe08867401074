#include "runtimerandom.h"

#include <atomic>
#include <chrono>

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

}  // namespace vemra
