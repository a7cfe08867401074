/*
 * Runs logvalues and threepointaverage, which change a one-based array in place, on small series
 * and compares the results element by element.
 */
#include <gtest/gtest.h>

#include <vector>

#include <plots/seriesvalues.h>

#include "plottesting.h"

namespace vemra {
namespace {

using test::M;

// Values go to 1..n, so the array is one longer than the list; elementsof skips element 0 again.
TarrayD vectorof(const std::vector<double>& values) {
  TarrayD v(static_cast<std::ptrdiff_t>(values.size()) + 1);
  for (std::size_t i = 0; i < values.size(); ++i) v[static_cast<std::ptrdiff_t>(i) + 1] = values[i];
  return v;
}

std::vector<double> elementsof(const TarrayD& v) { return std::vector<double>(v.begin() + 1, v.end()); }

TEST(SeriesValues, LogYAndThreePointAverage) {
  struct Tcase {
    const char* what;
    std::vector<double> values;
    bool log, average;
    std::vector<double> expected;
  };
  // An end stands in for its absent neighbour: (3 + 3 + 6) / 3 = 4. Beside M, 9 gives (9 + 9 + 12)
  // / 3 = 10.
  const Tcase cases[] = {
      {"average", {3, 6, 9}, false, true, {4, 6, 8}},
      {"ends count twice", {1, 4}, false, true, {2, 3}},
      {"one value", {5}, false, true, {5}},
      {"missing neighbours count as the value", {3, M, 9, 12}, false, true, {3, M, 10, 11}},
      {"log", {100, 0, -5, M, 0.001}, true, false, {2, 0, 0, M, -3}},
      {"log then average", {10, 1000, 100000}, true, true, {5.0 / 3, 3, 13.0 / 3}},
  };
  for (const Tcase& c : cases) {
    TarrayD v = vectorof(c.values);
    // Log goes first: 10, 1000 start with (1 + 1 + 3) / 3, not the log of 340.
    if (c.log) logvalues(v);
    if (c.average) threepointaverage(v);
    const std::vector<double> got = elementsof(v);
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.expected[i]) << c.what << " " << i;
  }
}

}  // namespace
}  // namespace vemra
