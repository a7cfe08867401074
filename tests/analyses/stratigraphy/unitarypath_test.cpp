#include <gtest/gtest.h>

#include <algorithm>

#include "analyses/stratigraphy/unitarycliques.h"
#include "analyses/stratigraphy/unitarypath.h"
#include "unitarygraphfixture.h"

namespace vemra {
namespace {

// The clique graph of m cliques with each arc (u, v): u below v.
TarrayII unitaryarcs(std::int32_t m, const std::vector<std::pair<std::int32_t, std::int32_t>>& arcs) {
  TarrayII g(m + 1, m + 1);
  for (const auto& [u, v] : arcs) {
    g[u][v] = cliqueonlybelow;
    g[v][u] = -cliqueonlybelow;
  }
  return g;
}

TEST(Unitarypath, LongestPathTies) {
  struct Tcase {
    const char* name;
    std::int32_t m;
    std::vector<std::pair<std::int32_t, std::int32_t>> arcs;
    std::vector<std::int32_t> path;
  };
  const std::vector<Tcase> cases = {
      {"chain", 3, {{2, 3}, {1, 2}}, {1, 2, 3}},
      {"equal paths: the smaller start", 4, {{3, 4}, {1, 2}}, {1, 2}},
      {"equal ends: the smaller end", 3, {{1, 3}, {1, 2}}, {1, 2}},
      {"trace-back takes the last candidate", 4, {{1, 2}, {1, 3}, {2, 4}, {3, 4}}, {1, 3, 4}},
      {"the strictly longest wins over an earlier start", 4, {{1, 4}, {2, 3}, {3, 4}}, {2, 3, 4}},
      {"no arc", 2, {}, {}},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(longestpath(unitaryarcs(c.m, c.arcs), c.m), c.path);
  }
}

struct Tuamergecase {
  const char* name;
  std::int32_t threshold;
  std::vector<std::pair<std::int32_t, std::int32_t>> arcs;
  std::vector<std::vector<std::int32_t>> cliques;
  std::int32_t v;                                  // the clique off the path; its last taxon is followed
  std::int32_t target;                             // path position merged into, 0 when unmerged
  bool cherry;
  std::int32_t ua1, ua2;
};

TEST(Unitarypath, MergingAndUnmergedRanges) {
  // Path cliques 1 < 2 < 3; clique 4 shares 3 of the 5 taxa of it and clique 2.
  const std::vector<std::vector<std::int32_t>> shares = {{1}, {2, 3, 4, 5}, {9}, {2, 3, 4, 6}};
  const std::vector<std::pair<std::int32_t, std::int32_t>> chain = {{1, 2}, {2, 3}};
  const std::vector<Tuamergecase> cases = {
      {"share 60 > 59", 59, chain, shares, 4, 2, true, 0, 0},
      {"share 60 not > 60: a dead end over the whole path", 60, chain, shares, 4, 0, true, 1, 3},
      {"negative threshold taken as 0", -5, chain, shares, 4, 2, true, 0, 0},
      // Path 1 < 3 < 4 (3 is the last candidate of the trace-back); clique 2
      // lies above 1 and below 4.
      {"fits between positions 1 and 3 without a shared taxon", 0, {{1, 3}, {3, 4}, {1, 2}, {2, 4}},
       {{1}, {7}, {3}, {4}}, 2, 2, false, 0, 0},
      // Clique 5 lies above 1 and below 4, beside 2 and 3: positions 2 .. 3.
      {"related both ways but no fit", 0, {{1, 2}, {2, 3}, {3, 4}, {1, 5}, {5, 4}},
       {{1}, {2}, {3}, {4}, {7}}, 5, 0, false, 2, 3},
      // Clique 5 lies above 2 only: from position 3 to the top.
      {"dead end with the path below", 0, {{1, 2}, {2, 3}, {3, 4}, {2, 5}}, {{1}, {2}, {3}, {4}, {7}}, 5, 0,
       true, 3, 4},
      // Clique 5 lies below 3 only: from the bottom to position 2.
      {"dead end with the path above", 0, {{1, 2}, {2, 3}, {3, 4}, {5, 3}}, {{1}, {2}, {3}, {4}, {7}}, 5, 0,
       true, 1, 2},
  };
  for (const Tuamergecase& c : cases) {
    SCOPED_TRACE(c.name);
    Tlevellist cliques;
    for (const auto& taxa : c.cliques) cliques.push_back(unitarylevel(taxa));
    const auto m = static_cast<std::int32_t>(cliques.size());
    Tcliquepath path;
    ASSERT_TRUE(maximumpath(path, cliques, unitaryarcs(m, c.arcs), c.threshold, 9));
    ASSERT_EQ(static_cast<std::int32_t>(path.pathmax.size()), m - 1);
    const levelT& v = cliques[static_cast<std::size_t>(c.v - 1)];
    EXPECT_EQ(std::count(path.pathmax.begin(), path.pathmax.end(), c.v), 0);
    EXPECT_EQ(v.cherry, c.cherry);
    EXPECT_EQ(v.notmerged, c.target == 0);
    EXPECT_EQ(path.unmerged, c.target == 0);
    const std::int32_t taxon = c.cliques[static_cast<std::size_t>(c.v - 1)].back();
    for (std::int32_t r = 1; r < m; ++r) EXPECT_EQ(path.BGH[r][taxon], r == c.target ? 1 : 0) << r;
    if (c.target == 0) {
      EXPECT_EQ(v.ua1, c.ua1);
      EXPECT_EQ(v.ua2, c.ua2);
    }
    for (std::int32_t k : path.pathmax) EXPECT_FALSE(cliques[static_cast<std::size_t>(k - 1)].cherry);
  }
}

TEST(Unitarypath, ContinuityAndCompaction) {
  // Taxon 7 at positions 1 and 3 only fills position 2.
  Tlevellist cliques = {unitarylevel({1, 7}), unitarylevel({2}), unitarylevel({3, 7})};
  Tcliquepath path;
  ASSERT_TRUE(maximumpath(path, cliques, unitaryarcs(3, {{1, 2}, {2, 3}}), 0, 7));
  const Tlevellist BG1 = continuity(path, cliques, 7);
  ASSERT_EQ(BG1.size(), 3u);
  EXPECT_EQ(unitarytaxa(BG1[1]), (std::vector<std::int32_t>{2, 7}));
  EXPECT_EQ(BG1[2].level, 3);

  // Removing position 2 moves the ranges above it down.
  Tlevellist list = {unitarylevel({1}), unitarylevel({2}), unitarylevel({2, 3}), unitarylevel({1})};
  Tlevellist ranged(3);
  ranged[0].ua1 = 1, ranged[0].ua2 = 1;
  ranged[1].ua1 = 1, ranged[1].ua2 = 2;
  ranged[2].ua1 = 3, ranged[2].ua2 = 4;
  compactlist(list, ranged);
  // Position 1 goes ({1} is held by the later {1}), then {2}, by then at
  // position 1.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(unitarytaxa(list[0]), (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ((std::vector<std::int32_t>{ranged[0].ua1, ranged[0].ua2, ranged[1].ua1, ranged[1].ua2, ranged[2].ua1,
                                       ranged[2].ua2}),
            (std::vector<std::int32_t>{1, 0, 1, 0, 1, 2}));
}

