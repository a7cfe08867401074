#include <gtest/gtest.h>

#include <analyses/spatial/spatautocorr.h>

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

TEST(Tspatautocorr, CorrelogramOfTenClasses) {
  // maxx = 100 from (0, 0) and (60, 80); a row with a missing value is skipped.
  // Reference: numpy, I = n/S0 z'Wz / z'z with W the class's binary weights;
  // V and the critical value by the formula with S0 = 2l, S1 = 4l, S2 = 8l.
  const Tspatautocorrdata d = spatautocorrdata(
      autocorrcolumn({0, 60, 10, 13, 40, 22, 35, 50, 8, missingvalue, 30, 45, 20}),
      autocorrcolumn({0, 80, 5, 9, 30, 40, 12, 55, 33, 1, 60, 10, 22}),
      autocorrcolumn({3.1, 7.2, 2.5, 2.9, 5.5, 4.1, 3.3, 6.8, 2.2, 9, 5.9, 4.4, 3.0}));
  ASSERT_EQ(d.n, 12);
  EXPECT_EQ(d.maxx, 100);
  struct Tclass {
    double l, mean, I, crit;
  };
  const Tclass expected[] = {
      {0, 0, 0, 0},
      {4, 10.285800493729479, 0.5407677868915685, 0.716043269113096},
      {14, 19.564883975663143, 0.34772275627486326, 0.3764197395360277},
      {16, 30.82726309843664, 0.3621724820652593, 0.3526644001678598},
      {9, 38.85802555652096, -0.0749187901228219, 0.46995511062350537},
      {10, 48.805138021748135, -0.314144660718418, 0.44541205901698677},
      {4, 59.19027184926082, -1.0363323133887017, 0.716043269113096},
      {6, 70.99998776257037, -1.0394949988429198, 0.5793222393602638},
      {0, 0, 0, 0},
      {2, 87.64285685811586, -1.6886940423234165, 1},  // capped at 1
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
  EXPECT_NEAR(spatautocorrvariance(12, 4, d.b2), 0.24057937398734994, 1e-12);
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
  // A constant z: I and the critical values undefined.
  const Tspatautocorrdata flat = spatautocorrdata(autocorrcolumn({0, 1, 2, 3, 4}), autocorrcolumn({0, 1, 0, 1, 0}),
                                                  autocorrcolumn({2, 2, 2, 2, 2}));
  const Tspatautocorrbins b = spatautocorrbins(flat, 3);
  for (std::int32_t j = 1; j <= 3; ++j)
    if (b.binN[j] > 0) {
      EXPECT_TRUE(std::isnan(b.binI[j]));
      EXPECT_TRUE(std::isnan(b.bincrit[j]));
    }
}

}  // namespace
}  // namespace vemra
