#pragma once
// The runtime's own random generator, which several windows use instead of the
// program's seeded stream: a 32-bit linear congruential generator,
// state := state * 134775813 + 1 (mod 2^32), seeded from the clock when the
// program loads. Every routine acts on the state that the calling thread
// draws from (generators.h): a run's own, or the process-wide one, where
// every draw is one atomic step, so concurrent callers each get a distinct
// step of the stream.

#include <cstdint>

namespace vemra {

// Sets the state (windows that repeat their draws seed it; tests pin it).
void setruntimeseed(std::uint32_t seed);
std::uint32_t runtimeseed();
// A whole number in 0..n - 1: the upper 32 bits of the 64-bit product of the
// new state and n. n < 1 gives 0 without a draw.
std::int32_t runtimerandom(std::int32_t n);
// A real in [0, 1): the new state / 2^32.
double runtimerandom();
// count reals in [0, 1) into u[0..count - 1]: the next count steps of the
// stream taken as one stretch (no draw of another thread falls between them),
// the same values as count calls of runtimerandom().
void runtimerandoms(double* u, std::int64_t count);

// The state `steps` steps after `from`, by composing the generator's affine
// map with itself (O(log steps) multiplications; Brown 1994, "Random number
// generation with arbitrary strides").
std::uint32_t runtimeadvance(std::uint32_t from, std::uint64_t steps);
// Takes the next `steps` steps of the stream as one stretch for the caller to
// draw itself (runtimerandomfrom), possibly on several threads starting at
// runtimeadvance(returned, k): returns the state before the stretch and leaves
// the stream after it, where `steps` draws would have left it.
std::uint32_t runtimereserve(std::uint64_t steps);
// runtimerandom(n) drawn from the local state s (advanced one step): the
// same number that the stream gives in that state.
inline std::int32_t runtimerandomfrom(std::uint32_t& s, std::int32_t n) {
  if (n < 1) return 0;
  s = s * 134775813u + 1u;
  return static_cast<std::int32_t>((static_cast<std::uint64_t>(s) * static_cast<std::uint32_t>(n)) >> 32);
}
// runtimerandom() drawn from the local state s (advanced one step).
inline double runtimeuniformfrom(std::uint32_t& s) {
  s = s * 134775813u + 1u;
  return s / 4294967296.0;
}

// Standard normal deviates by the polar (Marsaglia) method on the runtime
// generator's uniforms, Numerical Recipes' gasdev: s = 2u - 1, t = 2u' - 1
// until 0 < r = s^2 + t^2 < 1; with c = sqrt(-2 ln r / r) it returns t c
// and keeps s c for the next call. The cache belongs to the caller; clearing
// it (a new Tgasdev) starts afresh.
struct Tgasdev {
  std::int32_t iset = 0;
  double gset = 0;
};
double gasdev(Tgasdev& g);

}  // namespace vemra
