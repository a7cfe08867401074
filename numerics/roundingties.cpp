#include "roundingties.h"

#include "roundingzero.h"

namespace vemra {

void joinroundingties(TarrayD& x, std::int32_t n) {
  std::int32_t first = 1;
  for (std::int32_t i = 2; i <= n; ++i) {
    if (rangewithinrounding(x[first], x[i]))
      x[i] = x[first];
    else
      first = i;
  }
}

}  // namespace vemra
