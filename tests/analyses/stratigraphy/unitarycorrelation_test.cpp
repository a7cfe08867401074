#include <QThreadPool>
#include <gtest/gtest.h>

#include <numerics/runpool.h>

#include <cmath>

#include "analyses/stratigraphy/unitarycorrelation.h"
#include "unitarygraphfixture.h"

namespace vemra {
namespace {

levelT unitarysample(std::int32_t section, std::int32_t ua1, std::int32_t ua2, const std::vector<std::int32_t>& taxa = {}) {
  levelT lev = unitarylevel(taxa);
  lev.section = section;
  lev.ua1 = ua1;
  lev.ua2 = ua2;
  return lev;
}

TEST(Unitarycorrelation, SamplesGetTheRangeOfUAsHoldingThem) {
  const Tlevellist uas = {unitarylevel({1}), unitarylevel({1, 2}), unitarylevel({2, 3}), unitarylevel({2, 3, 4})};
  Tlevellist samples = {unitarylevel({3}), unitarylevel({}), unitarylevel({1}), unitarylevel({1, 4})};
  correlate(samples, uas);
  const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
      {3, 4}, {nocorrelation, 0}, {1, 2}, {nocorrelation, 0}};
  for (std::size_t k = 0; k < samples.size(); ++k) {
    EXPECT_EQ(samples[k].ua1, expected[k].first) << k;
    EXPECT_EQ(samples[k].ua2, expected[k].second) << k;
  }
}

TEST(Unitarycorrelation, ReproducibilityAndSuperposedUAs) {
  // Section 1: UA 2 alone, UAs 2 .. 4 (overlaps the identified UA 2), UAs
  // 4 .. 5, and a sample correlated with no UA. Section 2: UAs 1 and 3 alone,
  // and UAs 1 .. 3 overlapping them.
  const Tlevellist samples = {unitarysample(1, 2, 2),  unitarysample(1, 2, 4), unitarysample(1, 4, 5),
                              unitarysample(1, nocorrelation, 0), unitarysample(2, 3, 3), unitarysample(2, 1, 1),
                              unitarysample(2, 1, 3)};
  const TarrayII BGL = reproducibility(samples, 5, 2);
  const std::vector<std::int32_t> section1 = {0, 2, 0, 1, 1}, section2 = {2, 0, 2, 0, 0};
  for (std::int32_t u = 1; u <= 5; ++u) {
    EXPECT_EQ(BGL[u][1], section1[static_cast<std::size_t>(u - 1)]) << u;
    EXPECT_EQ(BGL[u][2], section2[static_cast<std::size_t>(u - 1)]) << u;
  }
  const TarrayII Bp = computeBp(BGL, 5, 2);
  EXPECT_EQ(Bp[1][3], 1);
  EXPECT_EQ(Bp[3][1], -1);
  EXPECT_EQ(Bp[2][4], 0);  // 4 has code 1 only
  EXPECT_EQ(Bp[1][2], 0);  // never both 2 in one section
  EXPECT_EQ(Bp[2][2], 0);
}

TEST(Unitarycorrelation, BiozoneMerges) {
  // 1 below 2 and 1 below 3: the path is 1, 2; UA 3 shares most with UA 1.
  const Tlevellist uas = {unitarylevel({1, 2}), unitarylevel({3}), unitarylevel({1, 4})};
  TarrayII Bp(4, 4);
  Bp[1][2] = 1, Bp[2][1] = -1, Bp[1][3] = 1, Bp[3][1] = -1;
  reducebiozones(Bp, uas, 3);
  EXPECT_EQ(Bp[3][1], -11);
  EXPECT_EQ(Bp[1][3], 11);
  EXPECT_EQ(Bp[1][2], 1);
  // A UA sharing nothing with a path UA gets no merge; a merge with an
  // unrelated UA is 10 both ways.
  const Tlevellist other = {unitarylevel({1}), unitarylevel({2, 5}), unitarylevel({5}), unitarylevel({6})};
  TarrayII Bq(5, 5);
  Bq[1][2] = 1, Bq[2][1] = -1;
  reducebiozones(Bq, other, 4);
  EXPECT_EQ(Bq[3][2], 10);
  EXPECT_EQ(Bq[2][3], 10);
  for (std::int32_t u = 1; u <= 4; ++u) EXPECT_EQ(Bq[4][u], 0);
  // Several UAs and no superposition: nothing is suggested.
  TarrayII none(3, 3);
  reducebiozones(none, {unitarylevel({1}), unitarylevel({1})}, 2);
  EXPECT_EQ(none[1][2], 0);
}

TEST(Unitarycorrelation, Z4CycleAndSaturation) {
  // A-B, B-C, C-D, D-A together; A-C and B-D never.
  const TarrayII BGD = unitarybgd(4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, {{1, 3, 1}});
  const Tz4cycles z4 = computeZ4(BGD, 4, [] {
    ADD_FAILURE() << "no question below 10000 cycles";
    return true;
  });
  EXPECT_EQ(z4.count, 1);
  ASSERT_EQ(z4.rows.size(), 1u);
  EXPECT_EQ(z4.rows[0], (std::array<std::int32_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(z4.taxoncount, (std::vector<std::int64_t>{0, 1, 1, 1, 1}));
  EXPECT_DOUBLE_EQ(z4saturation(1, 4), 1.0);
  // Odd n = 5: c = 4, b = 1, 2 / (1 + (64 - 32) / 16) = 2 / 3.
  EXPECT_DOUBLE_EQ(z4saturation(2, 5), 2.0 / 3.0);
  // Even n = 6: b = 3, 9 / 9.
  EXPECT_DOUBLE_EQ(z4saturation(9, 6), 1.0);
  EXPECT_TRUE(std::isnan(z4saturation(0, 3)));
  // With a chord the cycle is gone.
  const TarrayII chord = unitarybgd(4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}}, {});
  EXPECT_EQ(computeZ4(chord, 4, {}).count, 0);
}

// The complete bipartite graph of two sets of 20 taxa: C(20, 2)² = 36100
// chordless four-cycles.
TarrayII unitarybipartite() {
  std::vector<std::pair<std::int32_t, std::int32_t>> together;
  for (std::int32_t a = 1; a <= 20; ++a)
    for (std::int32_t b = 21; b <= 40; ++b) together.emplace_back(a, b);
  return unitarybgd(40, together, {});
}

TEST(Unitarycorrelation, Z4ListingTruncatedOnlyWhenAsked) {
  const TarrayII BGD = unitarybipartite();
  int asked = 0;
  const Tz4cycles yes = computeZ4(BGD, 40, [&] {
    ++asked;
    return true;
  });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(yes.count, 36100);
  EXPECT_EQ(yes.rows.size(), 9999u);
  EXPECT_EQ(yes.taxoncount[1], 19 * 190);  // one partner of 19 times the 190 pairs opposite
  const Tz4cycles no = computeZ4(BGD, 40, [] { return false; });
  EXPECT_EQ(no.count, 36100);
  ASSERT_EQ(no.rows.size(), 36100u);
  EXPECT_EQ(std::vector(no.rows.begin(), no.rows.begin() + 9999), yes.rows);
  // Listing order of the nested walk: i, then j, e, k ascending.
  EXPECT_EQ(no.rows[0], (std::array<std::int32_t, 4>{1, 21, 2, 22}));
  EXPECT_EQ(no.rows[1], (std::array<std::int32_t, 4>{1, 21, 2, 23}));

  // One thread and eight give the same rows.
  QThreadPool* pool = &runpool();
  const int threads = pool->maxThreadCount();
  pool->setMaxThreadCount(1);
  const Tz4cycles one = computeZ4(BGD, 40, [] { return false; });
  pool->setMaxThreadCount(8);
  const Tz4cycles eight = computeZ4(BGD, 40, [] { return false; });
  pool->setMaxThreadCount(threads);
  EXPECT_EQ(one.rows, no.rows);
  EXPECT_EQ(eight.rows, no.rows);
  EXPECT_EQ(eight.taxoncount, one.taxoncount);
}

TEST(Unitarycorrelation, UATableCodes) {
  // UAs {1, 2} and {2, 3}; taxon 4 only in an unmerged clique over UAs 1 .. 2;
  // one sample correlated with UA 1 alone observed taxon 1 (2 was filled in).
  const Tlevellist uas = {unitarylevel({1, 2}), unitarylevel({2, 3})};
  levelT unmerged = unitarylevel({4});
  unmerged.notmerged = true;
  unmerged.ua1 = 1;
  unmerged.ua2 = 2;
  levelT merged = unitarylevel({4, 5});
  merged.ua1 = 2;
  merged.ua2 = 2;
  levelT sample = unitarysample(1, 1, 1, {1, 2});
  sample.origtaxa = unitarylevel({1}).taxa;
  const TarrayII codes = prepareUA(uas, {unmerged, merged}, {sample, unitarysample(1, 1, 2, {2})}, 5);
  const std::vector<std::vector<std::int32_t>> expected = {{2, 3, 0, 1, 0}, {0, 3, 3, 1, 0}};
  for (std::int32_t u = 1; u <= 2; ++u)
    for (std::int32_t t = 1; t <= 5; ++t)
      EXPECT_EQ(codes[u][t], expected[static_cast<std::size_t>(u - 1)][static_cast<std::size_t>(t - 1)]) << u << t;
}

}  // namespace
}  // namespace vemra
