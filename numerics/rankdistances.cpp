/*
 * Flattens the lower triangle into one vector, sorts it together with each entry's place in the
 * walk, and sends the mean ranks back by those places.
 */
#include "rankdistances.h"

#include "sorting.h"

namespace vemra {

void rankdistances(TarrayDD& d, std::int32_t n) {
  const std::int64_t m = (static_cast<std::int64_t>(n) * n - n) / 2;
  TarrayD values(m + 1);
  TarrayI positions(m + 1);
  std::int64_t p = 0;
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      values[++p] = d[i][j];
      positions[p] = static_cast<std::int32_t>(p);
    }
  const auto m32 = static_cast<std::int32_t>(m);
  heapsort2(m32, values, positions);
  double tiesum = 0.0;
  rankidenticalties(m32, values, tiesum);
  TarrayD ranks(m + 1);
  // Undoes the sort: entries 5, 2, 9 give positions 2, 1, 3, and ranks becomes 2, 1, 3.
  for (std::int64_t q = 1; q <= m; ++q) ranks[positions[q]] = values[q];
  p = 0;
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) d[i][j] = ranks[++p];
}

}  // namespace vemra
