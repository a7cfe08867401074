#pragma once
// Angles brought into one turn by repeated subtraction or addition of the
// turn, as the circular windows describe it, for every value a sheet may
// hold: an angle of many turns (1E140 degrees) would keep such a loop going
// for ever, since subtracting 360 no longer changes it.
//
// Up to a few dozen turns the loop itself runs, so ordinary angles give the
// same bits as the loop always gave; beyond, the exact remainder std::fmod
// stands in for it. For a whole-number turn (360, 180) every subtraction of
// the loop is exact, so the two agree to the last bit anyway.

#include <cmath>

namespace vemra {

inline constexpr double angleloopturns = 64;

// v brought into [0, turn] as "while (v > turn) v -= turn; while (v < 0)
// v += turn;" would: a value of exactly one turn stays.
inline double intoturn(double v, double turn) {
  if (std::fabs(v) < angleloopturns * turn) {
    while (v > turn) v -= turn;
    while (v < 0) v += turn;
    return v;
  }
  const double r = std::fmod(v, turn);  // exact, with the sign of v
  if (v > 0) return r == 0 ? turn : r;
  return r < 0 ? r + turn : 0.0;
}

// x brought below one turn as "while (x >= turn) x -= turn;" would; a value
// below 0 is left as it is.
inline double belowturn(double x, double turn) {
  if (x < angleloopturns * turn) {
    while (x >= turn) x -= turn;
    return x;
  }
  return std::fmod(x, turn);
}

}  // namespace vemra
