#include <gtest/gtest.h>

#include <QThreadPool>

#include <cmath>
#include <vector>

#include <analyses/morphometrics/multallometry.h>
#include <numerics/runpool.h>
#include <numerics/runtimerandom.h>

#include "../../support/scripteddialogs.h"
#include "../ordination/pcatesting.h"

namespace vemra {
namespace {

// 25 specimens of four measurements, made in R with set.seed(112) as powers
// 1.2, 0.9, 1.0 and 0.8 of a size with 5 % noise.
TmyarrayP allometryrecord() {
  const std::vector<std::vector<double>> rows = {
      {31.742, 13.72, 17.613, 10.807}, {82.202, 28.964, 38.584, 19.701}, {28.963, 12.059, 16.235, 9.659},
      {20.652, 9.367, 12.539, 6.972},  {25.049, 10.288, 14.554, 8.614},  {30.699, 12.03, 16.296, 9.404},
      {59.103, 20.249, 28.817, 14.898}, {46.032, 16.812, 22.773, 11.927}, {38.441, 14.818, 21.383, 11.935},
      {46.981, 17.225, 23.273, 12.676}, {25.303, 11.291, 15.968, 9.217}, {26.12, 10.836, 14.509, 8.514},
      {36.149, 13.627, 21.592, 11.116}, {76.257, 26.314, 36.819, 16.86}, {30.689, 13.483, 18.303, 9.444},
      {64.324, 22.474, 31.943, 14.905}, {55.35, 19.684, 28.032, 15.174}, {34.138, 13.804, 18.275, 11.33},
      {33.393, 14.007, 18.734, 9.35},  {48.62, 17.31, 23.049, 12.356},  {40.435, 16.651, 22.404, 11.124},
      {87.925, 29.947, 38.281, 21.281}, {38.565, 17.417, 21.617, 11.895}, {22.866, 8.953, 12.159, 8.149},
      {31.536, 13.215, 16.784, 9.339}};
  return test::pcarecord(rows, {"a", "b", "c", "d"});
}

Tallometryresult allometryrun(const Tmyarray& data) {
  Tallometryresult r = multallometry(allometrylogs(data), data.numrows, data.numcolumns);
  EXPECT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
  return r;
}

// R: v <- prcomp(log(X))$rotation[, 1]; v / mean(v); 100 sdev[1]^2 /
// sum(sdev^2). The intervals against boot::boot.ci(boot(X, f, 1999), type =
// "basic") of the same statistic, which differ only by the resamples and
// R's interpolated order statistics: 1.1651-1.2398, 0.9495-1.0230,
// 0.9384-1.0304, 0.7635-0.8885.
TEST(MultAllometry, CoefficientsAndBasicIntervals) {
  test::TdialogScope scope;
  setruntimeseed(112);
  const Tallometryresult r = allometryrun(*allometryrecord());
  const double coeffs[] = {1.208559471, 0.9841325008, 0.9871136461, 0.8201943826};
  const double lo[] = {1.1651, 0.9495, 0.9384, 0.7635}, hi[] = {1.2398, 1.0230, 1.0304, 0.8885};
  double sum = 0;
  for (std::int32_t j = 1; j <= 4; ++j) {
    EXPECT_NEAR(r.coeffs[j], coeffs[j - 1], 1e-8);
    EXPECT_NEAR(r.lower[j], lo[j - 1], 0.015) << j;
    EXPECT_NEAR(r.upper[j], hi[j - 1], 0.015) << j;
    // Reflected about the estimate.
    EXPECT_DOUBLE_EQ(r.lower[j], 2 * r.coeffs[j] - r.perc95[j]);
    EXPECT_DOUBLE_EQ(r.upper[j], 2 * r.coeffs[j] - r.perc5[j]);
    sum += r.coeffs[j];
  }
  EXPECT_NEAR(sum, 4.0, 1e-12);  // the coefficients average 1
  EXPECT_NEAR(r.pc1percent, 98.76713944, 1e-7);
  EXPECT_TRUE(r.limits);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// Columns in fixed proportions: every coefficient is 1, and so is every
// replicate's.
TEST(MultAllometry, IsometryGivesOne) {
  test::TdialogScope scope;
  std::vector<std::vector<double>> rows;
  for (double s : {1.0, 2.5, 3.0, 7.0, 4.2}) rows.push_back({s, 2 * s, 0.5 * s});
  const Tallometryresult r = allometryrun(*test::pcarecord(rows, {"a", "b", "c"}));
  for (std::int32_t j = 1; j <= 3; ++j) {
    EXPECT_NEAR(r.coeffs[j], 1.0, 1e-12);
    EXPECT_NEAR(r.lower[j], 1.0, 1e-9);
    EXPECT_NEAR(r.upper[j], 1.0, 1e-9);
  }
}

// A constant measurement takes no part in the allometry: its coefficient
// and both limits are 0, not residues of 1e-30.
TEST(MultAllometry, AConstantMeasurementHasCoefficientZero) {
  test::TdialogScope scope;
  for (const double constant : {5.0, 0.7}) {
    setruntimeseed(5);
    std::vector<std::vector<double>> rows;
    for (int i = 1; i <= 12; ++i) rows.push_back({i + 0.5 * (i % 3), 2.0 * i + (i % 5), constant});
    const Tallometryresult r = allometryrun(*test::pcarecord(rows, {"a", "b", "c"}));
    EXPECT_EQ(r.coeffs[3], 0.0) << constant;
    EXPECT_EQ(r.lower[3], 0.0) << constant;
    EXPECT_EQ(r.upper[3], 0.0) << constant;
    EXPECT_NEAR(r.coeffs[1] + r.coeffs[2], 3.0, 1e-12) << constant;  // the three still average 1
  }
}

// Three specimens, A constant: resamples that draw one specimen three times
// leave both columns constant, and a constant column of a resample has no
// spread either. A of 2.675 (whose logs' mean is not their value) gives what
// A of 0.5 gives: coefficients (0, 2) and limits (0, 0) for A, where 2.675
// had the interval (-2, 0) from resamples decomposing the rounding of
// their means.
TEST(MultAllometry, AConstantMeasurementInEveryResample) {
  test::TdialogScope scope;
  Tallometryresult runs[2];
  const double constants[2] = {0.5, 2.675};
  for (int c = 0; c < 2; ++c) {
    setruntimeseed(17);
    runs[c] = allometryrun(*test::pcarecord({{constants[c], 10.31}, {constants[c], 12.83}, {constants[c], 11.51}},
                                            {"A", "B"}));
  }
  for (const Tallometryresult& r : runs) {
    ASSERT_TRUE(r.limits);
    EXPECT_EQ(r.coeffs[1], 0.0);
    EXPECT_EQ(r.lower[1], 0.0);
    EXPECT_EQ(r.upper[1], 0.0);
  }
  for (std::int32_t j = 1; j <= 2; ++j) {
    EXPECT_EQ(runs[1].coeffs[j], runs[0].coeffs[j]) << j;
    EXPECT_EQ(runs[1].lower[j], runs[0].lower[j]) << j;
    EXPECT_EQ(runs[1].upper[j], runs[0].upper[j]) << j;
  }
}

TEST(MultAllometry, Refusals) {
  const std::pair<std::vector<std::vector<double>>, QString> cases[] = {
      {{{1, 2}}, "At least two rows and columns must be selected"},
      {{{1, 2}, {3, missingvalue}}, "Missing values not supported"},
      {{{1, 2}, {0, 4}}, "Zero or negative values not allowed"},
      {{{1, -2}, {3, missingvalue}}, "Zero or negative values not allowed"},
      {{{1, 2}, {3, 4}}, ""},
  };
  for (const auto& [rows, message] : cases)
    EXPECT_EQ(allometryrefusal(*test::pcarecord(rows, {"a", "b"})), message) << message.toStdString();
}

// Identical specimens have no variance to decompose, whatever their values
// and unit: five rows (2.5, 3.1, 0.7) showed "Var. % on PC1: NAN".
TEST(MultAllometry, IdenticalSpecimensAreRefused) {
  test::TdialogScope scope;
  for (const double unit : {1.0, 1e-6, 1e100})
    for (const std::vector<double>& row : {std::vector<double>{2.5, 3.1, 0.7}, {5, 5, 5}, {0.1, 0.3, 0.7}}) {
      std::vector<std::vector<double>> rows(5, row);
      for (auto& r : rows)
        for (double& v : r) v *= unit;
      const TmyarrayP data = test::pcarecord(rows, {"a", "b", "c"});
      EXPECT_EQ(multallometry(allometrylogs(*data), 5, 3).refusal, "Total variance is zero") << row[0] << ' ' << unit;
    }
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// The loadings of the first component cancel out: (1, -1) of two columns
// with opposite trends.
TEST(MultAllometry, ZeroMeanLoadingIsRefused) {
  test::TdialogScope scope;
  const TmyarrayP data = test::pcarecord({{1, 4}, {2, 2}, {4, 1}}, {"a", "b"});
  EXPECT_EQ(multallometry(allometrylogs(*data), 3, 2).refusal, "Allometric coefficients undefined (zero mean loading)");
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// All rows of all replicates are drawn first, in order: 1 and 8 threads
// give the same limits and leave the generator in the same state.
TEST(MultAllometry, SameOnOneAndEightThreads) {
  const TmyarrayP data = allometryrecord();
  QThreadPool* pool = &runpool();
  const int before = pool->maxThreadCount();
  Tallometryresult runs[2];
  std::uint32_t states[2];
  for (int t = 0; t < 2; ++t) {
    pool->setMaxThreadCount(t == 0 ? 1 : 8);
    setruntimeseed(9);
    runs[t] = allometryrun(*data);
    states[t] = runtimeseed();
  }
  pool->setMaxThreadCount(before);
  EXPECT_EQ(states[0], states[1]);
  for (std::int32_t j = 1; j <= 4; ++j) {
    EXPECT_EQ(runs[0].perc5[j], runs[1].perc5[j]);
    EXPECT_EQ(runs[0].perc95[j], runs[1].perc95[j]);
  }
  setruntimeseed(9);
  for (int k = 0; k < 1999 * 25; ++k) runtimerandom(25);
  EXPECT_EQ(runtimeseed(), states[0]);
}

}  // namespace
}  // namespace vemra
