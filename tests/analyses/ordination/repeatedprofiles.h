#pragma once
// A table of twenty rows of three profiles by turns, in halves and quarters
// times a factor (1.4, which no binary fraction holds, makes it a table of
// decimals): two axes of inertia, the others of none.

#include <vector>

namespace vemra::test {

inline std::vector<std::vector<double>> repeatedprofiles(double factor) {
  const double profiles[3][4] = {{1.5, 2.25, 4, 3.5}, {2.5, 1.75, 5, 2}, {3, 3.25, 4.5, 1.25}};
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 20; ++r) {
    rows.emplace_back();
    for (const double v : profiles[r % 3]) rows.back().push_back(v * factor);
  }
  return rows;
}

}  // namespace vemra::test
