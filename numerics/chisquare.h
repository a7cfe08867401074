#pragma once
// Terms of Pearson's chi-square statistic of a contingency table.

#include <algorithm>
#include <cmath>

namespace vemra {

// One cell's term with Yates's continuity correction:
// max(0, |observed - expected| - 0.5)^2 / (expected + 1e-10). The correction
// stops at zero, as R's chisq.test has it: a cell within half a count of its
// expectation adds nothing, rather than more the closer it lies.
inline double yatesterm(double observed, double expected) {
  const double d = std::max(0.0, std::fabs(observed - expected) - 0.5);
  return d * d / (expected + 1e-10);
}

}  // namespace vemra
