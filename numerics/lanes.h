#pragma once
// Four doubles worked side by side, held as two SSE2 pairs so that they stay
// in registers on any x86-64. Every operation is element-wise and rounds as
// the scalar operation does, so four independent sums kept in one Tlanes4
// equal the four scalar sums bit for bit while running in parallel.

#include <cstring>

namespace vemra {

struct Tlanes4 {
  using Tpair = double __attribute__((vector_size(16)));
  Tpair lo{}, hi{};

  static Tlanes4 all(double v) { return {Tpair{v, v}, Tpair{v, v}}; }
  static Tlanes4 load(const double* p) {
    Tlanes4 r;
    std::memcpy(&r.lo, p, sizeof r.lo);
    std::memcpy(&r.hi, p + 2, sizeof r.hi);
    return r;
  }
  void store(double* p) const {
    std::memcpy(p, &lo, sizeof lo);
    std::memcpy(p + 2, &hi, sizeof hi);
  }
  double operator[](int k) const { return k < 2 ? lo[k] : hi[k - 2]; }

  friend Tlanes4 operator+(Tlanes4 a, Tlanes4 b) { return {a.lo + b.lo, a.hi + b.hi}; }
  friend Tlanes4 operator-(Tlanes4 a, Tlanes4 b) { return {a.lo - b.lo, a.hi - b.hi}; }
  friend Tlanes4 operator*(Tlanes4 a, Tlanes4 b) { return {a.lo * b.lo, a.hi * b.hi}; }
  friend Tlanes4 operator/(Tlanes4 a, Tlanes4 b) { return {a.lo / b.lo, a.hi / b.hi}; }
  Tlanes4& operator+=(Tlanes4 b) { return *this = *this + b; }

  // a <= b ? yes : no, lane by lane.
  friend Tlanes4 ifatmost(Tlanes4 a, Tlanes4 b, Tlanes4 yes, Tlanes4 no) {
    return {a.lo <= b.lo ? yes.lo : no.lo, a.hi <= b.hi ? yes.hi : no.hi};
  }
  friend Tlanes4 abs(Tlanes4 a) {
    using Tbits = long long __attribute__((vector_size(16)));
    const Tbits magnitude = {0x7fffffffffffffffLL, 0x7fffffffffffffffLL};
    return {Tpair(Tbits(a.lo) & magnitude), Tpair(Tbits(a.hi) & magnitude)};
  }
};

}  // namespace vemra
