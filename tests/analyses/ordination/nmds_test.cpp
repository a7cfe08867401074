#include <gtest/gtest.h>

#include <algorithm>
#include <QString>

#include <cmath>

#include <analyses/ordination/nmds.h>
#include <numerics/distances.h>
#include <numerics/runtimerandom.h>
#include <numerics/series.h>

#include "../../support/scripteddialogs.h"

namespace vemra {
namespace {

// The Euclidean distances between the points (xs[i], ys[i]).
TarrayDD planedistances(const std::vector<double>& xs, const std::vector<double>& ys) {
  const auto M = static_cast<std::int32_t>(xs.size());
  TarrayDD d(M + 1, M + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M; ++j) d[i][j] = std::hypot(xs[i - 1] - xs[j - 1], ys[i - 1] - ys[j - 1]);
  return d;
}

// The 5 x 5 grid of points, x running fastest.
void grid5(std::vector<double>& xs, std::vector<double>& ys) {
  for (std::int32_t y = 1; y <= 5; ++y)
    for (std::int32_t x = 1; x <= 5; ++x) {
      xs.push_back(x);
      ys.push_back(y);
    }
}

// Procrustes correlation of two plane configurations (as vegan::protest's
// t0): the sum of the singular values of the cross-product of the centred
// configurations over the root of the product of their sums of squares.
double procrustescorrelation(const TarrayD& x1, const TarrayD& y1, const std::vector<double>& x2,
                             const std::vector<double>& y2) {
  const auto n = static_cast<std::int32_t>(x2.size());
  double m[4] = {0, 0, 0, 0};
  for (std::int32_t i = 1; i <= n; ++i) {
    m[0] += x1[i] / n;
    m[1] += y1[i] / n;
    m[2] += x2[i - 1] / n;
    m[3] += y2[i - 1] / n;
  }
  double a = 0, b = 0, c = 0, d = 0, s1 = 0, s2 = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double p = x1[i] - m[0], q = y1[i] - m[1], u = x2[i - 1] - m[2], v = y2[i - 1] - m[3];
    a += p * u;
    b += p * v;
    c += q * u;
    d += q * v;
    s1 += p * p + q * q;
    s2 += u * u + v * v;
  }
  const double nuclear = std::max(std::hypot(a + d, b - c), std::hypot(a - d, b + c));
  return nuclear / std::sqrt(s1 * s2);
}

// Four points with distances 1, 2, 1 / 2, 3 / 1 for the pairs (0,1), (0,2),
// (0,3) / (1,2), (1,3) / (2,3): a block of three 1s (ranks 1..3), two 2s
// (4..5) and the 3 alone (6).
TEST(NmdsPrep, TieBlocksShareTheirRankInterval) {
  TarrayDD d(5, 5);
  const double pairs[6] = {1, 2, 1, 2, 3, 1};
  std::int32_t p = 0;
  for (std::int32_t i = 1; i <= 4; ++i)
    for (std::int32_t j = i + 1; j <= 4; ++j) d[i][j] = d[j][i] = pairs[p++];
  const Tnmdsranks r = nmdsprep(d, 4);
  ASSERT_EQ(r.pairs(), 6);
  EXPECT_EQ(nmdspair(0, 3, 4), 3);
  EXPECT_EQ(nmdspair(2, 3, 4), 6);
  const std::int64_t lo[7] = {0, 1, 4, 1, 4, 6, 1}, hi[7] = {0, 3, 5, 3, 5, 6, 3};
  for (std::int32_t k = 1; k <= 6; ++k) {
    EXPECT_EQ(r.intervals[k].lo, lo[k]) << k;
    EXPECT_EQ(r.intervals[k].hi, hi[k]) << k;
  }
  // Obtained ranks: pair 5 first, then 1, 2, 3, 4, 6. Pair 5 (interval 6..6)
  // at rank 1 is 5 too low, pair 2 (4..5) at rank 3 is 1 too low; pair 6
  // (1..3) at rank 6 is 3 too high, pair 3 (1..3) at rank 4 is 1 too high;
  // pairs 1 and 4 lie within their intervals.
  std::vector<std::int32_t> rf(7);
  nmdsfcal(r, {0, 5, 1, 2, 3, 4, 6}, rf);
  EXPECT_EQ(rf, (std::vector<std::int32_t>{0, 0, 1, -1, 0, 5, -3}));
  // Stress: (T_k - k) = 6-1, 1-2, 4-3, 1-4, 4-5, 1-6 over the sum of k^2 = 91.
  EXPECT_DOUBLE_EQ(nmdsstress(r, {0, 5, 1, 2, 3, 4, 6}), std::sqrt((25.0 + 1 + 1 + 9 + 1 + 25) / 91));
}

TEST(NmdsRenorm, CentresAndScalesToUnitSumOfSquares) {
  Tnmdsconfig c = {{1, 2, 6}, {0, 4, 2}};
  ASSERT_TRUE(nmdsrenorm(c));
  double ss = 0;
  for (const auto& axis : c) {
    EXPECT_NEAR(axis[0] + axis[1] + axis[2], 0, 1e-15);
    for (double v : axis) ss += v * v;
  }
  EXPECT_NEAR(ss, 1, 1e-15);
  EXPECT_NEAR(c[0][0], -2 / std::sqrt(22.0), 1e-15);  // (-2, -1, 3) and (-2, 2, 0): 22
  Tnmdsconfig same = {{3, 3}, {1, 1}};
  EXPECT_FALSE(nmdsrenorm(same));
  EXPECT_EQ(same[0][0], 0);
}

// The stress of 305 points: the squared ranks pass 2^31.
TEST(NmdsStress, LargeRankSumsStayExact) {
  Tnmdsranks r;
  r.M = 305;
  const std::int64_t P = 305 * 304 / 2;
  r.intervals.resize(P + 1);
  std::vector<std::int32_t> reversed(P + 1);
  for (std::int32_t k = 1; k <= P; ++k) {
    r.intervals[k] = {k, k};
    reversed[k] = P + 1 - k;
  }
  long double num = 0, den = 0;
  for (std::int64_t k = 1; k <= P; ++k) {
    num += static_cast<long double>(P + 1 - 2 * k) * (P + 1 - 2 * k);
    den += static_cast<long double>(k) * k;
  }
  EXPECT_NEAR(nmdsstress(r, reversed), std::sqrt(static_cast<double>(num / den)), 1e-12);
}

TEST(NmdsRun, TwoPointsDoNotMoveAfterTheFirstNormalisation) {
  const TarrayDD d = planedistances({0, 3}, {0, 4});
  const Tnmdsranks r = nmdsprep(d, 2);
  EXPECT_EQ(r.intervals[1].lo, 1);
  EXPECT_EQ(r.intervals[1].hi, 1);
  const Tnmdsrun run = nmdsrun(r, {{0, 3}, {0, 4}});
  EXPECT_EQ(run.steps, 1);
  EXPECT_EQ(run.stress, 0);
  // Centred (1.5, 2) and (-1.5, -2), divided by sqrt(12.5).
  EXPECT_NEAR(run.rval[0][1], 1.5 / std::sqrt(12.5), 1e-15);
  EXPECT_NEAR(run.rval[1][1], 2 / std::sqrt(12.5), 1e-15);
}

// A start whose distance order matches the input order moves nowhere and
// stops after one step; a start in another order moves, the pair ranked too
// low pushed apart.
TEST(NmdsRun, MatchingOrderStopsAtOnceAndDiscrepanciesMoveThePoints) {
  const TarrayDD d = planedistances({0, 1, 3, 7}, {0, 0, 0, 0});
  const Tnmdsranks r = nmdsprep(d, 4);
  const Tnmdsrun still = nmdsrun(r, {{0, 1.5, 3.5, 8}, {0, 0, 0, 0}});
  EXPECT_EQ(still.steps, 1);
  EXPECT_EQ(still.stress, 0);
  const Tnmdsrun moved = nmdsrun(r, {{0, 5, 6, 9}, {0, 0, 0, 0}});
  EXPECT_GT(moved.steps, 1);
  // The start's order 4, 6, 5, 1, 2, 3 has T_k - k = 1, 2, 2, -3, -2, 0.
  EXPECT_DOUBLE_EQ(nmdsstress(r, {0, 4, 6, 5, 1, 2, 3}), std::sqrt(22.0 / 91));
  EXPECT_LT(moved.stress, std::sqrt(22.0 / 91));
}

// The sorts of the steps give SPSORT's order: the same run, to the last
// bit, from a random start. Whole-number x coordinates give tied input
// distances; 300 points of random coordinates fill many bucket groups, and
// their later steps re-sort the order of the step before.
TEST(NmdsRun, BucketSortedStepsEqualSpsortSteps) {
  for (const bool whole : {true, false}) {
    const std::int32_t M = whole ? 40 : 300;
    setruntimeseed(99);
    std::vector<double> xs, ys;
    for (std::int32_t i = 0; i < M; ++i) {
      xs.push_back(whole ? std::floor(10 * runtimerandom()) : runtimerandom());
      ys.push_back(runtimerandom());
    }
    const TarrayDD d = planedistances(xs, ys);
    const Tnmdsranks r = nmdsprep(d, M);
    const Tnmdsconfig start = nmdsrandomstart(M, 2);
    const Tnmdsrun fast = nmdsrun(r, start), reference = nmdsrun(r, start, false);
    EXPECT_EQ(fast.rval, reference.rval) << M;
    EXPECT_EQ(fast.iperm, reference.iperm) << M;
    EXPECT_EQ(fast.steps, reference.steps) << M;
    EXPECT_EQ(fast.stress, reference.stress) << M;
  }
}

// Bray-Curtis distances of M samples along a coenocline of 30 species:
// species j peaks at 10 j / 30 along a gradient that sample i takes at
// 10 i / M, with a wavy background.
TarrayDD coenoclinedistances(std::int32_t M) {
  const std::int32_t N = 30;
  TarrayDD x(M + 1, N + 1), d;
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) {
      const double t = 10.0 * i / M - 10.0 * j / N;
      x[i][j] = std::floor(20 * std::exp(-t * t / 4) + 3 * (1 + std::sin(0.7 * i * j)));
    }
  std::int32_t err = 0;
  distbraycurtis(x, d, M, N, err);
  return d;
}

