#pragma once
// One-based arrays from literal values for the curve-fit tests.

#include <initializer_list>

#include <numerics/arrays.h>

namespace vemra::test {

inline TarrayD onebased(std::initializer_list<double> v) {
  TarrayD a(static_cast<std::int32_t>(v.size()) + 1);
  std::int32_t i = 1;
  for (double d : v) a[i++] = d;
  return a;
}

}  // namespace vemra::test