TEST(Unitarypath, VirtualEdges) {
  // Taxa 1, 2, 3 at positions 1, 2, 3; 3 was found below 1.
  struct Tcase {
    const char* name;
    std::vector<Tunitarybelow> extra;
    std::vector<std::vector<std::int32_t>> BGM;
  };
  const std::vector<Tcase> cases = {
      // k = l = 0 over two steps: both meet at the midpoint.
      {"midpoint", {}, {{1, 2, 3}}},
      // 1 below 2 supports extending 3 downwards (k = 1 > l = 0).
      {"k above l", {{1, 2, 1}}, {{1, 3}, {2, 3}}},
      // 2 below 3 supports extending 1 upwards (l = 1 > k = 0).
      {"l above k", {{2, 3, 1}}, {{1, 2}, {1, 3}}},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Tunitarybelow> below = c.extra;
    below.push_back({3, 1, 1});
    const TarrayII BGDOrig = unitarybgd(3, {}, below);
    const Tlevellist BG1 = {unitarylevel({1}), unitarylevel({2}), unitarylevel({3})};
    Tlevellist BGM, cliques;
    EXPECT_EQ(insertedge(BG1, BGM, cliques, BGDOrig, 3), 1);
    std::vector<std::vector<std::int32_t>> got;
    for (const levelT& lev : BGM) got.push_back(unitarytaxa(lev));
    EXPECT_EQ(got, c.BGM);
  }
  // Neighbouring positions: j joins i's position and i joins j's.
  const Tlevellist BG1 = {unitarylevel({1}), unitarylevel({3})};
  Tlevellist BGM, cliques;
  EXPECT_EQ(insertedge(BG1, BGM, cliques, unitarybgd(3, {}, {{3, 1, 1}}), 3), 1);
  ASSERT_EQ(BGM.size(), 1u);
  EXPECT_EQ(unitarytaxa(BGM[0]), (std::vector<std::int32_t>{1, 3}));
}

