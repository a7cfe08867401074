#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/timeseries/sequencetests.h>
#include <numerics/random.h>

namespace vemra {
namespace {

TEST(Runstest, BinaryBlocksAndConstantSeries) {
  seedrandom(1);
  const Trunstest t = runstest({0, 0, 0, 0, 0, 1, 1, 1, 1, 1}, Trunspreprocessing::none);
  EXPECT_EQ(t.N1, 5);
  EXPECT_EQ(t.N2, 5);
  EXPECT_EQ(t.R, 2);
  EXPECT_EQ(t.E, 6.0);
  EXPECT_DOUBLE_EQ(t.V, 50.0 * 40.0 / 900.0);
  EXPECT_TRUE(t.defined);
  EXPECT_LT(t.montecarlop, 0.05);
  // All positive: V = 0, Z and p undefined, every sequence a single run.
  const Trunstest flat = runstest({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, Trunspreprocessing::none);
  EXPECT_FALSE(flat.defined);
  EXPECT_EQ(flat.R, 1);
  EXPECT_EQ(flat.montecarlop, 1.0);
}

// A value equal to the mean, or to its neighbour, within rounding lies on
// neither side: decimals give the runs of their binary counterparts, and 0.3
// beside 0.1 + 0.2 the single run of a constant.
TEST(Runstest, ValuesEqualWithinRoundingGiveTheRunsOfBinaryOnes) {
  std::vector<double> mixed;
  for (int i = 1; i <= 13; ++i) mixed.push_back(i % 2 == 1 ? 0.3 : 0.1 + 0.2);
  const struct {
    std::vector<double> decimal, binary;
  } cases[] = {{mixed, std::vector<double>(13, 0.5)},
               {{0.7, 0.1, 1.3, 0.7, 0.1, 1.3}, {0.5, -0.5, 1.5, 0.5, -0.5, 1.5}},  // mean 0.7
               {{0.3, 0.1 + 0.2, 0.6, 0.3, 0.1 + 0.2, 0.9}, {1, 1, 2, 1, 1, 3}}};
  for (const auto& c : cases)
    for (const Trunspreprocessing preprocessing : {Trunspreprocessing::mean, Trunspreprocessing::differences}) {
      seedrandom(1);
      const Trunstest binary = runstest(c.binary, preprocessing, 99);
      seedrandom(1);
      const Trunstest decimal = runstest(c.decimal, preprocessing, 99);
      EXPECT_EQ(decimal.N1, binary.N1) << c.decimal[1];
      EXPECT_EQ(decimal.N2, binary.N2) << c.decimal[1];
      EXPECT_EQ(decimal.R, binary.R) << c.decimal[1];
      EXPECT_EQ(decimal.defined, binary.defined);
      EXPECT_EQ(decimal.montecarlop, binary.montecarlop);
    }
}

// statsmodels.sandbox.stats.runs.runstest_1samp(x, cutoff=0,
// correction=False) -> (z, p), on the working series (no zeros in them).
TEST(Runstest, NormalApproximationAgreesWithStatsmodels) {
  const std::vector<double> y{3.1, 2.9, 3.5, 3.6, 3.3, 3.9, 4.2, 4.0, 4.4, 4.1, 4.8, 4.6};
  const struct {
    std::vector<double> values;
    Trunspreprocessing preprocessing;
    double z, p;
  } cases[] = {{{1.2, -0.5, 0.3, 0.8, -1.1, -0.2, 0.9, 1.5, -0.7, 0.4, 0.6, -0.9, -1.3, 0.2, 0.1},
                Trunspreprocessing::none,
                0.4480143366881651,
                0.654142849827583},
               {y, Trunspreprocessing::mean, -3.0189875313233268, 0.0025362096931512753},
               {y, Trunspreprocessing::differences, 1.6329931618554523, 0.10247043485974937}};
  for (const auto& c : cases) {
    const Trunstest t = runstest(c.values, c.preprocessing, 99);
    EXPECT_NEAR(t.Z, c.z, 1e-12);
    EXPECT_NEAR(t.p, c.p, 1e-6);  // erfcomp is good to about 1e-7
  }
  EXPECT_EQ(runstest(y, Trunspreprocessing::differences, 99).n, 11);
}

// The Monte Carlo sequences follow the stream in order: one thread or many
// give the same p and leave the generator in the same state.
TEST(Runstest, MonteCarloIsTheSameOnOneThreadOrMany) {
  const std::vector<double> x{1.2, -0.5, 0.3, 0.8, -1.1, -0.2, 0.9, 1.5, -0.7, 0.4, 0.6, -0.9};
  seedrandom(7);
  const double many = runstest(x, Trunspreprocessing::none, 9999, true).montecarlop;
  const double next = randomuniform();
  seedrandom(7);
  EXPECT_EQ(runstest(x, Trunspreprocessing::none, 9999, false).montecarlop, many);
  EXPECT_EQ(randomuniform(), next);
}

TEST(Mannkendall, ExactTable) {
  // R: cor.test(x, seq_along(x), method = "kendall", exact = TRUE)$p.value / 2
  // (no ties), against the table's rounded values.
  const struct {
    std::vector<double> values;
    std::int64_t S;
    double p, r;
  } cases[] = {{{1, 2, 3, 4}, 6, 0.042, 0.0},
               {{4, 3, 2, 1}, -6, 0.042, 0.0},
               {{1, 3, 2, 4, 5}, 8, 0.042, 0.04166667},
               {{2, 1, 4, 3, 6, 5, 8, 7}, 20, 0.0071, 0.007068452},
               {{1, 2, 3, 5, 4, 7, 6, 8, 10, 9}, 39, 0.000058, 5.75948e-05},
               {{1, 2, 2, 3, 4, 5}, 14, 0.0014, 0.0},  // with ties S = 14 counts as 15
               {{1, 2, 2, 3, 3, 4}, 13, 0.0083, 0.0},
               {{1, 1, 2, 2, 3, 3}, 12, 0.0083, 0.0},  // 12 counts as 13
               {{3, 1, 2, 4}, 2, 0.375, 0.0},
               {{1, 1, 1, 1, 1, 1, 1}, 0, 0.5, 0.0}};  // n = 7: index 0 holds P(S >= 1)
  for (const auto& c : cases) {
    const Tmannkendall m = mannkendall(c.values);
    EXPECT_EQ(m.S, c.S) << c.values.size();
    EXPECT_FALSE(m.normal);
    EXPECT_EQ(m.p, c.p) << c.S;
    if (c.r > 0) {
      EXPECT_NEAR(m.p, c.r, 0.02 * c.r) << c.S;
    }
  }
}

// Values equal within rounding are ties: 0.3 beside 0.1 + 0.2 gives the S,
// Z and p of their binary counterparts, thirteen of them those of a
// constant.
TEST(Mannkendall, ValuesEqualWithinRoundingAreTies) {
  std::vector<double> mixed;
  for (int i = 1; i <= 13; ++i) mixed.push_back(i % 2 == 1 ? 0.3 : 0.1 + 0.2);
  const struct {
    std::vector<double> decimal, binary;
  } cases[] = {{mixed, std::vector<double>(13, 0.5)},
               {{0.3, 0.1 + 0.2, 0.7, 0.3, 0.1 + 0.2, 0.1}, {1, 1, 2, 1, 1, 0}},
               {{0.3, 0.1 + 0.2, 0.7, 0.3, 0.1 + 0.2, 0.1, 0.3, 0.8, 0.1 + 0.2, 0.3, 0.7, 0.1 + 0.2},
                {1, 1, 2, 1, 1, 0, 1, 3, 1, 1, 2, 1}}};
  for (const auto& c : cases) {
    const Tmannkendall decimal = mannkendall(c.decimal), binary = mannkendall(c.binary);
    EXPECT_EQ(decimal.S, binary.S) << c.decimal.size();
    EXPECT_EQ(decimal.Z, binary.Z) << c.decimal.size();
    EXPECT_EQ(decimal.p, binary.p) << c.decimal.size();
  }
}

// R: cor.test(x, seq_along(x), method = "kendall", exact = FALSE,
// continuity = TRUE): the same continuity correction and tie variance.
TEST(Mannkendall, NormalApproximationAgreesWithR) {
  const struct {
    std::vector<double> values;
    double z, p;
  } cases[] = {
      {{3.1, 2.9, 3.5, 3.6, 3.3, 3.9, 4.2, 4.0, 4.4, 4.1, 4.8, 4.6}, 3.4971999547510824, 0.00047016927931397038},
      {{5, 3, 3, 4, 2, 2, 2, 1, 3, 0, 1, 0, -1}, -3.4153366483545704, 0.00063703225926811625}};
  for (const auto& c : cases) {
    const Tmannkendall m = mannkendall(c.values);
    EXPECT_TRUE(m.normal);
    EXPECT_NEAR(m.Z, c.z, 1e-12);
    EXPECT_NEAR(m.p, c.p, 1e-7);
  }
}

}  // namespace
}  // namespace vemra
