/*
 * Extends an observed range x1 to x2 by confidence bounds at 80, 95 and 99 %. strausssadler scales
 * the whole range by factors depending on H; solow scales a gap at each end and leaves total
 * unset.
 */
#include "rangeconf.h"

#include <cmath>

#include <numerics/rootbisect.h>

namespace vemra {

namespace {

constexpr double rangeconflevels[3] = {0.8, 0.95, 0.99};
// The brackets of the total-range root at 80, 95 and 99 %.
constexpr double rangerootends[3] = {7, 29, 150};
// (1 - alpha) / alpha for alpha = 0.2, 0.05, 0.01.
constexpr double solowfactors[3] = {4, 19, 99};

}  // namespace

double rangefx(double r, double H, double C) {
  return 1 - 2 * std::pow(1 + r, -(H - 1)) + std::pow(1 + 2 * r, -(H - 1)) - C;
}

double rangertbis(double lo, double hi, double H, double C) {
  return rtbisect([H, C](double r) { return rangefx(r, H, C); }, lo, hi, 5e-5);
}

// Solves 1 - (1 + a)^-(H - 1) = C for a; H = 3 and C = 0.99 give 10 - 1 = 9. H must exceed 1.
double strausssadlerfactor(double H, double C) {
  const double tail = 1 - C;
  return std::pow(tail, -1 / (H - 1)) - 1;
}

Trangeconfidence strausssadler(std::int32_t H, double x1, double x2) {
  const double R = x2 - x1;
  Trangeconfidence c;
  for (int k = 0; k < 3; ++k) {
    const double a = strausssadlerfactor(H, rangeconflevels[k]);
    // rangefx is -C at 0 and, for H = 2, still 0.017 at 7, so the first bracket holds its root.
    const double r = rangertbis(0, rangerootends[k], H, rangeconflevels[k]);
    c.oldest.lo[k] = x1 - a * R;
    c.oldest.hi[k] = x1;
    c.youngest.lo[k] = x2;
    c.youngest.hi[k] = x2 + a * R;
    c.total.lo[k] = x1 - r * R;
    c.total.hi[k] = x2 + r * R;
  }
  return c;
}

Trangeconfidence solow(double x1, double x2, double xm, double xn) {
  Trangeconfidence c;
  for (int k = 0; k < 3; ++k) {
    c.oldest.lo[k] = x1 + (x1 - x2) * solowfactors[k];
    c.oldest.hi[k] = x1;
    c.youngest.lo[k] = xn;
    c.youngest.hi[k] = xn + (xn - xm) * solowfactors[k];
  }
  return c;
}

}  // namespace vemra
