#include <gtest/gtest.h>

#include <analyses/stratigraphy/rasc.h>
#include <numerics/distributions.h>

#include "rascfixture.h"

namespace vemra {
namespace {

// A scaling state of N positions whose scores are all 9 (no data) until set.
Tscaling rascblankz(std::int32_t N) {
  Trascevents ev;
  ev.N = N;
  ev.events.setlength(1, N + 1);
  TarrayI order(N + 1);
  for (std::int32_t p = 1; p <= N; ++p) order[p] = p;
  Tscaling sc = scalinginit(ev, order, 1);
  sc.z.fill(9);
  for (std::int32_t p = 1; p <= N; ++p) sc.ircode[p] = sc.jircod[p] = p;
  return sc;
}

// Six wells, five events with some contradictions.
Tmyarray rascsixwells() {
  return rasctable({{1, 2, 3, 4, 5}, {2, 1, 3, 5, 4}, {1, 3, 2, 4, 0}, {0, 1, 2, 3, 4}, {1, 2, 4, 3, 5}, {2, 1, 3, 4, 5}},
                   {"A", "B", "C", "D", "E"});
}

TEST(RascScaling, NormalScoresKeepTheirWellCounts) {
  Tscaling sc = rascblankz(4);
  const double freq[4][2] = {{3, 0}, {0, 2}, {1.5, 0.5}, {0, 0}};  // (a, b) of pairs (1,2) (1,3) (1,4) (2,3)
  const std::int32_t pairs[4][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}};
  for (int i = 0; i < 4; ++i) {
    sc.z[pairs[i][0]][pairs[i][1]] = freq[i][0];
    sc.z[pairs[i][1]][pairs[i][0]] = freq[i][1];
  }
  compute_z(sc, rasczc);
  EXPECT_EQ(sc.z[1][2], rasczc);      // above in every common well: clamped
  EXPECT_EQ(sc.z[1][3], -rasczc);
  EXPECT_EQ(sc.z[1][4], invnormapprox(0.75));
  EXPECT_EQ(sc.z[2][3], 9);           // never together
  // Exact for clamped scores; within the accuracy of invnormapprox otherwise.
  for (int i = 0; i < 3; ++i) {
    const std::int32_t p = pairs[i][0], q = pairs[i][1];
    EXPECT_NEAR(sc.z[q][p] / (1 - normcdf(sc.z[p][q])), freq[i][0] + freq[i][1], i < 2 ? 1e-12 : 1e-5) << i;
  }
  // Back to frequencies: REORD with the identity order undoes compute_z.
  for (std::int32_t p = 1; p <= 4; ++p) sc.temporder[p] = p;
  REORD(sc, rasczc);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(sc.z[pairs[i][0]][pairs[i][1]], freq[i][0], 1e-6) << i;
    EXPECT_NEAR(sc.z[pairs[i][1]][pairs[i][0]], freq[i][1], 1e-6) << i;
  }
}

TEST(RascScaling, NoDataGivesDistanceZeroAndNoSpread) {
  // A and B never occur together; C lies below both.
  const Tmyarray a = rasctable({{1, 0, 2}, {0, 1, 2}}, {"A", "B", "C"});
  const Trascresult r = rasc(a, {});
  ASSERT_EQ(r.ev.N, 3);
  std::int32_t k = 0;  // the neighbouring pair A, B
  for (std::int32_t p = 1; p < 3; ++p) {
    const QString upper = a.colnames[r.ev.eventindices[r.scaling.ircode[p]] - 1];
    const QString lower = a.colnames[r.ev.eventindices[r.scaling.ircode[p + 1]] - 1];
    if (QStringList{upper, lower}.contains("A") && QStringList{upper, lower}.contains("B")) k = p;
  }
  ASSERT_GT(k, 0);
  EXPECT_EQ(r.scaling.qdar[k + 1] - r.scaling.qdar[k], 0);
  EXPECT_EQ(r.scaling.st[k], rascnospread);
}

