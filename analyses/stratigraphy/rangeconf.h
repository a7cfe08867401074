#pragma once
// Confidence intervals on the ends of an observed stratigraphic range,
// levels growing upwards (the oldest datum is the smallest value):
// - Strauss and Sadler (1989, Mathematical Geology 21:411-427): from the
//   number of fossiliferous horizons H and the observed range R, assuming
//   horizons spread at random, each end extends by a(C) R with
//   a(C) = (1 - C)^(-1 / (H - 1)) - 1, and the whole range by r(C) R, the
//   root of rangefx;
// - Solow: each end extends by the gap between it and the next datum times
//   (1 - alpha) / alpha.

#include <cstdint>

namespace vemra {

// The total-range equation 1 - 2 (1 + r)^-(H-1) + (1 + 2 r)^-(H-1) - C.
double rangefx(double r, double H, double C);
// The root of rangefx in [lo, hi] by bisection to 5e-5 (at most 100
// halvings); 0 when the root is not bracketed.
double rangertbis(double lo, double hi, double H, double C);
// a(C) = (1 - C)^(-1 / (H - 1)) - 1.
double strausssadlerfactor(double H, double C);

// The limits (lo[k], hi[k]) at 80, 95 and 99 % confidence (k = 0, 1, 2).
struct Trangeintervals {
  double lo[3] = {}, hi[3] = {};
};

// The intervals on the oldest and youngest occurrence and, by Strauss and
// Sadler, on the total range (Solow gives none).
struct Trangeconfidence {
  Trangeintervals oldest, youngest, total;
};

// Strauss-Sadler for H horizons between the oldest datum x1 and the youngest
// x2.
Trangeconfidence strausssadler(std::int32_t H, double x1, double x2);
// Solow for the oldest x1, second oldest x2, second youngest xm and youngest
// xn.
Trangeconfidence solow(double x1, double x2, double xm, double xn);

}  // namespace vemra
