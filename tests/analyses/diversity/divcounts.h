#pragma once
// A sample of counts as the index routines take it: the values at 1..n.

#include <vector>

#include "numerics/arrays.h"

namespace vemra::test {

inline TarrayD divcounts(const std::vector<double>& c) {
  TarrayD v;
  v.setlength(static_cast<std::ptrdiff_t>(c.size()) + 1);
  for (std::size_t i = 0; i < c.size(); ++i) v[static_cast<std::ptrdiff_t>(i) + 1] = c[i];
  return v;
}

}  // namespace vemra::test
