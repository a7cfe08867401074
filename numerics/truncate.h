#pragma once
// Truncation toward zero of a computed number into an integer, checked: a
// number that is not finite or lies outside the 64-bit range has no integer
// part to take, and is reported as a failure rather than turned into garbage.

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace vemra {

// The integer part of x (toward zero); throws std::domain_error when x is NaN,
// infinite or beyond the range of a 64-bit integer.
inline std::int64_t truncate(double x) {
  const double t = std::trunc(x);
  if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0))
    throw std::domain_error("Truncation of a number that is not finite or too large");
  return static_cast<std::int64_t>(t);
}

}  // namespace vemra
