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
// The result texts are the window's, in result markup with numbers through
// myfloat (5, 2).

#include <QString>

#include <cstdint>

namespace vemra {

// The total-range equation 1 - 2 (1 + r)^-(H-1) + (1 + 2 r)^-(H-1) - C.
double rangefx(double r, double H, double C);
// The root of rangefx in [lo, hi] by bisection to 5e-5 (at most 100
// halvings); 0 when the root is not bracketed.
double rangertbis(double lo, double hi, double H, double C);
// a(C) = (1 - C)^(-1 / (H - 1)) - 1.
double strausssadlerfactor(double H, double C);

// The Strauss-Sadler text for H horizons between the oldest datum x1 and
// the youngest x2.
QString strausssadlertext(std::int32_t H, double x1, double x2);
// The Solow text for the oldest x1, second oldest x2, second youngest xm and
// youngest xn.
QString solowtext(double x1, double x2, double xm, double xn);

}  // namespace vemra
