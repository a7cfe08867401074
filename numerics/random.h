#pragma once
// The program's seeded uniform generator: the minimal-standard multiplicative
// congruential generator (multiplier 16807, modulus 2^31 - 1, Schrage's
// factorisation) with a 32-slot shuffle table (Bays-Durham), results capped at
// 0.99999999. One process-wide state; each call completes under a lock before
// the next begins, so background tasks may draw too.

#include <cstdint>

namespace vemra {

void seedrandom(std::int32_t seed);
double randomuniform();
void resetgauss(std::int32_t flag);

}  // namespace vemra
