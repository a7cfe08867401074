#pragma once
// The community data of the benchmarks that build distance or similarity
// matrices, drawn from the program's generator seeded with 1.

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/random.h>

namespace vemra::bench {

// Abundances (0 with probability `zeros`, else uniform in (0, 10)), or
// presences when presence is true.
inline TarrayDD communitymatrix(std::int32_t m, std::int32_t n, double zeros, bool presence) {
  seedrandom(1);
  TarrayDD a(m + 1, n + 1);
  for (std::int32_t i = 1; i <= m; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const bool absent = randomuniform() < zeros;
      a[i][j] = absent ? 0.0 : presence ? 1.0 : 10.0 * randomuniform();
    }
  return a;
}

}  // namespace vemra::bench