TEST(Unitarypath, ResidualArcsSplitALevel) {
  // Taxon 1 ends in the lower level and was found below 2, which begins there.
  const Tlevellist BGM = {unitarylevel({1, 2, 4}), unitarylevel({2, 3})};
  Tlevellist cliques(2);
  cliques[0].ua1 = 1, cliques[0].ua2 = 1;
  cliques[1].ua1 = 2, cliques[1].ua2 = 2;
  TarrayII BGD = unitarybgd(4, {{2, 4}, {1, 4}, {2, 3}}, {{1, 2, 1}});
  const Tlevellist BGI = residualarcs(BGM, cliques, BGD, 4);
  ASSERT_EQ(BGI.size(), 3u);
  EXPECT_EQ(unitarytaxa(BGI[0]), (std::vector<std::int32_t>{1, 4}));
  EXPECT_EQ(unitarytaxa(BGI[1]), (std::vector<std::int32_t>{2, 4}));
  EXPECT_EQ(unitarytaxa(BGI[2]), (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ((std::vector<std::int32_t>{cliques[0].ua1, cliques[0].ua2, cliques[1].ua1, cliques[1].ua2}),
            (std::vector<std::int32_t>{1, 1, 3, 3}));

  // A pair also found together stays together: no split survives.
  BGD[2][1] = -1;
  const Tlevellist together = residualarcs(BGM, cliques, BGD, 4);
  ASSERT_EQ(together.size(), 2u);
  EXPECT_EQ(unitarytaxa(together[0]), (std::vector<std::int32_t>{1, 2, 4}));
}

TEST(Unitarypath, RangesFollowTwoSplits) {
  // Levels 1 and 3 split (1 ends below 3 beginning, 5 below 7); no part is
  // contained in a neighbour, so all five remain.
  const Tlevellist BGM = {unitarylevel({1, 2, 3, 4}), unitarylevel({3, 4, 5, 6}), unitarylevel({5, 6, 7, 8})};
  const TarrayII BGD = unitarybgd(8, {}, {{1, 3, 1}, {5, 7, 1}});
  // Unmerged cliques on level 1, on level 3, and over levels 1 to 3.
  Tlevellist cliques(3);
  cliques[0].ua1 = 1, cliques[0].ua2 = 1;
  cliques[1].ua1 = 3, cliques[1].ua2 = 3;
  cliques[2].ua1 = 1, cliques[2].ua2 = 3;
  const Tlevellist BGI = residualarcs(BGM, cliques, BGD, 8);
  std::vector<std::vector<std::int32_t>> got;
  for (const levelT& lev : BGI) got.push_back(unitarytaxa(lev));
  EXPECT_EQ(got, (std::vector<std::vector<std::int32_t>>{{1, 2, 4}, {2, 3, 4}, {3, 4, 5, 6}, {5, 6, 8}, {6, 7, 8}}));
  // Each split level's cliques stay with its lower part: UA 1 and UA 4.
  EXPECT_EQ((std::vector<std::int32_t>{cliques[0].ua1, cliques[0].ua2, cliques[1].ua1, cliques[1].ua2,
                                       cliques[2].ua1, cliques[2].ua2}),
            (std::vector<std::int32_t>{1, 1, 4, 4, 1, 4}));
}

TEST(Unitarypath, ReachabilityBothWays) {
  const TarrayII g = unitaryarcs(4, {{1, 2}, {2, 3}});
  std::vector<std::uint8_t> below(5, 0), above(5, 0), rev(5, 0);
  findpredecessors(3, below, 4, g);
  findsuccessors(1, above, 4, g);
  findpredecessors_rev(3, rev, 4, g);
  EXPECT_EQ(below, (std::vector<std::uint8_t>{0, 1, 1, 1, 0}));
  EXPECT_EQ(above, (std::vector<std::uint8_t>{0, 1, 1, 1, 0}));
  EXPECT_EQ(rev, below);
}

}  // namespace
}  // namespace vemra
