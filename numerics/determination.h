#pragma once
// The coefficient of determination of a fit, R^2 = 1 - SSres / SStot.

#include <cstdint>
#include <limits>

#include "arrays.h"
#include "descriptive.h"
#include "roundingzero.h"

namespace vemra {

// R^2 of a fit to the values y[1..n], with residual sum of squares ssres and
// total sum of squares sstot about their mean (or the fitted offset); not a
// number when y has no spread, its values equal within rounding
// (equalwithinrounding): nothing is then explained, and 1 - SSres / 0 would
// read NAN or -INF. A y with a spread of its own keeps its R^2 however
// large its offset. An R^2 within rounding of 0 is 0: a fit that explains
// nothing leaves SSres equal to SStot but for rounding (-2.2E-16).
inline double determination(double ssres, double sstot, const TarrayD& y, std::int32_t n) {
  if (equalwithinrounding(y, n)) return std::numeric_limits<double>::quiet_NaN();
  return withoutresidue(1.0 - ssres / sstot, 1.0);
}

}  // namespace vemra