// On 60 samples every run settles with the full step; its steps and stress
// are those of the runs before the step factor could shrink.
TEST(NmdsRun, RunsThatSettleWithTheFullStepKeepTheirResult) {
  const TarrayDD d = coenoclinedistances(60);
  const Tnmdsranks ranks = nmdsprep(d, 60);
  setruntimeseed(1);
  std::vector<Tnmdsconfig> starts{nmdspcostart(d, 60, 2).config};
  for (std::int32_t run = 2; run <= 11; ++run) starts.push_back(nmdsrandomstart(60, 2));
  const std::int32_t steps[11] = {9, 51, 51, 98, 39, 27, 76, 36, 79, 44, 91};
  const double stress[11] = {0.053054182616166991, 0.052155539407064681, 0.052134568546264866,
                             0.052161363725638982, 0.05215505229045235,  0.052155871058325164,
                             0.052168720920870923, 0.052152865391727025, 0.052162223845687153,
                             0.052147931577220738, 0.052150574750183865};
  for (std::int32_t run = 0; run < 11; ++run) {
    const Tnmdsrun r = nmdsrun(ranks, starts[run]);
    EXPECT_EQ(r.steps, steps[run]) << run;
    EXPECT_EQ(r.stress, stress[run]) << run;
  }
}

// On 500 samples the full step overshoots: the points swing in a cycle of
// stress near 0.45 up to the 500-step cap. The shrinking step settles the
// run on the stopping rule at a stress below 0.06.
TEST(NmdsRun, OvershootingRunsShrinkTheirStepAndSettle) {
  const TarrayDD d = coenoclinedistances(500);
  const Tnmdsrun r = nmdsrun(nmdsprep(d, 500), nmdspcostart(d, 500, 2).config);
  EXPECT_LT(r.steps, 500);
  EXPECT_LT(r.stress, 0.06);
}

