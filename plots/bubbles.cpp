/*
 * Turns a size setting into a scale factor and a set of values into a drawing order.
 */
#include "bubbles.h"

#include <cmath>

#include <numerics/sorting.h>

namespace vemra {

double bubblefactor(double size) { return std::pow(10.0, (size - 50.0) / 25.0); }

TarrayI bubbleorder(const TarrayD& v, std::int32_t n) {
  TarrayD keys;
  keys.setlength(n + 1);
  TarrayI rows;
  rows.setlength(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    keys[i] = -v[i];
    rows[i] = i;
  }
  // With no rows the result holds just the unused slot 0.
  if (n >= 1) heapsort2(n, keys, rows);
  return rows;
}

}  // namespace vemra
