#pragma once
// The program's seeded uniform generator: the minimal-standard multiplicative
// congruential generator (multiplier 16807, modulus 2^31 - 1, Schrage's
// factorisation) with a 32-slot shuffle table (Bays-Durham), results capped at
// 0.99999999; and the normal, gamma and binomial deviates built on it.
// Every routine acts on the state that the calling thread draws from
// (generators.h): a run's own, or the process-wide one, where each call
// completes under a lock before the next begins (a deviate's uniforms are
// always consecutive draws).

#include <cstdint>

#include "arrays.h"

namespace vemra {

// Seeds the stream (0 is taken as 1): 8 warm-up steps, then 32 steps fill the
// shuffle table; no normal deviate stays cached, so the seed fixes the whole
// stream. Tests may reseed.
void seedrandom(std::int32_t seed);
// Puts the stream at its start position: seeded with 1, no normal deviate
// cached, 100 draws discarded. The process-wide state is made there before its
// first use, and the main window returns to it when it starts, so every run
// repeats the same stream.
void startrandom();
// Uniform in (0, 0.99999999].
double randomuniform();
// n consecutive draws of randomuniform into u[1..n], taken as one stretch so
// that no other thread's draw falls between them (u must hold n + 1 elements).
void randomuniforms(std::int32_t n, TarrayD& u);

// The stream's position: the generator, its shuffle table and the cached
// normal deviate. A block-parallel loop draws its block ahead; when a
// replicate ends the run early, going back to the position before the block
// and drawing only what the sequential loop would have drawn leaves the
// stream where that loop leaves it.
struct Trandomposition {
  std::int64_t current = 0;
  std::int64_t previous = 0;
  std::int64_t table[32] = {};
  std::int32_t gaussflag = 0;
  double gaussvalue = 0.0;
  bool operator==(const Trandomposition&) const = default;
};
Trandomposition randomposition();
void setrandomposition(const Trandomposition& position);

// Sets the cached-normal flag; 0 makes the next randomnormal compute a fresh pair.
void resetgauss(std::int32_t flag);

// Standard normal deviate by the polar method (Marsaglia): each pair of
// accepted uniforms gives two deviates; the second is cached for the next call.
double randomnormal();
// n consecutive deviates of randomnormal into out[0..n-1], as one stretch.
void randomnormals(std::int64_t n, double* out);
// Gamma deviate of integer order a and scale 1: 0 for a < 1; -ln of a product
// of a uniforms for a <= 5; rejection from a Cauchy-shaped envelope for a >= 6
// (Numerical Recipes, gamdev).
double randomgamma(std::int32_t a);
// Binomial deviate in 0..n for n trials with success probability p: inverse
// transform for n*min(p, 1-p) <= 30, otherwise the BTPE algorithm (Kachitvichyanukul
// and Schmeiser 1988); reflected as n - deviate for p > 0.5.
std::int64_t randombinomial(std::int64_t n, double p);

}  // namespace vemra
