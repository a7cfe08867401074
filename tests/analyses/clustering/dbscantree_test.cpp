#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <analyses/clustering/dbscantree.h>
#include <numerics/random.h>

#include "clusterfixture.h"

namespace vemra {
namespace {

// Rows of random data; cell(i, j) draws one value.
TarrayDD randomrows(std::int32_t m, std::int32_t n, const std::function<double()>& cell) {
  seedrandom(7);
  TarrayDD x(m + 1, n + 1);
  for (std::int32_t i = 1; i <= m; ++i)
    for (std::int32_t j = 1; j <= n; ++j) x[i][j] = cell();
  return x;
}

std::vector<std::int32_t> sortedwithin(const Tdbscandistances& d, std::int32_t p, double eps) {
  std::vector<std::int32_t> found;
  d.within(p, eps, found);
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<double> kdistancevector(const Tdbscandistances& d, std::int32_t minpts) {
  const TarrayD k = kdistances(d, minpts);
  return std::vector<double>(k.begin() + 1, k.end());
}

struct Ttreecase {
  const char* name;
  TarrayDD data;
  std::vector<double> eps;
};

// A tenth-grid value from offset on, or half the time the value a unit in
// its last place higher: equal to it within rounding (0.3 beside 0.1 + 0.2).
double bumpedtenth(double offset) {
  const double v = offset + std::floor(10 * randomuniform()) / 10;
  return randomuniform() < 0.5 ? std::nextafter(v, HUGE_VAL) : v;
}

// The kd-tree gives what the Euclidean matrix gives, to the last digit: the
// largest distance, every row's neighbours, the labels and the k-distances,
// also where distances tie with epsilon exactly (whole-number grids, where
// sqrt(2) and 2 are distances), on repeated rows and rows equal within
// rounding (at distance 0, also far from the origin), where k-distances pass
// 2147483647, and in units where the squares of the differences underflow
// or overflow.
TEST(Dbscantree, SearchesTheDistancesOfTheMatrix) {
  const Ttreecase cases[] = {
      {"grid of 20 x 20 with repeats", randomrows(400, 2, [] { return std::floor(20 * randomuniform()); }),
       {0, 1, std::sqrt(2.0), 2, 3.5, 10}},
      {"five columns", randomrows(300, 5, [] { return 10 * randomuniform(); }), {2, 4, 6}},
      {"one column of eighths", randomrows(200, 1, [] { return std::floor(64 * randomuniform()) / 8; }),
       {0.125, 0.5}},
      {"far apart", randomrows(60, 3, [] { return 1e10 * randomuniform(); }), {3e9}},
      {"near 1E-298", randomrows(60, 3, [] { return 1e-298 * randomuniform(); }), {3e-299}},
      {"near 1E140", randomrows(60, 3, [] { return 1e140 * randomuniform(); }), {3e139}},
      {"tenths within rounding", randomrows(300, 2, [] { return bumpedtenth(1); }), {0, 0.1, 0.3}},
      {"tenths within rounding far out", randomrows(300, 2, [] { return bumpedtenth(1000); }), {0, 0.1, 0.3}},
      {"two rows", test::mat1(2, 2, {0, 0, 3, 4}), {4.9, 5}},
      {"one row", test::mat1(1, 2, {1, 1}), {0}},
  };
  for (const Ttreecase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto m = static_cast<std::int32_t>(c.data.length() - 1), n = static_cast<std::int32_t>(c.data.cols() - 1);
    const Tdbscanmatrix matrix(test::euclideanmatrix(c.data), m);
    const Tdbscantree tree(c.data, m, n);
    EXPECT_EQ(tree.maxdist(), matrix.maxdist());
    for (double eps : c.eps) {
      for (std::int32_t p = 1; p <= m; ++p) ASSERT_EQ(sortedwithin(tree, p, eps), sortedwithin(matrix, p, eps)) << p;
      for (std::int32_t minpts : {2, 3, 4, 8}) {
        const Tdbscanresult a = dbscan(tree, eps, minpts), b = dbscan(matrix, eps, minpts);
        EXPECT_EQ(std::vector<int>(a.labels.begin(), a.labels.end()), std::vector<int>(b.labels.begin(), b.labels.end()));
        EXPECT_EQ(a.noise, b.noise);
      }
    }
    for (std::int32_t minpts : {1, 2, 3, 4, 8, m + 2}) EXPECT_EQ(kdistancevector(tree, minpts), kdistancevector(matrix, minpts));
  }
}

}  // namespace
}  // namespace vemra
