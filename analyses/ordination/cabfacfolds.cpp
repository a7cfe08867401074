/*
 * Shuffles the sample numbers by exchanges from the end and cuts the positions into folds of
 * nearly equal size.
 */
#include "cabfacfolds.h"

#include <utility>

#include "numerics/random.h"

namespace vemra {

TarrayI cabfacorder(std::int32_t M) {
  TarrayI order(M + 1);
  for (std::int32_t p = 1; p <= M; ++p) order[p] = p;
  for (std::int32_t p = M; p >= 3; --p) {
    const auto i = static_cast<std::int32_t>(randomuniform() * p) + 1;
    std::swap(order[i], order[p]);
  }
  return order;
}

TarrayI cabfacbounds(std::int32_t M, std::int32_t G) {
  TarrayI bound(G + 2);
  const double step = static_cast<double>(M) / G;
  // M = 23 and G = 5 give bounds 1, 5, 10, 14, 19, 24.
  for (std::int32_t g = 1; g <= G; ++g) bound[g] = static_cast<std::int32_t>((g - 1) * step + 1);
  bound[G + 1] = M + 1;
  return bound;
}

}  // namespace vemra
