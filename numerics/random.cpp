/*
 * Draws uniform deviates from a shuffled congruential generator and seeds, saves and restores its
 * position. The public routines reach that position through a Tseededstream, which picks the
 * thread's installed state or the process-wide one and keeps any lock until it is destroyed.
 */
#include "random.h"

#include "randomstate.h"

namespace vemra {

namespace {
// Schrage's step: s * 16807 mod 2147483647 without overflow in 32 bits.
std::int64_t schragestep(std::int64_t s) {
  std::int32_t v = static_cast<std::int32_t>(s);
  // For s = 127773 the remainder is 0 and the quotient 1, so v is -2836; adding the modulus gives
  // 2147480811, which is 16807 * 127773.
  v = 16807 * (v % 127773) - 2836 * (v / 127773);
  if (v < 0) v += 2147483647;
  return v;
}

void seedposition(Trandomposition& st, std::int32_t seed) {
  // A state of 0 would stay 0 at every step.
  std::int64_t s = seed == 0 ? 1 : seed;
  for (int i = 0; i < 8; ++i) s = schragestep(s);
  for (int j = 31; j >= 0; --j) {
    s = schragestep(s);
    st.table[j] = s;
  }
  st.current = s;
  st.previous = s;
  st.gaussflag = 0;
  st.gaussvalue = 0.0;
}

void startposition(Trandomposition& st) {
  seedposition(st, 1);
  for (int i = 0; i < 100; ++i) randomuniformfrom(st);
}
}  // namespace

Trandomstate::Trandomstate() { startposition(*this); }

// Made on first use, which comes before any draw, so there is no unseeded
// state whatever calls first (and no dependence on the order in which the
// program's static objects are made).
Trandomstate& randomstate() {
  static Trandomstate state;
  return state;
}

Tseededstream::Tseededstream() {
  const Tgeneratorslot slot = installedgenerators;
  if (!slot.state) {
    Trandomstate& st = randomstate();
    position_ = &st;
    // The mutex is recursive, so a thread already holding the stream can open another accessor
    // without blocking itself.
    hold_ = std::unique_lock(st.mutex);
    return;
  }
  position_ = &slot.state->seeded;
  if (slot.lock) hold_ = std::unique_lock(*slot.lock);
}

void seedrandom(std::int32_t seed) {
  Tseededstream stream;
  seedposition(stream.position(), seed);
}

void startrandom() {
  Tseededstream stream;
  startposition(stream.position());
}

double randomuniformfrom(Trandomposition& st) {
  st.current = schragestep(st.current);
  // The previous output, not the new state, picks the slot: dividing by 2^26 maps values below
  // 2^31 to 0..31, for example 2147483646 to 31. The slot's value is then returned and the new
  // state takes its place.
  int j = static_cast<int>(st.previous / 67108864);
  st.previous = st.table[j];
  st.table[j] = st.current;
  double x = static_cast<double>(st.previous) / 2147483647.0;
  return x > 0.99999999 ? 0.99999999 : x;
}

double randomuniform() {
  Tseededstream stream;
  return randomuniformfrom(stream.position());
}

void randomuniforms(std::int32_t n, TarrayD& u) {
  Tseededstream stream;
  Trandomposition& st = stream.position();
  for (std::int32_t i = 1; i <= n; ++i) u[i] = randomuniformfrom(st);
}

Trandomposition randomposition() {
  Tseededstream stream;
  return stream.position();
}

void setrandomposition(const Trandomposition& position) {
  Tseededstream stream;
  stream.position() = position;
}

void resetgauss(std::int32_t flag) {
  Tseededstream stream;
  stream.position().gaussflag = flag;
}

}  // namespace vemra
