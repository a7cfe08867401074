#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/ordination/pcabootstrap.h>
#include <numerics/runtimerandom.h>

#include "pcatesting.h"

namespace vemra {
namespace {

Tpcaresult fullrun(const Tmyarray& data, bool correlation, std::int32_t bootn) {
  Tpcaoptions o;
  o.correlation = correlation;
  o.bootn = bootn;
  Tpcaresult r = principalcomponents(data, o);
  EXPECT_EQ(r.refusal, "");
  return r;
}

TEST(PcaBootstrap, PercentileLimitPositions) {
  struct Tcase {
    std::int32_t B;
    double lower, upper;  // the sorted values are 1..B
  };
  const Tcase cases[] = {{100, 3, 97}, {40, 2, 39}, {10, 1, 9}, {1, 1, missingvalue}};
  for (const Tcase& c : cases) {
    TarrayD x(c.B + 1);
    for (std::int32_t b = 1; b <= c.B; ++b) x[b] = c.B + 1 - b;  // descending: the sort matters
    double lower = 0, upper = 0;
    percentilelimits(x, c.B, lower, upper);
    EXPECT_EQ(lower, c.lower) << c.B;
    EXPECT_EQ(upper, c.upper) << c.B;
  }
}

// One replicate seen from outside: the rows drawn by the runtime's generator
// from the same seed, analysed as a selection of their own, give the lower
// limits of a single-replicate bootstrap (and no upper limits).
TEST(PcaBootstrap, ReplicateIsTheAnalysisOfTheDrawnRows) {
  const TmyarrayP iris = test::pcafixture(QStringLiteral("iris.txt"));
  setruntimeseed(20261213);
  std::vector<std::vector<double>> drawn;
  for (std::int32_t i = 1; i <= 150; ++i) {
    const std::int32_t row = runtimerandom(150) + 1;
    drawn.push_back({iris->arr[row][1], iris->arr[row][2], iris->arr[row][3], iris->arr[row][4]});
  }
  const Tpcaresult replicate = fullrun(*test::pcarecord(drawn, iris->colnames), true, 0);

  Tpcaresult r = fullrun(*iris, true, 1);
  setruntimeseed(20261213);
  ASSERT_TRUE(pcabootstrap(r, 1).refusal.isEmpty());
  EXPECT_TRUE(r.bootok);
  EXPECT_EQ(r.bootn, 1);
  EXPECT_NEAR(r.booteiglo[1], 100.0 * replicate.d[1] / replicate.totalvariance, 1e-10);
  EXPECT_EQ(r.booteighi[1], missingvalue);
  for (std::int32_t j = 1; j <= 4; ++j) {
    EXPECT_NEAR(r.bootloadlo[j][1], replicate.V[j][1], 1e-10);
    EXPECT_EQ(r.bootloadhi[j][1], missingvalue);
  }
}

// A 2 x 2 x 2 design with the spreads 10, 3 and 1: every replicate's
// components lie near the three axes, and each is matched and signed to the
// full data's, whatever order and sign its decomposition gives them (the
// coefficient on a component's own axis stays near +1).
TEST(PcaBootstrap, ReplicatesAreMatchedAndSignedToTheFullData) {
  std::vector<std::vector<double>> rows;
  for (double x : {-10.0, 10.0})
    for (double y : {-3.0, 3.0})
      for (double z : {-1.0, 1.0}) rows.push_back({x, y, z});
  const std::vector<std::vector<double>> once = rows;
  rows.insert(rows.end(), once.begin(), once.end());  // 16 rows
  const TmyarrayP data = test::pcarecord(rows, {"x", "y", "z"});
  Tpcaresult r = fullrun(*data, false, 40);
  setruntimeseed(7);
  ASSERT_TRUE(pcabootstrap(r, 40).refusal.isEmpty());
  for (std::int32_t c = 1; c <= 3; ++c) {
    EXPECT_NEAR(r.V[c][c], 1.0, 1e-12);
    EXPECT_GT(r.bootloadlo[c][c], 0.8) << c;
    EXPECT_LE(r.bootloadhi[c][c], 1.0 + 1e-12) << c;
    EXPECT_LE(r.booteiglo[c], r.booteighi[c]);
    for (std::int32_t j = 1; j <= 3; ++j)
      if (j != c) {
        EXPECT_GT(r.bootloadlo[j][c], -0.5) << j << c;
        EXPECT_LT(r.bootloadhi[j][c], 0.5) << j << c;
      }
  }
  // The full data's percentages (100, 9, 1 parts of 110) lie inside.
  EXPECT_LT(r.booteiglo[1], 100.0 * 100.0 / 110.0);
  EXPECT_GT(r.booteighi[1], 100.0 * 100.0 / 110.0);
}

// A component whose coefficients are all equal (the axis of rows summing to
// a constant: 0.5 four times) has no spread to correlate, also where the
// decomposition leaves them a unit in the last place apart: both are taken
// as 0 and raise the box, as corrvec does.
TEST(PcaBootstrap, CoefficientsEqualWithinRoundingHaveNoSpread) {
  const double half = 0.5, above = std::nextafter(0.5, 1.0), below = std::nextafter(0.5, 0.0);
  const double flats[2][4] = {{half, half, half, half}, {half, above, below, half}};
  for (const auto& flat : flats) {
    TarrayDD v(5, 3);
    for (std::int32_t j = 1; j <= 4; ++j) {
      v[j][1] = j == 1 ? 1.0 : 0.0;
      v[j][2] = flat[j - 1];
    }
    TarrayD e(3);
    TarrayI at;
    std::vector<double> sign;
    bool zerovariance = false;
    matchcomponents(Tcomponentcolumns(v, 4, 2), Tcomponentcolumns(v, 4, 2), 4, 2, e, at, sign, zerovariance);
    EXPECT_TRUE(zerovariance) << flat[1];
  }
}

TEST(PcaBootstrap, ProgressBeforeEveryHundredthReplicate) {
  const TmyarrayP data = test::pcarecord({{1, 2}, {2, 1}, {3, 5}, {4, 3}}, {"a", "b"});
  Tpcaresult r = fullrun(*data, false, 100);
  std::vector<int> progress;
  ASSERT_TRUE(pcabootstrap(r, 100, [&progress](int percent) { progress.push_back(percent); }).refusal.isEmpty());
  EXPECT_EQ(progress, std::vector<int>{99});
}

// A column whose one differing value is not drawn has no spread: under the
// correlation matrix the bootstrap ends without limits (they stay 0); under
// the variance-covariance matrix it goes on.
TEST(PcaBootstrap, ReplicateWithoutSpread) {
  const TmyarrayP data = test::pcarecord({{1, 0}, {2, 0}, {3, 1}}, {"a", "b"});
  {
    Tpcaresult r = fullrun(*data, true, 100);
    const Tpcabootoutcome outcome = pcabootstrap(r, 100);
    EXPECT_TRUE(outcome.refusal.isEmpty());
    EXPECT_FALSE(r.bootok);
    EXPECT_EQ(r.bootn, 100);
    EXPECT_EQ(r.booteiglo[1], 0.0);
    EXPECT_EQ(r.bootloadhi[2][1], 0.0);
    EXPECT_EQ(outcome.warnings, QStringList{"Zero variance in column in bootstrap replicate"});
  }
  const TmyarrayP more = test::pcarecord({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 1}}, {"a", "b"});
  Tpcaresult r = fullrun(*more, false, 100);
  setruntimeseed(1);
  const Tpcabootoutcome outcome = pcabootstrap(r, 100);
  EXPECT_TRUE(outcome.refusal.isEmpty());
  EXPECT_TRUE(r.bootok);
  EXPECT_TRUE(outcome.warnings.isEmpty());
}

// Three rows drawn alike leave a replicate without variance: it ends the
// bootstrap without limits, also where the rows hold one-decimal values
// whose centring leaves residues near 1E-16 (the mean of 0.7 three times is
// 0.69999999999999984).
TEST(PcaBootstrap, ReplicateOfIdenticalRowsEndsTheBootstrap) {
  const std::vector<std::vector<double>> binary = {{0.5, 2}, {1, 4}, {3, 0.25}};
  const std::vector<std::vector<double>> decimal = {{0.7, 1.1}, {0.1, 33.3}, {2.675, 0.3}};
  for (const auto* rows : {&binary, &decimal}) {
    SCOPED_TRACE(rows == &binary ? "binary" : "decimal");
    Tpcaresult r = fullrun(*test::pcarecord(*rows, {"a", "b"}), false, 100);
    setruntimeseed(5);
    const Tpcabootoutcome outcome = pcabootstrap(r, 100);
    EXPECT_TRUE(outcome.refusal.isEmpty());
    EXPECT_FALSE(r.bootok);
    EXPECT_EQ(outcome.warnings, QStringList{"Total variance is zero in bootstrap replicate"});
  }
}

// One analysed variable: its one-element coefficient vectors have no spread,
// which is reported once, not at every comparison of every replicate.
TEST(PcaBootstrap, SingleVariableWarnsOnce) {
  const TmyarrayP data = test::pcarecord({{1}, {2}, {4}, {7}, {8}, {9}, {12}}, {"a"});
  Tpcaresult r = fullrun(*data, false, 30);
  setruntimeseed(3);
  const Tpcabootoutcome outcome = pcabootstrap(r, 30);
  EXPECT_TRUE(outcome.refusal.isEmpty());
  EXPECT_EQ(outcome.warnings, QStringList{"Zero variance"});
}

}  // namespace
}  // namespace vemra
