#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include <numerics/pairwise.h>

namespace vemra {
namespace {

// Pairs in scan order (2,1), (3,1), (3,2), (4,1), ...; nan: not computed.
Tpairwise pairswith(std::int32_t k, const std::vector<double>& p) {
  Tpairwise pairs(k);
  std::size_t q = 0;
  forpairs(k, [&](std::int32_t a, std::int32_t b) {
    if (!std::isnan(p[q])) pairs.setpair(a, b, p[q], 0.0);
    ++q;
    return true;
  });
  return pairs;
}

std::vector<bool> flags(const Tpairwise& pairs) {
  std::vector<bool> f;
  forpairs(pairs.k, [&](std::int32_t a, std::int32_t b) {
    EXPECT_EQ(pairs.seqbonfsig[a][b], pairs.seqbonfsig[b][a]);
    f.push_back(pairs.seqbonfsig[a][b]);
    return true;
  });
  return f;
}

// Flagged pairs are those whose p.adjust(p, "holm") in R is below 0.05 (NA
// for a pair not computed): c(0.01, 0.02, 0.04) gives 0.03, 0.04, 0.04;
// c(0.01, 0.03, 0.04) gives 0.03, 0.06, 0.06; c(0.02, NA, 0.04) gives 0.04,
// NA, 0.04; c(0.5, 0.5, 0.5, 0.001, 0.5, 0.5) gives 0.006 for the fourth.
TEST(PairwiseTests, SequentialBonferroniOverComputedPairs) {
  const double nc = std::nan("");
  struct Tcase {
    std::int32_t k;
    std::vector<double> p;
    std::vector<bool> flagged;
  };
  const Tcase cases[] = {
      {3, {0.01, 0.02, 0.04}, {true, true, true}},
      {3, {0.01, 0.03, 0.04}, {true, false, false}},
      {3, {0.02, nc, 0.04}, {true, false, true}},
      {4, {0.5, 0.5, 0.5, 0.001, 0.5, 0.5}, {false, false, false, true, false, false}},
      {2, {0.049}, {true}},
      {2, {0.05}, {false}},
      {3, {nc, nc, nc}, {false, false, false}},
  };
  for (const Tcase& c : cases) {
    Tpairwise pairs = pairswith(c.k, c.p);
    sequentialbonferroni(pairs);
    EXPECT_EQ(flags(pairs), c.flagged) << c.p[0];
  }
}

TEST(PairwiseTests, BonferroniAndScanOrder) {
  Tpairwise pairs(4);
  EXPECT_FALSE(pairs.computed(2, 1));
  EXPECT_EQ(pairs.pvals[3][4], notcomputedpair);
  pairs.setpair(2, 1, 0.1, 1.5);
  pairs.setpair(4, 3, 0.2, 2.5);
  EXPECT_DOUBLE_EQ(pairs.bonfvals[1][2], 0.6);
  EXPECT_EQ(pairs.bonfvals[3][4], 1.0);
  EXPECT_EQ(pairs.stats[1][2], 1.5);
  EXPECT_TRUE(pairs.computed(1, 2));

  // A failing test ends the loop: the pairs after it are not visited.
  std::vector<std::pair<int, int>> visited;
  forpairs(4, [&](std::int32_t a, std::int32_t b) {
    visited.emplace_back(a, b);
    return !(a == 3 && b == 2);
  });
  EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{2, 1}, {3, 1}, {3, 2}}));


  // Groups left out: the caller counts the pairs tested.
  Tpairwise fewer(4);
  fewer.bonferroni = 3;
  fewer.setpair(3, 1, 0.1, 0.0);
  EXPECT_DOUBLE_EQ(fewer.bonfvals[1][3], 0.3);
}

}  // namespace
}  // namespace vemra