TEST(RascScaling, SaturatedRunsEndADirection) {
  // Positions 7 and 8 of 8: above them five saturated pairs (l = 6..2), then
  // l = 1 with a difference of 0.5 that the run keeps out; the direct score 0.2.
  Tscaling sc = rascblankz(8);
  for (std::int32_t l = 2; l <= 6; ++l) sc.z[l][7] = sc.z[l][8] = rasczc;
  sc.z[1][7] = 0.5;
  sc.z[1][8] = 1.0;
  sc.z[7][8] = 0.2;
  dist(sc, rasczc);
  EXPECT_DOUBLE_EQ(sc.qdar[8] - sc.qdar[7], 0.2);
  EXPECT_EQ(sc.mpair[7], 1);
  // The weighted distance stops there too: the direct score alone.
  wdist(sc, rasczc);
  EXPECT_NEAR(sc.qdar[8] - sc.qdar[7], 0.2, 1e-12);
  // A run of four at the end of the direction is taken back from the count
  // (l = 6 the pair with a difference, l = 5..2 saturated, l = 1 no data).
  sc = rascblankz(8);
  sc.z[6][7] = 0.5;
  sc.z[6][8] = 1.0;
  for (std::int32_t l = 2; l <= 5; ++l) sc.z[l][7] = sc.z[l][8] = rasczc;
  sc.z[7][8] = 0.2;
  dist(sc, rasczc);
  EXPECT_DOUBLE_EQ(sc.qdar[8] - sc.qdar[7], (0.2 + 0.5) / 2);
  EXPECT_EQ(sc.mpair[7], 2);
}

TEST(RascScaling, ClampedScoresUseTheCorrectedProportion) {
  // A above B in all three wells: score 1.645; the weighted distance uses
  // the probit of (3 - 0.5)/3.
  const Trascresult r = rasc(rasctable({{1, 2}, {3, 5}, {2, 4}}, {"A", "B"}), {});
  EXPECT_EQ(r.scaling.passes, 1);
  EXPECT_NEAR(r.scaling.qdar[2], 0.967421566101701, 5e-4);  // scipy.stats.norm.ppf(5/6)
  EXPECT_EQ(r.scaling.ssize[1], 1);
  EXPECT_EQ(r.scaling.st[1], rascnospread);
}

// One informative well: every pair is seen once, above in all its wells, so
// the corrected proportion is (1 - 0.5)/1 and its probit 0. All distances are
// 0 and equal places never change: the ranked order stays after one pass
// (an approximated probit of 0.5 a little off 0 reversed it on every pass).
TEST(RascScaling, OneInformativeWellKeepsTheRankedOrder) {
  const Tmyarray a = rasctable({{0, 0, 0}, {1, 2, 3}}, {"A", "B", "C"});
  const Trascresult r = rasc(a, {});
  const Tscaling& sc = r.scaling;
  ASSERT_EQ(sc.N, 3);
  EXPECT_EQ(sc.passes, 1);
  QStringList ranked, scaled;
  for (std::int32_t p = 1; p <= 3; ++p) {
    ranked << a.colnames[r.ev.eventindices[r.rank[p]] - 1];
    scaled << a.colnames[r.ev.eventindices[sc.ircode[p]] - 1];
    EXPECT_EQ(sc.qdar[p], 0) << p;
  }
  EXPECT_EQ(scaled, ranked);
}

TEST(RascScaling, PassesAndCumulativeDistances) {
  const Tmyarray a = rascsixwells();
  const Trascresult r = rasc(a, {});
  const Tscaling& sc = r.scaling;
  EXPECT_GE(sc.passes, 1);
  EXPECT_LE(sc.passes, 5);
  for (std::int32_t p = 1; p < sc.N; ++p) EXPECT_LE(sc.qdar[p], sc.qdar[p + 1]) << p;
  // The scaled sequence is a permutation of the events.
  std::vector<bool> seen(static_cast<std::size_t>(sc.N + 1), false);
  for (std::int32_t p = 1; p <= sc.N; ++p) seen[static_cast<std::size_t>(sc.ircode[p])] = true;
  for (std::int32_t e = 1; e <= sc.N; ++e) EXPECT_TRUE(seen[static_cast<std::size_t>(e)]) << e;
  // When the ranked order holds, one pass and the ranked order.
  const Trascresult plain = rasc(rasctable({{1, 2, 3}, {1, 3, 2}, {1, 2, 3}, {2, 1, 3}}, {"A", "B", "C"}), {});
  EXPECT_EQ(plain.scaling.passes, 1);
  for (std::int32_t p = 1; p <= 3; ++p) EXPECT_EQ(plain.scaling.ircode[p], plain.rank[p]) << p;
}

}  // namespace
}  // namespace vemra
