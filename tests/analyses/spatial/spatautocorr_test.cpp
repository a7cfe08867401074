#include <gtest/gtest.h>

#include <analyses/spatial/spatautocorr.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vemra {
namespace {

TarrayD autocorrcolumn(const std::vector<double>& values) {
  TarrayD c;
  c.setlength(std::ptrdiff_t(values.size()) + 1);
  for (std::size_t i = 0; i < values.size(); ++i) c[std::ptrdiff_t(i) + 1] = values[i];
  return c;
}

const std::vector<double> tenx = {0, 60, 10, 13, 40, 22, 35, 50, 8, missingvalue, 30, 45, 20};
const std::vector<double> teny = {0, 80, 5, 9, 30, 40, 12, 55, 33, 1, 60, 10, 22};
const std::vector<double> tenz = {3.1, 7.2, 2.5, 2.9, 5.5, 4.1, 3.3, 6.8, 2.2, 9, 5.9, 4.4, 3.0};

// Points have several partners in most classes (S2 = 368 against 8l = 112 in
// class 3). Reference: numpy, with W the class's binary weight matrix,
// I = n/S0 z'Wz / z'z and Cliff and Ord's randomisation variance
// (as spdep's moran.test) from S0 = W.sum(), S1 = ((W + W.T)^2).sum() / 2,
// S2 = ((W.sum(0) + W.sum(1))^2).sum(), K = n sum z^4 / (sum z^2)^2:
// V = (n((n^2 - 3n + 3)S1 - nS2 + 3S0^2) - K((n^2 - n)S1 - 2nS2 + 6S0^2))
//     / ((n - 1)(n - 2)(n - 3)S0^2) - 1/(n - 1)^2,
// critical value min(1, 1.6452 sqrt V - a/(n - 1)).
TEST(Tspatautocorr, CorrelogramOfTenClasses) {
  // maxx = 100 from (0, 0) and (60, 80); a row with a missing value is skipped.
  const Tspatautocorrdata d = spatautocorrdata(autocorrcolumn(tenx), autocorrcolumn(teny), autocorrcolumn(tenz));
  ASSERT_EQ(d.n, 12);
  EXPECT_EQ(d.maxx, 100);
  struct Tclass {
    double l, mean, I, crit;
  };
  const Tclass expected[] = {
      {0, 0, 0, 0},
      {4, 10.285800493729479, 0.5407677868915685, 0.6729737171772874},
      {14, 19.564883975663143, 0.34772275627486326, 0.2696880576456968},
      {16, 30.82726309843664, 0.3621724820652593, 0.26544473770302657},
      {9, 38.85802555652096, -0.0749187901228219, 0.41350217627976416},
      {10, 48.805138021748135, -0.314144660718418, 0.36938058851021816},
      {4, 59.19027184926082, -1.0363323133887017, 0.6729737171772874},
      {6, 70.99998776257037, -1.0394949988429198, 0.4955793279114352},
      {0, 0, 0, 0},
      {2, 87.64285685811586, -1.6886940423234165, 0.9682169655387375},
  };
  const Tspatautocorrbins b = spatautocorrbins(d, 10);
  for (std::int32_t j = 1; j <= 10; ++j) {
    const Tclass& e = expected[j - 1];
    EXPECT_EQ(b.binN[j], e.l) << j;
    if (e.l == 0) {
      EXPECT_EQ(b.binI[j], missingvalue);
      EXPECT_EQ(b.bincrit[j], missingvalue);
      continue;
    }
    EXPECT_NEAR(b.bind[j], e.mean, 1e-12) << j;
    EXPECT_NEAR(b.binI[j], e.I, 1e-12) << j;
    EXPECT_NEAR(b.bincrit[j], e.crit, 1e-12) << j;
  }
  // Class 2: S2 = 48; with 8l = 32, as when no point has two partners, the
  // variance is larger.
  EXPECT_NEAR(spatautocorrvariance(12, 4, 48, d.b2), 0.2155837738909875, 1e-12);
  EXPECT_NEAR(spatautocorrvariance(12, 4, 32, d.b2), 0.24057937398734994, 1e-12);
  // Eleven classes: numpy's critical values of classes 8, 10 and 11 are 1.030,
  // 1.480 and 1.480, shown as 1.
  const Tspatautocorrbins eleven = spatautocorrbins(d, 11);
  for (std::int32_t j : {8, 10, 11}) EXPECT_EQ(eleven.bincrit[j], 1) << j;
}

// x, y and z in another unit: the same classes, I and critical values.
// The fourth powers of z near 1E-91 underflowed, and every critical value
// read NaN (shown as NA).
TEST(Tspatautocorr, TheSameCorrelogramInEveryUnit) {
  const Tspatautocorrbins own =
      spatautocorrbins(spatautocorrdata(autocorrcolumn(tenx), autocorrcolumn(teny), autocorrcolumn(tenz)), 10);
  for (double unit : {1e-6, 0x1p-40, 1e-91, 1e-150, 0x1p40, 1e91}) {
    SCOPED_TRACE(unit);
    std::vector<double> x = tenx, y = teny, z = tenz;
    for (auto* v : {&x, &y, &z})
      for (double& c : *v)
        if (c != missingvalue) c *= unit;
    const Tspatautocorrbins b = spatautocorrbins(spatautocorrdata(autocorrcolumn(x), autocorrcolumn(y), autocorrcolumn(z)), 10);
    for (std::int32_t j = 1; j <= 10; ++j) {
      EXPECT_EQ(b.binN[j], own.binN[j]) << j;
      if (own.binN[j] == 0) continue;
      EXPECT_NEAR(b.binI[j], own.binI[j], 1e-12) << j;
      EXPECT_NEAR(b.bincrit[j], own.bincrit[j], 1e-12) << j;
    }
  }
}

// Points 0, 1, .., n - 1 on a line, n - 1 classes of width 1: class k + 1
// holds the n - k pairs at distance k; a point has two partners at distance k
// when k <= i <= n - 1 - k, else one or none, so S2 = 4 (4 twos + ones). With
// n = 4200 the partner counts take two passes over the pairs.
TEST(Tspatautocorr, PartnerCountsAcrossPasses) {
  constexpr std::int32_t n = 4200;
  TarrayD x(n + 1), y(n + 1), z(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    x[i] = i - 1;
    z[i] = (i * 7) % 11;
  }
  const Tspatautocorrdata d = spatautocorrdata(x, y, z);
  const Tspatautocorrbins b = spatautocorrbins(d, n - 1);
  for (std::int32_t k = 1; k <= n - 2; ++k) {
    const double l = n - k, twos = std::max(0, n - 2 * k), ones = 2 * l - 2 * twos;
    ASSERT_EQ(b.binN[k + 1], l) << k;
    const double crit = 1.6452 * std::sqrt(spatautocorrvariance(n, l, 4 * (4 * twos + ones), d.b2));
    const double a = 4 * (n - std::sqrt(n)) < 2 * l && 2 * l <= 4 * (2 * n - 3 * std::sqrt(n) + 1) ? std::sqrt(0.5) : 1;
    ASSERT_DOUBLE_EQ(b.bincrit[k + 1], std::min(1.0, crit - a / (n - 1))) << k;
  }
}

TEST(Tspatautocorr, ClassBoundsAndConstantZ) {
  // maxx = 100, ten classes of width 10: a pair at 4.99 falls into class 1,
  // at 5 into class 2, at 15 into class 3, at 94.99 into class 10, at 95 nowhere.
  for (const auto& [distance, cls] : std::vector<std::pair<double, std::int32_t>>{
           {4.99, 1}, {5, 2}, {15, 3}, {94.99, 10}, {95, 0}}) {
    Tspatautocorrdata pair =
        spatautocorrdata(autocorrcolumn({0, distance}), autocorrcolumn({0, 0}), autocorrcolumn({1, 2}));
    pair.maxx = 100;
    const Tspatautocorrbins b = spatautocorrbins(pair, 10);
    for (std::int32_t j = 1; j <= 10; ++j) EXPECT_EQ(b.binN[j], j == cls ? 1 : 0) << distance << " " << j;
  }
  // A constant z: I and the critical values undefined, for z of 0.7 or
  // of 0.3 beside 0.1 + 0.2 as for z of 2 (0.7 left deviations of 1E-16
  // from its rounded mean, which the unit scaled to an I of those).
  const std::vector<std::vector<double>> constants = {
      {2, 2, 2, 2, 2}, {0.7, 0.7, 0.7, 0.7, 0.7}, {0.3, 0.1 + 0.2, 0.3, 0.1 + 0.2, 0.3}};
  for (const std::vector<double>& z : constants) {
    const Tspatautocorrdata flat =
        spatautocorrdata(autocorrcolumn({0, 1, 2, 3, 4}), autocorrcolumn({0, 1, 0, 1, 0}), autocorrcolumn(z));
    EXPECT_EQ(flat.denom, 0.0) << z[1];
    const Tspatautocorrbins b = spatautocorrbins(flat, 3);
    for (std::int32_t j = 1; j <= 3; ++j)
      if (b.binN[j] > 0) {
        EXPECT_TRUE(std::isnan(b.binI[j])) << z[1] << ' ' << j;
        EXPECT_TRUE(std::isnan(b.bincrit[j])) << z[1] << ' ' << j;
      }
  }
}

}  // namespace
}  // namespace vemra
