#include <gtest/gtest.h>

#include <analyses/univariate/outliertests.h>
#include <numerics/random.h>

namespace vemra {
namespace {

Tcolumn outliercolumn(const std::vector<double>& v) {
  Tcolumn c;
  c.nall = static_cast<std::int32_t>(v.size());
  c.vec = TarrayD(c.nall + 1);
  for (std::int32_t i = 1; i <= c.nall; ++i) {
    c.vec[i] = v[static_cast<std::size_t>(i - 1)];
    c.n += !ismissing(c.vec[i]);
  }
  return c;
}

const std::vector<double> outlying{2.1, 2.3, 2.2, 2.5, 2.4, 2.6, missingvalue, 2.2, 2.3, 3.9, 2.4};

// References: R, G = max|x - mean|/sd; the p at which Grubbs' critical value
// equals G, 2N pt(-t, N - 2) with t^2 = (N - 2) N G^2/((N - 1)^2 - N G^2);
// the ESD steps with qt(0.05/(2m), m - 2).
TEST(OutlierTests, GrubbsAndESDAgainstClosedForms) {
  seedrandom(1);
  const Tcolumn c = outliercolumn(outlying);
  const Toutliersingle s = outliersingle(c);
  EXPECT_NEAR(s.G, 2.72534801324, 1e-10);
  // tquantile's expansion is good to about 1e-4 in t; far in the tail that
  // moves the level found by a few percent.
  EXPECT_NEAR(s.pG / 0.000134458560083, 1.0, 0.05);
  EXPECT_EQ(s.grubbsrow, 10);                  // position in the column, the gap counted
  const std::vector<Toutlierstep> e = outliermultiple(c);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].row, 10);
  EXPECT_NEAR(e[0].R, 2.72534801324, 1e-10);
  EXPECT_NEAR(e[0].Rcrit, 2.28995408448, 3e-4);
  EXPECT_NEAR(e[1].value, 2.6, 0);
  EXPECT_NEAR(e[1].R, 1.68654808542, 1e-10);
  EXPECT_NEAR(e[1].Rcrit, 2.21500422333, 3e-4);
  EXPECT_TRUE(e[0].outlier && e[0].exceeds);
  EXPECT_FALSE(e[1].outlier || e[1].exceeds);
  // Masking: two equal outliers pass step 1 and are both found at step 2.
  const std::vector<Toutlierstep> m = outliermultiple(outliercolumn({1, 2, 3, 4, 5, 6, 7, 8, 20, 20}));
  EXPECT_FALSE(m[0].exceeds);
  EXPECT_TRUE(m[1].exceeds);
  EXPECT_TRUE(m[0].outlier && m[1].outlier);
  // A value beyond every critical value: p = 0 (bracketed at 0.0001).
  EXPECT_EQ(outliersingle(outliercolumn({1, 1.1, 0.9, 1, 1.05, 0.95, 1, 1, 1.02, 0.98, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                         1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1000}))
                .pG,
            0.0);
}

// A working set left without spread has R = 0 and no outlier, as nine 0.5s
// left after the 3 is removed; so have eight 0.3s beside 0.1 + 0.2, where
// a value stood a standard deviation of rounding off the working mean
// (R = 1).
TEST(OutlierTests, ESDStopsAtAWorkingSetWithoutSpread) {
  std::vector<double> halves(9, 0.5), threes(8, 0.3);
  threes.push_back(0.1 + 0.2);
  for (std::vector<double> values : {halves, threes}) {
    SCOPED_TRACE(values[0]);
    values.insert(values.begin(), 3.0);
    const std::vector<Toutlierstep> e = outliermultiple(outliercolumn(values));
    ASSERT_EQ(e.size(), 2u);
    EXPECT_TRUE(e[0].exceeds && e[0].outlier);
    EXPECT_EQ(e[1].R, 0.0);
    EXPECT_FALSE(e[1].exceeds || e[1].outlier);
  }
}

// Dixon's ratios by hand on the sorted samples.
TEST(OutlierTests, DixonRatios) {
  struct Tcase {
    std::vector<double> x;
    double ratio;
    bool low;
  };
  const Tcase cases[] = {
      {{1, 2, 3, 10}, 7.0 / 9.0, false},                          // r10, high end
      {{1, 5, 6, 7}, 4.0 / 6.0, true},                            // r10, low end
      {{1, 2, 3, 4}, 1.0 / 3.0, false},                           // equal gaps: the high end
      {{1, 2, 3, 4, 5, 6, 7, 9}, 2.0 / 7.0, false},               // r11: (x8 - x7)/(x8 - x2)
      {{0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 4.0 / 11.0, true},   // r21: (x3 - x1)/(x10 - x1)
      {{1, 1, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 0.0, false},   // r22 with no gap at the top: 0, not 0/0
  };
  for (const Tcase& c : cases) {
    const std::int32_t n = static_cast<std::int32_t>(c.x.size());
    TarrayD x(n + 1);
    for (std::int32_t i = 1; i <= n; ++i) x[i] = c.x[static_cast<std::size_t>(i - 1)];
    bool low = false;
    EXPECT_DOUBLE_EQ(dixonratio(x, n, low), c.ratio) << n;
    EXPECT_EQ(low, c.low) << n;
  }
  EXPECT_STREQ(dixonname(30), "r22");
}

TEST(OutlierTests, DixonMonteCarlo) {
  seedrandom(2);
  resetgauss(0);
  const Toutliersingle s = outliersingle(outliercolumn(outlying));
  EXPECT_TRUE(s.dixon);
  EXPECT_NEAR(s.Q, 1.3 / 1.7, 1e-12);  // r11 at the high end
  EXPECT_EQ(s.dixonrow, 10);
  EXPECT_LT(s.pQ, 0.01);
  seedrandom(2);
  resetgauss(0);
  EXPECT_EQ(outliersingle(outliercolumn(outlying)).pQ, s.pQ);
  // The no-gap sample: every replicate reaches Q = 0.
  const Toutliersingle flat = outliersingle(outliercolumn({1, 1, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}));
  EXPECT_EQ(flat.pQ, 1.0);
  std::vector<double> many(31);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<double>(i * i % 17);
  EXPECT_FALSE(outliersingle(outliercolumn(many)).dixon);
}

}  // namespace
}  // namespace vemra
