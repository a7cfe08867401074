#pragma once
// The coefficient of determination of a fit, R^2 = 1 - SSres / SStot.

#include <cmath>
#include <limits>

#include "roundingzero.h"

namespace vemra {

// R^2 of a fit to values y whose total sum of squares about their mean (or
// the fitted offset) is sstot and whose plain sum of squares is sumsquares;
// not a number when y is constant, sstot being zero within rounding of
// sumsquares: nothing is then explained, and 1 - SSres / 0 would read NAN or
// -INF.
inline double determination(double ssres, double sstot, double sumsquares) {
  if (zerowithinrounding(sstot, sumsquares)) return std::numeric_limits<double>::quiet_NaN();
  return 1.0 - ssres / sstot;
}

}  // namespace vemra