// The start from principal coordinates of a plane configuration is that
// configuration, centred, up to rotation, in the distances' power-of-two
// unit (the largest distance brought into [0.5, 1)): the 5 x 5 grid's
// largest distance 4 sqrt(2) makes it 1/8 of the plane. The distances in
// any unit give that configuration, also near 1E-298, where their squares
// underflow.
TEST(NmdsStart, PrincipalCoordinatesRecoverThePlane) {
  std::vector<double> xs, ys;
  grid5(xs, ys);
  for (const double unit : {1.0, 1e-298, 1e160}) {
    SCOPED_TRACE(unit);
    TarrayDD d = planedistances(xs, ys);
    for (std::int32_t i = 1; i <= 25; ++i)
      for (std::int32_t j = 1; j <= 25; ++j) d[i][j] *= unit;
    const Tnmdsstart start = nmdspcostart(d, 25, 2);
    EXPECT_TRUE(start.warnings.isEmpty());
    const Tnmdsconfig& c = start.config;
    TarrayD x(26), y(26);
    for (std::int32_t i = 0; i < 25; ++i) {
      x[i + 1] = c[0][i];
      y[i + 1] = c[1][i];
    }
    EXPECT_NEAR(procrustescorrelation(x, y, xs, ys), 1, 1e-12);
    double ss = 0;
    for (std::int32_t i = 1; i <= 25; ++i) ss += x[i] * x[i] + y[i] * y[i];
    // 25 points of variance 2 in each direction, in the distances' unit.
    const double inunit = unit * unitscalefor(4 * std::sqrt(2.0) * unit);
    EXPECT_NEAR(ss, 100 * inunit * inunit, 1e-9);
  }
}

