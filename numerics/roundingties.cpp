#include "roundingties.h"

#include "roundingzero.h"
#include "sorting.h"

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

void joinroundingtiesinplace(TarrayD& x, std::int32_t n) {
  TarrayD sorted(n + 1);
  TarrayI place(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    sorted[i] = x[i];
    place[i] = i;
  }
  heapsort2(n, sorted, place);
  joinroundingties(sorted, n);
  for (std::int32_t k = 1; k <= n; ++k) x[place[k]] = sorted[k];
}

}  // namespace vemra
