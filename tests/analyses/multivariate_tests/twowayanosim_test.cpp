#include <gtest/gtest.h>

#include <analyses/multivariate_tests/twowayanosim.h>
#include <numerics/random.h>

#include "multitesting.h"

namespace vemra {
namespace {

using test::crossedA;
using test::crossedB;
using test::crossedrows;

Ttwowayoutcome run(const Tmyarray& s, std::int32_t N, Ttwowayanosim& r) {
  return twowayanosim(s, Tdistanceitem::euclidean, N, {}, {}, r);
}

// R: the mean over the levels of the other factor of
// anosim(dist(x[i, ]), f[i])$statistic: 0.23456790123456794 and
// -0.07818930041152268 within B, 0.037037037037037021, 0.33333333333333331
// and -0.14814814814814808 within A. The p values of labels drawn uniformly
// within each level, by enumerating all 1680^2 and 20^3 relabellings
// (R: combn over the levels' label positions): 0.26733418367346939 and 0.316.
TEST(TwowayAnosim, AgreesWithVeganPerLevelAndTheExactP) {
  const Tmyarray s = test::twofactorselection(crossedrows(), crossedA, crossedB);
  Ttwowayanosim r;
  seedrandom(5);
  ASSERT_TRUE(run(s, 9999, r).done);
  EXPECT_NEAR(r.A.R, 0.078189300411522639, 1e-12);
  EXPECT_NEAR(r.B.R, 0.074074074074074084, 1e-12);
  EXPECT_EQ(r.N, 9999);
  EXPECT_TRUE(test::withinbinomial(r.A.p, 0.26733418367346939, 9999)) << r.A.p;
  EXPECT_TRUE(test::withinbinomial(r.B.p, 0.316, 9999)) << r.B.p;

  // With N = 0 no permutation runs and both p are 1.
  ASSERT_TRUE(run(s, 0, r).done);
  EXPECT_EQ(r.A.p, 1.0);
  EXPECT_EQ(r.B.p, 1.0);
}

// An empty cell: dune without the BF sites, where no site is SF and
// Hayfield. Each level's R is the one-way R of the rows it has (R: the mean
// over the levels of anosim(dist(x[i, ]), f[i])$statistic: 0.75,
// 0.78181818181818163 and -0.20000000000000004 within Use,
// -0.125, -0.074074074074074167 and 0.76000000000000012 within Management).
TEST(TwowayAnosim, EmptyCellTestsTheRowsEachLevelHas) {
  std::vector<std::vector<double>> rows;
  std::vector<std::int32_t> management, use;
  for (std::size_t i = 0; i < test::dunerows().size(); ++i)
    if (test::duneManagement[i] != 1) {
      rows.push_back(test::dunerows()[i]);
      management.push_back(test::duneManagement[i] - 1);
      use.push_back(test::duneUse[i]);
    }
  Ttwowayanosim r;
  ASSERT_TRUE(run(test::twofactorselection(rows, management, use), 0, r).done);
  EXPECT_NEAR(r.A.R, 0.44393939393939386, 1e-12);
  EXPECT_NEAR(r.B.R, 0.18697530864197531, 1e-12);
}

// The permutations of each level are evaluated in parallel: 1 and 8 threads
// give the same p and leave the generator at the same place.
TEST(TwowayAnosim, OneAndEightThreadsAgree) {
  const Tmyarray s = test::twofactorselection(crossedrows(), crossedA, crossedB);
  Ttwowayanosim r1, r8;
  double next1 = 0, next8 = 0;
  test::withthreads(1, [&] {
    seedrandom(9);
    run(s, 2500, r1);
    next1 = randomuniform();
  });
  test::withthreads(8, [&] {
    seedrandom(9);
    run(s, 2500, r8);
    next8 = randomuniform();
  });
  EXPECT_EQ(r1.A.p, r8.A.p);
  EXPECT_EQ(r1.B.p, r8.B.p);
  EXPECT_EQ(next1, next8);
}

// Levels that cannot be tested stop the computation with their message and
// leave the result untouched.
TEST(TwowayAnosim, RefusesUntestableLevels) {
  struct Tcase {
    std::vector<std::int32_t> a, b;
    QString refusal;
  };
  const Tcase cases[] = {
      // B level 2 holds one row.
      {{1, 2, 1, 2, 1}, {1, 1, 1, 1, 2}, "Factor B contains level(s) with only one row"},
      // A level 3 holds one row (the test of A passes first).
      {{1, 1, 2, 2, 3, 1, 1, 2, 2}, {1, 1, 1, 1, 1, 2, 2, 2, 2}, "Factor A contains level(s) with only one row"},
      // All rows of B level 2 share one A level: no pair between A levels,
      // and the first combination with another A level is named.
      {{1, 2, 1, 2, 1, 1}, {1, 1, 1, 1, 2, 2}, "Insufficient group level combinations: no row with B h2 has A g2"},
      {{1, 2, 1, 2, 2, 2}, {1, 1, 1, 1, 2, 2}, "Insufficient group level combinations: no row with B h2 has A g1"},
      // No two rows of B level 2 share an A level: no pair within, R would
      // exceed 1.
      {{1, 2, 1, 2, 1, 2},
       {1, 1, 1, 1, 2, 2},
       "Insufficient group level combinations: no two rows with B h2 share a level of A"},
  };
  for (const Tcase& c : cases) {
    std::vector<std::vector<double>> rows;
    for (std::size_t i = 0; i < c.a.size(); ++i) rows.push_back({double(i), double(i * i % 5)});
    const Tmyarray s = test::twofactorselection(rows, c.a, c.b);
    Ttwowayanosim r;
    r.N = -1;
    const Ttwowayoutcome outcome = run(s, 99, r);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.refusal, c.refusal);
    EXPECT_EQ(r.N, -1);
  }
}

}  // namespace
}  // namespace vemra