// R: vegan::protest(vegan::monoMDS(dist(grid), y = cmdscale(dist(grid), 2))$points, grid)$t0
// and the same of MASS::isoMDS give 1 on the 5 x 5 grid: the scaling must
// recover the grid.
TEST(Nmds, RecoversTheGridAlikeOnOneAndAllCores) {
  std::vector<double> xs, ys;
  grid5(xs, ys);
  const TarrayDD d = planedistances(xs, ys);
  TarrayDD data(26, 3);
  for (std::int32_t i = 1; i <= 25; ++i) {
    data[i][1] = i == 7 ? 4 : 0;  // one row only: that row's scores
    data[i][2] = 0;               // sums to 0: scores 0
  }
  setruntimeseed(12345);
  const Tnmdsresult r = nmds(d, 25, 2, TarrayDD(), 0, data, 2, {}, false);
  setruntimeseed(12345);
  const Tnmdsresult q = nmds(d, 25, 2, TarrayDD(), 0, data, 2, {}, true);
  EXPECT_GE(procrustescorrelation(r.vec1, r.vec2, xs, ys), 0.99);
  // The grid recovered: every pair ranked within its tie block, so the
  // stress is that of the blocks alone, sum (lo - k)^2 over sum k^2.
  const Tnmdsranks ranks = nmdsprep(d, 25);
  double num = 0, den = 0;
  for (std::int64_t p = 1; p <= ranks.pairs(); ++p) {
    const double size = static_cast<double>(ranks.intervals[p].hi - ranks.intervals[p].lo + 1);
    num += (size - 1) * (2 * size - 1) / 6;  // each pair's share of its block's 0^2 + ... + (size - 1)^2
  }
  for (std::int64_t k = 1; k <= ranks.pairs(); ++k) den += static_cast<double>(k) * k;
  EXPECT_NEAR(r.beststress, std::sqrt(num / den), 1e-12);
  for (std::int32_t i = 1; i <= 25; ++i) {
    EXPECT_EQ(r.vec1[i], q.vec1[i]);
    EXPECT_EQ(r.vec2[i], q.vec2[i]);
  }
  EXPECT_EQ(r.beststress, q.beststress);
  EXPECT_EQ(r.bestrun, q.bestrun);
  EXPECT_LE(r.vec1[1], r.vec1[25]);
  EXPECT_LE(r.vec2[1], r.vec2[25]);
  EXPECT_EQ(r.colscores[1][1], r.vec1[7]);
  EXPECT_EQ(r.colscores[1][2], r.vec2[7]);
  EXPECT_EQ(r.colscores[2][1], 0);
  EXPECT_GE(r.ax1r2, 0);
  EXPECT_LE(r.ax1r2, 1);
  EXPECT_EQ(r.shepvec2[300], 300);
  EXPECT_EQ(r.shepvec1.length(), 301);
}

