#pragma once
// A series written out in a test as a vector used from index 1.

#include <initializer_list>

#include <numerics/arrays.h>

namespace vemra::test {

inline TarrayD seriesarray(std::initializer_list<double> values) {
  TarrayD v(static_cast<std::ptrdiff_t>(values.size()) + 1);
  std::ptrdiff_t i = 1;
  for (double x : values) v[i++] = x;
  return v;
}

}  // namespace vemra::test
