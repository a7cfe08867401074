#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <analyses/ordination/detrend.h>
#include <numerics/numbertext.h>

#include "repeatedprofiles.h"

namespace vemra {
namespace {

// A samples-by-species table as the window hands it over: dcarr[species][sample].
TarrayDD dcatable(const std::vector<std::vector<double>>& samples) {
  const auto n = static_cast<std::int32_t>(samples.size()), m = static_cast<std::int32_t>(samples[0].size());
  TarrayDD t(m + 1, n + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= m; ++j) t[j][i] = samples[i - 1][j - 1];
  return t;
}

// 14 samples along a gradient of 9 species with Gaussian responses (R:
// set.seed(42); rpois of 12 exp(-(pos - opt)^2 / 8)).
const std::vector<std::vector<double>> dcagradient = {
    {15, 9, 7, 3, 0, 0, 0, 0, 0},   {13, 9, 17, 2, 1, 0, 0, 0, 0},  {9, 5, 17, 10, 4, 1, 0, 2, 0},
    {5, 2, 9, 9, 1, 4, 0, 0, 0},    {2, 10, 11, 10, 10, 0, 1, 0, 0}, {0, 3, 9, 19, 10, 3, 1, 1, 0},
    {0, 0, 3, 7, 13, 7, 3, 0, 0},   {0, 0, 3, 10, 12, 5, 6, 0, 0},  {0, 1, 2, 4, 10, 12, 6, 2, 0},
    {0, 1, 1, 4, 8, 2, 12, 5, 1},   {0, 0, 0, 2, 4, 9, 12, 7, 6},   {0, 0, 0, 2, 3, 8, 16, 11, 3},
    {0, 0, 0, 0, 1, 6, 12, 15, 13}, {0, 0, 0, 0, 1, 2, 8, 14, 4}};

struct Tdcareference {
  bool detrending;
  double eig[4];
  double sites[3][14];  // 100 score, axes 1..3
  double species1[9];   // 100 score, axis 1
};

// R: vegan::decorana(x, iweigh = 0, iresc = 4, ira = 0, mk = 26, short = 0)
// $evals.decorana and 100 scores(d, origin = FALSE); with iresc = 0, ira = 1
// $evals, whose first value is the first eigenvalue of vegan::cca(x).
const Tdcareference dcareferences[] = {
    {true,
     {0.699612895899, 0.032282369990, 0.009627506063, 0.002119579952},
     {{0.000, 22.763, 82.652, 94.813, 106.661, 151.438, 204.844, 206.104, 239.369, 275.784, 332.949, 333.959,
       389.310, 383.010},
      {54.930, 51.860, 51.062, 74.359, 29.292, 47.471, 47.787, 40.807, 48.046, 5.203, 56.551, 19.678, 62.666, 0.000},
      {0.000, 33.885, 41.265, 49.145, 47.320, 51.712, 67.447, 53.622, 59.883, 23.687, 60.694, 24.406, 68.982,
       11.694}},
     {-77.962, 27.509, 73.014, 136.916, 206.909, 270.726, 332.502, 411.316, 485.119}},
    {false,
     {0.69961289590, 0.31303111657, 0.07762841556, 0.04884021110},
     {{-228.739, -216.047, -148.770, -129.336, -126.079, -69.864, 8.341, 10.249, 57.307, 97.996, 164.726, 171.316,
       219.047, 216.760},
      {107.536, 82.373, 20.060, -6.307, -29.898, -79.259, -105.947, -97.258, -71.055, -25.605, 13.495, 19.621,
       81.492, 81.221},
      {43.017, 13.467, -20.374, -10.489, -29.058, -47.507, 22.115, 6.373, 52.280, 10.206, 19.319, 21.675, -27.936,
       -31.176}},
     {-275.395, -225.863, -193.857, -85.484, 5.447, 114.312, 194.742, 240.612, 281.370}},
};

// The integer scores are 100 scores truncated; allow one unit for rounding.
TEST(Detrended, AgreesWithDecorana) {
  const TarrayDD x = dcatable(dcagradient);
  for (const Tdcareference& ref : dcareferences) {
    SCOPED_TRACE(ref.detrending);
    Tdcaresult r = detrendedcorrespondence(x, 9, 14, ref.detrending, 26);
    ASSERT_EQ(r.refusal, "");
    EXPECT_TRUE(r.warnings.isEmpty());
    ASSERT_EQ(r.axes, 4);
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(r.eig[k], ref.eig[k - 1], 1e-6) << k;
    for (int k = 1; k <= 3; ++k)
      for (std::int32_t i = 1; i <= 14; ++i) {
        EXPECT_TRUE(r.hassample[i]);
        EXPECT_NEAR(r.sample[k][i], std::trunc(ref.sites[k - 1][i - 1]), 1.0) << k << " " << i;
      }
    for (std::int32_t j = 1; j <= 9; ++j) EXPECT_NEAR(r.species[1][j], std::trunc(ref.species1[j - 1]), 1.0) << j;
  }
}

// Samples and species without a positive cell get no score; the others keep
// the scores of the table without them, under their own numbers.
TEST(Detrended, EmptySamplesAndSpeciesAreLeftOut) {
  std::vector<std::vector<double>> rows = dcagradient;
  for (auto& row : rows) row.insert(row.begin() + 2, 0.0);  // species 3 empty
  rows.insert(rows.begin() + 5, std::vector<double>(10, 0.0));  // sample 6 empty
  rows[0][2] = -4;  // negative cells count as absent
  const Tdcaresult full = detrendedcorrespondence(dcatable(dcagradient), 9, 14, true, 26);
  const Tdcaresult gapped = detrendedcorrespondence(dcatable(rows), 10, 15, true, 26);
  EXPECT_FALSE(gapped.hassample[6]);
  EXPECT_FALSE(gapped.hasspecies[3]);
  for (int k = 1; k <= 3; ++k) {
    for (std::int32_t i = 1; i <= 14; ++i) EXPECT_EQ(gapped.sample[k][i < 6 ? i : i + 1], full.sample[k][i]);
    for (std::int32_t j = 1; j <= 9; ++j) EXPECT_EQ(gapped.species[k][j < 3 ? j : j + 1], full.species[k][j]);
  }
}

// The analysis does not depend on the table's scale: abundances near 1E140
// or 1E-300 give the eigenvalues and scores of the same table near 1.
TEST(Detrended, ScaleOfTheTableDoesNotMatter) {
  for (const bool detrending : {true, false}) {
    Tdcaresult unit = detrendedcorrespondence(dcatable(dcagradient), 9, 14, detrending, 26);
    for (const double factor : {1e140, 1e-300}) {
      std::vector<std::vector<double>> rows = dcagradient;
      for (auto& row : rows)
        for (double& v : row) v *= factor;
      Tdcaresult r = detrendedcorrespondence(dcatable(rows), 9, 14, detrending, 26);
      EXPECT_EQ(r.refusal + r.warnings.join('|'), "");
      ASSERT_EQ(r.axes, 4) << factor;
      for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(r.eig[k], unit.eig[k], 1e-12) << factor << ' ' << k;
        for (std::int32_t i = 1; i <= 14; ++i) EXPECT_NEAR(r.sample[k][i], unit.sample[k][i], 1) << factor;
      }
    }
  }
}

// Two species along 20 samples (the example sheet's first two columns): the
// first Lanczos step finds an axis exactly, leaving nothing of the next
// vector (b12 = 0), which is convergence, not a failure. Near 1E-298, as a
// sheet holds the values (15 digits), that happens on the first axis.
TEST(Detrended, AnAxisFoundExactlyIsNoFailure) {
  Tdcaresult own;
  for (const double factor : {1.0, 1e-298}) {
    std::vector<std::vector<double>> rows;
    for (int r = 3; r < 23; ++r) {
      rows.emplace_back();
      for (int c = 4; c < 6; ++c) {
        const double value = (r * 7 + c * 13) % 17 + 0.5 * c;
        ASSERT_TRUE(texttofloat(generalfloattext(value * factor, cellprecision, 0, u'.'), u'.', rows.back().emplace_back()));
      }
    }
    Tdcaresult r = detrendedcorrespondence(dcatable(rows), 2, 20, true, 26);
    EXPECT_EQ(r.refusal + r.warnings.join('|'), "") << factor;
    EXPECT_EQ(r.axes, 4) << factor;
    if (factor == 1.0) own = r;
    for (int k = 1; k <= 2; ++k) EXPECT_NEAR(r.eig[k], own.eig[k], 1e-9) << factor << ' ' << k;
  }
}

TEST(Detrended, StoreAndAxisFailures) {
  const TarrayDD zeros = dcatable(std::vector<std::vector<double>>(4, std::vector<double>(2, 0.0)));
  Tdcaresult r = detrendedcorrespondence(zeros, 2, 4, true, 26);
  EXPECT_EQ(r.refusal, "");
  EXPECT_EQ(r.warnings, QStringList{"Eigenanalysis failed for axis 1"});
  EXPECT_EQ(r.axes, 0);

  EXPECT_EQ(QUIKIN(dcatable(dcagradient), 9, 14, 14, 9, 80).refusal, "No more space for data");
  EXPECT_EQ(QUIKIN(dcatable(dcagradient), 9, 14, 14, 8, 1000).refusal, "Max number of rows 8 exceeded (9)");
  const Tdcastore store = QUIKIN(dcatable({{0, 2, 0}, {0, 0, 0}, {1, 3, 0}}), 3, 3, 3, 3, 10);
  ASSERT_TRUE(store.refusal.isEmpty());
  EXPECT_EQ(store.MI, 2);
  EXPECT_EQ(store.N, 2);
  EXPECT_EQ(store.INFLAG[2], 3);
  EXPECT_EQ(store.IX4[2], 2);
  EXPECT_EQ(store.IEND[2], 3);
  EXPECT_EQ(store.IDAT[3], 2);
}

// The "Segments" value acts within 10..46: 2 and 9 give 10 segments, 47 and
// 99 give 46; a table in two blocks (eigenvalue 1) is not stretched, its
// species scores scaled to a largest magnitude of 1.
TEST(Detrended, SegmentLimitsAndDisconnectedBlocks) {
  const TarrayDD x = dcatable(dcagradient);
  const auto axis2 = [&](std::int32_t segments) {
    Tdcaresult r = detrendedcorrespondence(x, 9, 14, true, segments);
    return std::vector<std::int32_t>(&r.sample[2][1], &r.sample[2][1] + 14);
  };
  EXPECT_EQ(axis2(2), axis2(10));
  EXPECT_EQ(axis2(9), axis2(10));
  EXPECT_EQ(axis2(47), axis2(46));
  EXPECT_EQ(axis2(99), axis2(46));
  EXPECT_NE(axis2(10), axis2(26));

  Tdcaresult blocks = detrendedcorrespondence(dcatable({{1, 0, 0}, {2, 1, 0}, {0, 0, 1}, {0, 0, 3}}), 3, 4, true, 26);
  EXPECT_NEAR(blocks.eig[1], 1.0, 1e-9);
  std::int32_t largest = 0;
  for (std::int32_t j = 1; j <= 3; ++j) largest = std::max(largest, std::abs(blocks.species[1][j]));
  EXPECT_EQ(largest, 100);
}

// Degenerate tables (disconnected blocks, identical or proportional rows, a
// single species): the axes that cannot be extracted fail with the message,
// the others give finite scores, in both modes.
TEST(Detrended, DegenerateTablesFailCleanly) {
  const std::vector<std::vector<std::vector<double>>> tables = {
      {{1, 0}, {2, 0}, {0, 1}, {0, 3}},
      {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
      {{1, 2}, {2, 4}, {3, 6}, {1, 2}},
      {{0, 5, 0}, {0, 1, 0}, {0, 2, 0}, {0, 7, 0}},
      {{3, 0, 0}, {0, 2, 0}, {0, 0, 4}, {1, 0, 0}, {0, 0, 1}},
  };
  for (const auto& rows : tables)
    for (const bool detrending : {true, false}) {
      const auto n = static_cast<std::int32_t>(rows.size()), m = static_cast<std::int32_t>(rows[0].size());
      Tdcaresult r;
      ASSERT_NO_THROW(r = detrendedcorrespondence(dcatable(rows), m, n, detrending, 26));
      EXPECT_EQ(r.warnings.isEmpty(), r.axes == 4);
      if (r.axes < 4) {
        EXPECT_EQ(r.warnings, QStringList{"Eigenanalysis failed for axis " + QString::number(r.axes + 1)});
      }
      for (int k = 1; k <= r.axes; ++k) EXPECT_TRUE(std::isfinite(r.eig[k]));
    }
}

// CUTUP with MK = 30 uses 26 segments, 3..28; SMOOTH leaves equal positive
// values alone and stops after three passes, which a vector with a zero
// shows: three passes smooth it, a fourth would spread it further.
TEST(Detrended, SegmentsAndSmoothing) {
  TarrayD X{0, 0.0, 1.0, 0.5, 0.999, 0.04};
  Tdcaints IX(6);
  CUTUP(X, IX, 5, 30);
  EXPECT_EQ(IX[1], 3);
  EXPECT_EQ(IX[2], 28);
  EXPECT_EQ(IX[3], 16);
  EXPECT_EQ(IX[4], 28);
  EXPECT_EQ(IX[5], 4);

  TarrayD equal{0, 2, 2, 2, 2, 2};
  SMOOTH(equal, 5);
  for (std::int32_t k = 1; k <= 5; ++k) EXPECT_DOUBLE_EQ(equal[k], 2);
  TarrayD spike{0, 0, 0, 4, 0, 0};
  SMOOTH(spike, 5);  // a zero keeps it going until three positive passes
  for (std::int32_t k = 1; k <= 5; ++k) EXPECT_GT(spike[k], 0);
  EXPECT_NEAR(spike[1] + spike[2] + spike[3] + spike[4] + spike[5], 4, 1e-12);
}

// Tables that read the same with samples and species both reversed give
// axes whose species scores are symmetric about zero: the largest and the
// smallest score are equal but for rounding, which must not pick the axis's
// direction. In another unit the scores are the same.
TEST(Detrended, SymmetricScoresKeepTheirDirectionInAnyUnit) {
  const std::vector<std::vector<std::vector<double>>> tables = {
      {{9, 3, 2, 11, 12}, {7, 4, 8, 7, 7}, {6, 8, 4, 11, 11}, {6, 11, 12, 7, 2},
       {2, 7, 12, 11, 6}, {11, 11, 4, 8, 6}, {7, 7, 8, 4, 7}, {12, 11, 2, 3, 9}},
      {{3, 12, 2, 9, 10, 5}, {12, 6, 11, 7, 8, 10}, {1, 1, 8, 8, 12, 4}, {3, 8, 4, 6, 10, 10},
       {10, 10, 6, 4, 8, 3}, {4, 12, 8, 8, 1, 1}, {10, 8, 7, 11, 6, 12}, {5, 10, 9, 2, 12, 3}}};
  for (const auto& rows : tables) {
    const auto n = static_cast<std::int32_t>(rows.size()), m = static_cast<std::int32_t>(rows[0].size());
    const Tdcaresult own = detrendedcorrespondence(dcatable(rows), m, n, true, 26);
    for (const double factor : {3.0, 7.0, 0.1, 1e-3, 1e-6}) {
      std::vector<std::vector<double>> scaled = rows;
      for (auto& row : scaled)
        for (double& v : row) v *= factor;
      const Tdcaresult r = detrendedcorrespondence(dcatable(scaled), m, n, true, 26);
      ASSERT_EQ(r.axes, own.axes) << factor;
      for (int k = 1; k <= own.axes; ++k)
        for (std::int32_t j = 1; j <= m; ++j)
          EXPECT_NEAR(r.species[k][j], own.species[k][j], 1) << m << " species, axis " << k << " times " << factor;
    }
  }
}

// Twenty samples of three profiles, each repeated (and times 1.4, which no
// binary fraction holds, as a decimal table is): with detrending the one
// axis of inertia, and axes of eigenvalue 0 after it rather than the
// rounding of an eigenvalue of 0.
TEST(Detrended, AxesOfNoInertiaHaveEigenvalueZero) {
  for (const double factor : {1.0, 1.4}) {
    const std::vector<std::vector<double>> rows = test::repeatedprofiles(factor);
    const Tdcaresult r = detrendedcorrespondence(dcatable(rows), 4, 20, true, 26);
    ASSERT_EQ(r.axes, 4) << factor;
    EXPECT_GT(r.eig[1], 0.01) << factor;
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(r.eig[k], 0.0) << factor << " " << k;
  }
}

// Rows equal within rounding (every second one a unit in its last place
// higher, as 0.1 + 0.2 beside 0.3) are as identical as equal rows: one
// profile has no axis at all, and three profiles repeated have the axes of
// the exact table, their axes without inertia scoring every sample and
// species 0 rather than a direction the rounding picks.
TEST(Detrended, RowsEqualWithinRoundingAreIdenticalRows) {
  const auto bumped = [](std::vector<std::vector<double>> rows) {
    for (std::size_t r = 1; r < rows.size(); r += 2)
      for (double& v : rows[r]) v = std::nextafter(v, HUGE_VAL);
    return rows;
  };
  const std::vector<std::vector<double>> single(12, {0.9, 1.35, 2.4, 2.1});
  for (const auto& rows : {single, bumped(single)}) {
    const Tdcaresult r = detrendedcorrespondence(dcatable(rows), 4, 12, true, 26);
    EXPECT_EQ(r.axes, 0);
    EXPECT_EQ(r.warnings, QStringList{"Eigenanalysis failed for axis 1"});
  }
  const std::vector<std::vector<double>> three = test::repeatedprofiles(0.6);
  const Tdcaresult own = detrendedcorrespondence(dcatable(three), 4, 20, true, 26);
  const Tdcaresult twin = detrendedcorrespondence(dcatable(bumped(three)), 4, 20, true, 26);
  ASSERT_EQ(own.axes, 4);
  ASSERT_EQ(twin.axes, own.axes);
  for (int k = 1; k <= own.axes; ++k) {
    EXPECT_EQ(twin.eig[k], own.eig[k]) << k;
    for (std::int32_t j = 1; j <= 4; ++j) {
      EXPECT_NEAR(twin.species[k][j], own.species[k][j], 1) << "axis " << k << " species " << j;
      if (own.eig[k] == 0) {
        EXPECT_EQ(own.species[k][j], 0) << "axis " << k << " species " << j;
      }
    }
    for (std::int32_t i = 1; i <= 20 && own.eig[k] == 0; ++i) {
      EXPECT_EQ(own.sample[k][i], 0) << "axis " << k << " sample " << i;
    }
  }
}

}  // namespace
}  // namespace vemra