// One run after the other, progress is the share of the 11 x 500 steps the
// runs may take: reported before each run (trunc(run * 100 / 11)) and
// within the runs as it grows.
TEST(Nmds, ProgressGrowsWithinTheRuns) {
  std::vector<double> xs, ys;
  grid5(xs, ys);
  TarrayDD data(26, 3);
  setruntimeseed(12345);
  std::vector<int> reports;
  nmds(planedistances(xs, ys), 25, 2, TarrayDD(), 0, data, 2, [&](int p) { reports.push_back(p); }, false);
  EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()) &&
              std::adjacent_find(reports.begin(), reports.end()) == reports.end());
  int within = 0;
  for (int run = 0; run < 11; ++run) {
    EXPECT_NE(std::find(reports.begin(), reports.end(), run * 100 / 11), reports.end()) << run;
    within += static_cast<int>(std::count_if(reports.begin(), reports.end(), [run](int p) {
      return p > run * 100 / 11 && p < (run + 1) * 100 / 11;
    }));
  }
  EXPECT_GT(within, 0);
}

// The target ranks are one table of 8 bytes a pair that every run reads; a
// run works in 16 bytes a pair of its own (a distance, a place in the order
// and a discrepancy) beside arrays the size of the configuration and the
// bucket sort's two tables of counts (at most 1025 each), and keeps its
// order in 4 bytes a pair.
TEST(NmdsRun, RanksAreSharedAndARunHoldsSixteenBytesAPair) {
  const std::int32_t M = 300;
  const std::int64_t P = M * (M - 1) / 2;
  setruntimeseed(5);
  std::vector<double> xs, ys;
  for (std::int32_t i = 0; i < M; ++i) {
    xs.push_back(runtimerandom());
    ys.push_back(runtimerandom());
  }
  const Tnmdsranks r = nmdsprep(planedistances(xs, ys), M);
  EXPECT_EQ(r.intervals.capacity() * sizeof(r.intervals[0]), static_cast<std::size_t>(8 * (P + 1)));
  const Tnmdsrun run = nmdsrun(r, nmdsrandomstart(M, 2));
  EXPECT_EQ(run.iperm.capacity() * sizeof(run.iperm[0]), static_cast<std::size_t>(4 * (P + 1)));
  EXPECT_GE(run.workbytes, 16 * P);
  EXPECT_LE(run.workbytes, 16 * (P + 1) + 64 * M + 2 * 1025 * 8);
}

// Two rows: one pair, stress 0 in every run, so the first run stays; a
// single pair has no correlation, so the axes' R² are undefined.
TEST(Nmds, TwoRowsKeepTheFirstRun) {
  const TarrayDD d = planedistances({0, 3}, {0, 4});
  TarrayDD data(3, 3);
  const Tnmdsresult r = nmds(d, 2, 3, TarrayDD(), 0, data, 2, {}, false);
  EXPECT_EQ(r.bestrun, 1);
  EXPECT_EQ(r.beststress, 0);
  EXPECT_EQ(r.vec3.length(), 3);
  EXPECT_EQ(r.ax1r2, missingvalue);
  EXPECT_EQ(r.ax2r2, missingvalue);
}

// A progress report that throws (Stop pressed) ends the runs under way and
// its exception leaves nmds, on one core and on all.
TEST(Nmds, WhatProgressThrowsLeavesOnceTheRunsHaveEnded) {
  struct Tstopped {};
  std::vector<double> xs, ys;
  for (std::int32_t i = 0; i < 60; ++i) {
    xs.push_back(std::sin(i * 0.7) * i);
    ys.push_back(std::cos(i * 1.3) + i % 7);
  }
  const TarrayDD d = planedistances(xs, ys);
  TarrayDD data(61, 3);
  for (const bool parallel : {true, false}) {
    int calls = 0;
    EXPECT_THROW(nmds(d, 60, 2, TarrayDD(), 0, data, 2,
                      [&calls](int) {
                        ++calls;
                        throw Tstopped{};
                      },
                      parallel),
                 Tstopped)
        << parallel;
    EXPECT_EQ(calls, 1) << parallel;
  }
}

