#pragma once
// Matrices for the tests of the dialogs' computations: rows of numbers in,
// rows of numbers out, both used from index 1.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include <numerics/arrays.h>

namespace vemra::test {

inline TarrayDD matrix(std::initializer_list<std::vector<double>> rows) {
  const auto cols = static_cast<std::ptrdiff_t>(rows.begin()->size());
  TarrayDD m(static_cast<std::ptrdiff_t>(rows.size()) + 1, cols + 1);
  std::ptrdiff_t i = 1;
  for (const std::vector<double>& row : rows) {
    for (std::ptrdiff_t j = 1; j <= cols; ++j) m[i][j] = row[static_cast<std::size_t>(j - 1)];
    ++i;
  }
  return m;
}

// Row i of m from column first on against the expected values, each to a
// relative tolerance (absolute near 0).
inline void expectrow(const TarrayDD& m, std::ptrdiff_t i, const std::vector<double>& expected,
                      std::ptrdiff_t first = 1, double tolerance = 1e-12) {
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const double e = expected[k];
    EXPECT_NEAR(m[i][first + static_cast<std::ptrdiff_t>(k)], e, tolerance * std::max(1.0, std::fabs(e)))
        << "row " << i << " column " << first + static_cast<std::ptrdiff_t>(k);
  }
}

}  // namespace vemra::test
