#pragma once
// Truncation of a real toward zero, checked: a NaN, an infinity or a value
// beyond the 64-bit range is a programming fault and stops the program with a
// message instead of giving an arbitrary integer.

#include <QtGlobal>

#include <cmath>
#include <cstdint>

namespace vemra {

inline std::int64_t trunctozero(double x) {
  if (!(std::fabs(x) < 9.2e18)) qFatal("trunctozero: cannot truncate %g", x);
  return static_cast<std::int64_t>(x);
}

}  // namespace vemra
