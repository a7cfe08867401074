#include <gtest/gtest.h>

#include <utility>

#include <analyses/multivariate_tests/mantel.h>
#include <numerics/random.h>

#include "multitesting.h"

namespace vemra {
namespace {

constexpr double mantelgap = missingvalue;

// Nine objects three times (R: set.seed(3); xy <- round(cbind(runif(9, 0, 10),
// runif(9, 0, 10)), 1); sp <- round(cbind(xy[, 1] * 0.6 + rnorm(9, 0, 1.5),
// rnorm(9, 5), xy[, 2] * 0.4 + rnorm(9, 0, 1.5)) + 2, 1); env <-
// round(cbind(xy[, 1] + rnorm(9, 0, 2), rnorm(9, 3)), 1)): species (3
// columns), then coordinates and environment, whose third column is empty.
Tmyarray threeblocks(int blocks = 3) {
  const std::vector<std::vector<double>> sp = {{4.9, 8.2, 6},   {5.7, 7.2, 3.9}, {2.6, 6.4, 2.3},
                                               {2.9, 6.1, 5.5}, {6, 6.8, 5.5},   {5.8, 5.3, 6.6},
                                               {2.3, 6.5, 6.4}, {2.3, 6.3, 1.9}, {4.5, 8.2, 5.9}};
  const std::vector<std::vector<double>> xy = {{1.7, 6.3}, {8.1, 5.1}, {3.8, 5.1}, {3.3, 5.3}, {6, 5.6},
                                               {6, 8.7},   {1.2, 8.3}, {2.9, 1.1}, {5.8, 7}};
  const std::vector<std::vector<double>> env = {{4.3, 0.7}, {8.2, 2.8}, {1.8, 4.1}, {4.9, 2.5}, {7.6, 2.1},
                                                {5.4, 3.7}, {4.6, 2.2}, {1.3, 3.3}, {6.5, 1.3}};
  std::vector<std::vector<double>> rows = sp;
  std::vector<std::int32_t> groups(9, 1);
  for (const auto* block : {&xy, &env}) {
    if (static_cast<int>(groups.size()) / 9 == blocks) break;
    for (const auto& r : *block) rows.push_back({r[0], r[1], mantelgap});
    groups.insert(groups.end(), 9, static_cast<std::int32_t>(groups.size()) / 9 + 1);
  }
  return test::groupedselection(rows, groups);
}

Tmantel mantel(const Tmyarray& s, std::array<Tdistanceitem, 3> items, std::int32_t P, std::int32_t seed) {
  Tmantel r;
  seedrandom(seed);
  EXPECT_EQ(manteltest(mantelblocks(s), items, P, {}, {}, r), 0);
  return r;
}

constexpr std::array<Tdistanceitem, 3> euclidean3 = {Tdistanceitem::euclidean, Tdistanceitem::euclidean,
                                                     Tdistanceitem::euclidean};

// R: mantel(dist(sp), dist(xy), permutations = 99999): r = 0.38467846367990366,
// p = 0.01472; mantel(vegdist(sp, "bray"), dist(xy)): 0.39002584535164869,
// p = 0.0202; mantel.partial(dist(sp), dist(xy), dist(env)):
// 0.21493624671618228, p = 0.13139.
TEST(Mantel, AgreesWithVegan) {
  const Tmantel simple = mantel(threeblocks(2), euclidean3, 9999, 1);
  EXPECT_FALSE(simple.partial);
  EXPECT_NEAR(simple.R, 0.38467846367990366, 1e-12);
  EXPECT_TRUE(test::withinbinomial(simple.p, 0.01472, 9999)) << simple.p;
  const Tmantel bray =
      mantel(threeblocks(2), {Tdistanceitem::braycurtis, Tdistanceitem::euclidean, Tdistanceitem::euclidean}, 9999, 2);
  EXPECT_NEAR(bray.R, 0.39002584535164869, 1e-12);
  EXPECT_TRUE(test::withinbinomial(bray.p, 0.0202, 9999)) << bray.p;
  const Tmantel partial = mantel(threeblocks(3), euclidean3, 9999, 3);
  EXPECT_TRUE(partial.partial);
  EXPECT_NEAR(partial.R, 0.21493624671618228, 1e-12);
  EXPECT_TRUE(test::withinbinomial(partial.p, 0.13139, 9999)) << partial.p;
  // One permutation: p is 0.5 or 1.
  const double p1 = mantel(threeblocks(2), euclidean3, 1, 4).p;
  EXPECT_TRUE(p1 == 0.5 || p1 == 1.0) << p1;
}

// The coordinates in another unit (times 1E-298, whose squared distances
// underflow, or 1E160, whose squares overflow): the same R.
TEST(Mantel, TheSameRInAnyUnit) {
  for (const double unit : {1e-298, 1e160}) {
    Tmyarray s = threeblocks(2);
    for (std::int32_t i = 10; i <= 18; ++i) s.arr[i][1] *= unit, s.arr[i][2] *= unit;
    EXPECT_NEAR(mantel(s, euclidean3, 99, 1).R, 0.38467846367990366, 1e-12) << unit;
  }
}

// Blocks are taken by position with the group column's sizes, each over its
// columns up to the last one known in any of its rows.
TEST(Mantel, BlocksByPosition) {
  Tmyarray s = threeblocks(3);
  s.group1nums[1] = 2;  // labels only count the rows
  s.group1nums[10] = 1;
  const std::vector<Tmantelblock> blocks = mantelblocks(s);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ((std::vector<std::int32_t>{blocks[0].N, blocks[1].N, blocks[2].N}), (std::vector<std::int32_t>{3, 2, 2}));
  EXPECT_EQ(blocks[1].M, 9);
  EXPECT_EQ(blocks[1].data[1][1], 1.7);
  EXPECT_EQ(blocks[2].data[9][2], 1.3);
  EXPECT_EQ(blocks[1].datatypes.size(), 2);
  EXPECT_EQ(findN(s.arr, 10, 18, 3), 2);
  EXPECT_EQ(findN(s.arr, 1, 9, 3), 3);
}

// A matrix that cannot be standardised is reported by its number: zero
// spread, or blocks of two rows with a single distance. A correlation of
// exactly 1 or -1 with matrix 3 makes the partial R 0.
TEST(Mantel, UnusableMatricesAndTheGuard) {
  Tmyarray flat = threeblocks(2);
  for (std::int32_t i = 10; i <= 18; ++i) flat.arr[i][1] = flat.arr[i][2] = 1;  // all distances 0
  Tmantel r;
  r.R = -5;
  EXPECT_EQ(manteltest(mantelblocks(flat), euclidean3, 9, {}, {}, r), 2);
  EXPECT_EQ(r.R, -5);
  const Tmyarray pairs = test::groupedselection({{1}, {2}, {1}, {3}, {2}, {5}}, {1, 1, 2, 2, 3, 3});
  EXPECT_EQ(manteltest(mantelblocks(pairs), euclidean3, 9, {}, {}, r), 1);

  EXPECT_EQ(partialcorr(0.5, 1.0, 0.3), 0.0);
  EXPECT_EQ(partialcorr(0.5, 0.2, -1.0), 0.0);
  EXPECT_NEAR(partialcorr(0.5, 0.2, 0.3), (0.5 - 0.06) / std::sqrt(0.96 * 0.91), 1e-15);
}

// Distances all equal have no spread to standardise, whatever their value:
// all 0.3 (whose mean over 36 pairs rounds off 0.3) and 0.3 beside 0.1 +
// 0.2 as all 0.5, where the rounding was standardised into entries of +-1.
TEST(Mantel, EqualDistancesCannotBeStandardised) {
  for (const auto& [even, odd] : {std::pair{0.5, 0.5}, {0.3, 0.3}, {0.3, 0.1 + 0.2}}) {
    TarrayDD c(10, 10);
    for (std::int32_t j = 1; j <= 9; ++j)
      for (std::int32_t k = 1; k <= 9; ++k) c[j][k] = j == k ? 0.0 : (j + k) % 2 ? odd : even;
    EXPECT_FALSE(standardize(c, 9)) << odd;
  }
}

TEST(Mantel, OneAndEightThreadsAgree) {
  const Tmyarray s = threeblocks(3);
  Tmantel r1, r8;
  double next1 = 0, next8 = 0;
  test::withthreads(1, [&] {
    r1 = mantel(s, euclidean3, 2500, 5);
    next1 = randomuniform();
  });
  test::withthreads(8, [&] {
    r8 = mantel(s, euclidean3, 2500, 5);
    next8 = randomuniform();
  });
  EXPECT_EQ(r1.p, r8.p);
  EXPECT_EQ(next1, next8);
}

// Objects at 1, 3 and 5 on a line against objects at 0, 1 and 3: of the
// six orders of the first matrix (by hand), the identity and the reversal
// give the largest sum of products, p = 2 / 6. The reversal only exchanges
// the distances 3 - 1 and 5 - 3, equal in exact arithmetic but not in
// sevenths (2.1 - 0.7 and 3.5 - 2.1 differ in their last bits), so its r
// ties the observed r within rounding and counts in every unit; its exact
// ties alone gave 0.33 in halves and 0.16 in sevenths.
TEST(Mantel, PermutationsTyingTheObservedRWithinRoundingCount) {
  const std::vector<std::vector<double>> rows = {{1}, {3}, {5}, {0}, {1}, {3}};
  const Tmantel own = mantel(test::groupedselection(test::scaledrows(rows, 0.5), {1, 1, 1, 2, 2, 2}), euclidean3,
                             9999, 5);
  EXPECT_TRUE(test::withinbinomial(own.p, 1.0 / 3, 9999)) << own.p;
  for (const double unit : {0.1, 0.7, 1.4}) {
    const Tmantel r =
        mantel(test::groupedselection(test::scaledrows(rows, unit), {1, 1, 1, 2, 2, 2}), euclidean3, 9999, 5);
    EXPECT_EQ(r.p, own.p) << unit;
  }
}

}  // namespace
}  // namespace vemra
