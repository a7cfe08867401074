/*
 * Groups ascending values into states, comparing each with the first value of the current state,
 * so that a slow drift cannot chain into one state.
 */
#include "roundingstates.h"

#include <algorithm>

#include <numerics/roundingzero.h>

namespace vemra {

std::vector<double> roundingstates(const TarrayD& sorted, std::int32_t n) {
  std::vector<double> states;
  for (std::int32_t i = 1; i <= n; ++i)
    if (states.empty() || !rangewithinrounding(states.back(), sorted[i])) states.push_back(sorted[i]);
  return states;
}

std::int32_t roundingstate(const std::vector<double>& states, double value) {
  const auto after = std::upper_bound(states.begin(), states.end(), value);
  // Clamped to 0 for a value below the first state.
  return static_cast<std::int32_t>(std::max<std::ptrdiff_t>(after - states.begin() - 1, 0));
}

}  // namespace vemra
