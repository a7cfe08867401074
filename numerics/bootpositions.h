#pragma once
// Where the 95 % limits of a bootstrap sit among its sorted replicates: the
// order statistics at trunc(0.025 (B + 1)) and trunc(0.975 (B + 1)) of the B
// replicates (Davison and Hinkley 1997, Bootstrap Methods and their
// Application, section 5.2), so 1999 replicates give the 50th and the 1950th.
// Below 39 replicates there is no 2.5 % order statistic (lower = 0).

#include <cstdint>

#include "truncate.h"

namespace vemra {

struct Tbootpositions {
  std::int64_t lower = 0, upper = 0;
  bool exist() const { return lower >= 1; }
};

inline Tbootpositions bootpositions(std::int64_t replicates) {
  const double b1 = static_cast<double>(replicates) + 1.0;
  return {truncate(0.025 * b1), truncate(0.975 * b1)};
}

}  // namespace vemra
