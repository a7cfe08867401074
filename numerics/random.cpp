#include "random.h"

#include "randomstate.h"

namespace vemra {

namespace {
// Schrage's step: s * 16807 mod 2147483647 without overflow in 32 bits.
std::int64_t schragestep(std::int64_t s) {
  std::int32_t v = static_cast<std::int32_t>(s);
  v = 16807 * (v % 127773) - 2836 * (v / 127773);
  if (v < 0) v += 2147483647;
  return v;
}

void seedposition(Trandomposition& st, std::int32_t seed) {
  std::int64_t s = seed == 0 ? 1 : seed;
  for (int i = 0; i < 8; ++i) s = schragestep(s);
  for (int j = 31; j >= 0; --j) {
    s = schragestep(s);
    st.table[j] = s;
  }
  st.current = s;
  st.previous = s;
}

void startposition(Trandomstate& st) {
  seedposition(st, 1);
  st.gaussflag = 0;
  for (int i = 0; i < 100; ++i) randomuniformlocked(st);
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

void seedrandom(std::int32_t seed) {
  Trandomstate& st = randomstate();
  QMutexLocker<QRecursiveMutex> lock(&st.mutex);
  seedposition(st, seed);
}

void startrandom() {
  Trandomstate& st = randomstate();
  QMutexLocker<QRecursiveMutex> lock(&st.mutex);
  startposition(st);
}

double randomuniformlocked(Trandomstate& st) {
  st.current = schragestep(st.current);
  int j = static_cast<int>(st.previous / 67108864);
  st.previous = st.table[j];
  st.table[j] = st.current;
  double x = static_cast<double>(st.previous) / 2147483647.0;
  return x > 0.99999999 ? 0.99999999 : x;
}

double randomuniform() {
  Trandomstate& st = randomstate();
  QMutexLocker<QRecursiveMutex> lock(&st.mutex);
  return randomuniformlocked(st);
}

void randomuniforms(std::int32_t n, TarrayD& u) {
  Trandomstate& st = randomstate();
  QMutexLocker<QRecursiveMutex> lock(&st.mutex);
  for (std::int32_t i = 1; i <= n; ++i) u[i] = randomuniformlocked(st);
}

Trandomposition randomposition() {
  Trandomstate& st = randomstate();
  QMutexLocker<QRecursiveMutex> lock(&st.mutex);
  return st;
}

void setrandomposition(const Trandomposition& position) {
  Trandomstate& st = randomstate();
  QMutexLocker<QRecursiveMutex> lock(&st.mutex);
  static_cast<Trandomposition&>(st) = position;
}

void resetgauss(std::int32_t flag) {
  Trandomstate& st = randomstate();
  QMutexLocker<QRecursiveMutex> lock(&st.mutex);
  st.gaussflag = flag;
}

}  // namespace vemra
