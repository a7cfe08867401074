#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/curvefit/changepoint.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>

namespace vemra {
namespace {

constexpr double chpmissing = 2147483647.0;

TEST(ChangePointHelpers, InterimputeFillsEdgesAndInnerGaps) {
  TarrayDD a(7, 3);
  const double col1[] = {chpmissing, 2, chpmissing, chpmissing, 8, chpmissing};
  for (int r = 1; r <= 6; ++r) {
    a[r][1] = col1[r - 1];
    a[r][2] = chpmissing;
  }
  EXPECT_EQ(interimpute(a, 6, 2), 2);
  const double filled[] = {2, 2, 4, 6, 8, 8};
  for (int r = 1; r <= 6; ++r) EXPECT_DOUBLE_EQ(a[r][1], filled[r - 1]) << r;
}

TEST(ChangePointHelpers, SegmentStatisticsAndUniquePoints) {
  const double x[] = {1, 2, 6};
  double mu = 0, sigma = 0;
  segmentmeanstd(x, 3, mu, sigma);
  EXPECT_DOUBLE_EQ(mu, 3);
  EXPECT_DOUBLE_EQ(sigma, std::sqrt(7.0));
  segmentmeanstd(x, 1, mu, sigma);
  EXPECT_TRUE(std::isnan(sigma));
  std::vector<std::int32_t> p = {0, 7, 3, 7, 10, 99};
  EXPECT_EQ(uniquepoints(p, 5), 4);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[1], 3);
  EXPECT_EQ(p[2], 7);
  EXPECT_EQ(p[3], 10);
  EXPECT_EQ(p[5], 99);
}

// Forty rows, a step from about 0 to about 5 at 0-based row 20 in the first
// two columns; the third column has no spread.
TarrayDD stepseries() {
  TarrayDD a(41, 4);
  for (int r = 1; r <= 40; ++r) {
    a[r][1] = (r > 20 ? 5 : 0) + 0.3 * std::sin(r * 1.7);
    a[r][2] = (r > 20 ? -2 : 1) + 0.2 * std::cos(r * 2.3);
    a[r][3] = 4;
  }
  return a;
}

void seedchangepoint(std::uint32_t runtime, std::int32_t program) {
  setruntimeseed(runtime);
  seedrandom(program);
  resetgauss(0);
}

TEST(ChangePointModel, FindsASingleStep) {
  seedchangepoint(2024, 11);
  const Tchangepoint r = changepoint(stepseries(), 40, 3, {10, 50000});
  EXPECT_EQ(r.nupdated, 30000);
  EXPECT_EQ(r.nhistory, 5000);
  EXPECT_EQ(r.history.length(), 5001);
  std::int32_t peak = 0;
  for (std::int32_t i = 1; i <= 40; ++i)
    if (r.histogram[i] > r.histogram[peak]) peak = i;
  EXPECT_EQ(peak, 20);
  // The sampler keeps proposing points inside the flat segments, and accepts
  // some, so the average lies somewhat above the one true step.
  EXPECT_GT(r.histogram[20], 0.8 * r.nupdated);
  EXPECT_GE(r.avchp, 0.8);
  EXPECT_LE(r.avchp, 2.5);
  // Back-transformed, the average model follows the two levels; the column
  // without spread is only centred, so its model is its mean.
  EXPECT_NEAR(r.meanmodel[1][5] * r.colstd[1] + r.colmeans[1], 0, 0.3);
  EXPECT_NEAR(r.meanmodel[1][35] * r.colstd[1] + r.colmeans[1], 5, 0.3);
  EXPECT_EQ(r.colstd[3], 0);
  EXPECT_NEAR(r.meanmodel[3][10] * r.colstd[3] + r.colmeans[3], 4, 1e-12);
}

// A single row has no spread, as a constant column has none: its average
// model is its value, not the NAN of a standard deviation of one value.
TEST(ChangePointModel, OneRowHasNoSpread) {
  TarrayDD one(2, 3);
  one[1][1] = 2.5;
  one[1][2] = -1.25;
  seedchangepoint(7, 7);
  const Tchangepoint r = changepoint(one, 1, 2, {10, 50000});
  for (int c = 1; c <= 2; ++c) {
    EXPECT_EQ(r.colstd[c], 0) << c;
    EXPECT_EQ(r.meanmodel[c][1] * r.colstd[c] + r.colmeans[c], one[1][c]) << c;
  }
  EXPECT_EQ(r.avchp, 0);
}

// The series times 2^-990 (values near 1E-298, whose squares underflow):
// the same standardised data, so the same samples, and the means and spreads
// in that unit.
TEST(ChangePointModel, TheSameSamplesInAnyUnit) {
  TarrayDD tiny = stepseries();
  for (int r = 1; r <= 40; ++r)
    for (int c = 1; c <= 3; ++c) tiny[r][c] = std::ldexp(tiny[r][c], -990);
  seedchangepoint(2024, 11);
  const Tchangepoint own = changepoint(stepseries(), 40, 3, {10, 50000});
  seedchangepoint(2024, 11);
  const Tchangepoint scaled = changepoint(tiny, 40, 3, {10, 50000});
  EXPECT_EQ(scaled.histogram, own.histogram);
  EXPECT_EQ(scaled.avchp, own.avchp);
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(scaled.colmeans[c], std::ldexp(own.colmeans[c], -990)) << c;
    EXPECT_EQ(scaled.colstd[c], std::ldexp(own.colstd[c], -990)) << c;
  }
}

// A column of 0.3 beside 0.1 + 0.2 has no spread, as one of 0.3 throughout:
// the same samples, where its rounding, standardised, became a series of
// +-1 in which the sampler looked for steps.
TEST(ChangePointModel, AColumnEqualWithinRoundingHasNoSpread) {
  TarrayDD constant = stepseries(), rounded = stepseries();
  for (int r = 1; r <= 40; ++r) {
    constant[r][3] = 0.3;
    rounded[r][3] = r % 2 ? 0.3 : 0.1 + 0.2;
  }
  seedchangepoint(2024, 11);
  const Tchangepoint own = changepoint(constant, 40, 3, {10, 50000});
  seedchangepoint(2024, 11);
  const Tchangepoint r = changepoint(rounded, 40, 3, {10, 50000});
  EXPECT_EQ(r.colstd[3], 0);
  EXPECT_EQ(r.histogram, own.histogram);
  EXPECT_EQ(r.avchp, own.avchp);
}

TEST(ChangePointModel, SeededRunsRepeatAndReportProgress) {
  std::vector<int> percents;
  const auto run = [&](bool record) {
    seedchangepoint(5, 3);
    return changepoint(stepseries(), 40, 3, {1, 50000}, [&](int percent) {
      if (record) percents.push_back(percent);
    });
  };
  const Tchangepoint a = run(true), b = run(false);
  EXPECT_EQ(a.histogram, b.histogram);
  EXPECT_EQ(a.avchp, b.avchp);
  for (int i = 1; i <= a.nhistory; ++i) ASSERT_EQ(a.history[i], b.history[i]);
  ASSERT_EQ(percents.size(), 50u);
  EXPECT_EQ(percents[1], 2);
  // At most one change point may be added, so the average stays at or below
  // one once the two random starting points are gone.
  EXPECT_LE(a.avchp, 1.0);
}

}  // namespace
}  // namespace vemra