// Eight rows at two places by turns lie on a line: the second axis has no
// spread, its scores 0, whatever the unit (the coinciding points, pushed
// apart along the directions their rounding made, left it 3E-9 and 2E-10).
TEST(Nmds, PointsOnALineHaveNoSecondAxis) {
  for (const double unit : {1.0, 0.1, 0.7}) {
    SCOPED_TRACE(unit);
    std::vector<double> xs, ys;
    for (int i = 0; i < 8; ++i) {
      xs.push_back(QString::number((i % 2 ? 1 : 2) * unit, 'g', 12).toDouble());
      ys.push_back(QString::number((i % 2 ? 32 : 4) * unit, 'g', 12).toDouble());
    }
    TarrayDD data(9, 3);
    const Tnmdsresult r = nmds(planedistances(xs, ys), 8, 2, TarrayDD(), 0, data, 2, {}, false);
    for (std::int32_t i = 1; i <= 8; ++i) {
      EXPECT_NEAR(std::fabs(r.vec1[i]), std::sqrt(0.125), 1e-12) << i;
      EXPECT_EQ(r.vec2[i], 0.0) << i;
    }
  }
}

// Points on a line symmetric about its middle, which two of them occupy:
// those score 0, not the rounding that centring the configuration leaves
// (1.4E-17).
TEST(Nmds, PointsAtTheCentreScoreZero) {
  std::vector<double> xs, ys;
  for (int r = 3; r < 23; ++r) {
    xs.push_back(0.5);
    ys.push_back(((r * 7 + 65) % 17) + 2.5);
  }
  TarrayDD data(21, 3);
  const Tnmdsresult r = nmds(planedistances(xs, ys), 20, 2, TarrayDD(), 0, data, 2, {}, false);
  EXPECT_EQ(r.vec1[2], 0.0);
  EXPECT_EQ(r.vec1[19], 0.0);
  EXPECT_NE(r.vec1[1], 0.0);
}

// Three places, each of several rows: the rows of a place are one point, at
// distance 0 from their group's centroid, not at the rounding of their
// scores (1E-16, which the table showed).
TEST(Nmds, RowsAtOnePlaceLieOnTheirCentroid) {
  for (const double unit : {1.0, 0.1, 0.7}) {
    SCOPED_TRACE(unit);
    const double places[3][2] = {{1.5, 2.25}, {2.5, 1.75}, {3, 3.25}};
    std::vector<double> xs, ys;
    TarrayI groups(21);
    for (int i = 0; i < 20; ++i) {
      xs.push_back(QString::number(places[i % 3][0] * unit, 'g', 12).toDouble());
      ys.push_back(QString::number(places[i % 3][1] * unit, 'g', 12).toDouble());
      groups[i + 1] = i % 3 + 1;
    }
    TarrayDD data(21, 3);
    const Tnmdsresult r = nmds(planedistances(xs, ys), 20, 2, TarrayDD(), 0, data, 2, {}, false);
    const TarrayD spread = nmdscentroiddistances(r, groups, 3);
    for (std::int32_t i = 1; i <= 20; ++i) EXPECT_EQ(spread[i], 0.0) << i;
  }
}

// An environmental column without spread has no correlation with the axes:
// 0, for values equal within rounding (0.3 beside 0.1 + 0.2) as for equal
// ones, not a correlation of their rounding nor the 0 / 0 of equal values.
TEST(Nmds, EnvironmentalColumnWithoutSpreadCorrelatesZero) {
  std::vector<double> xs, ys;
  grid5(xs, ys);
  TarrayDD data(26, 3), env(26, 3);
  for (std::int32_t i = 1; i <= 25; ++i) {
    env[i][1] = 0.5;
    env[i][2] = i % 2 ? 0.3 : 0.1 + 0.2;
  }
  const Tnmdsresult r = nmds(planedistances(xs, ys), 25, 2, env, 2, data, 2, {}, false);
  for (std::int32_t e = 1; e <= 2; ++e) {
    EXPECT_EQ(r.envcorr1[e], 0.0) << e;
    EXPECT_EQ(r.envcorr2[e], 0.0) << e;
  }
}

// Identical rows: the principal coordinates start is all zero; the
// degenerate matrix and the collapsed configuration are reported.
TEST(Nmds, IdenticalRowsReportCoincidingPoints) {
  test::TdialogScope scope;
  TarrayDD d(4, 4), data(4, 3);
  const Tnmdsresult r = nmds(d, 3, 2, TarrayDD(), 0, data, 2, {}, false);
  EXPECT_EQ(r.warnings, (QStringList{"Degenerate input matrix for eigenanalysis - aborting", "All points coincide"}));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

}  // namespace
}  // namespace vemra
