#include <gtest/gtest.h>

#include <analyses/multivariate_tests/anosim.h>
#include <numerics/random.h>

#include "../../support/scripteddialogs.h"

#include "multitesting.h"

namespace vemra {
namespace {

using test::groupedselection;

Tanosim prepared(const Tmyarray& selection) {
  Tanosim a = anosimprepare(selection, Tdistanceitem::euclidean, {});
  EXPECT_TRUE(a.refusal.isEmpty()) << a.refusal.toStdString();
  return a;
}

// R: a <- anosim(dist(x), g, permutations = 9999): R = 0.79166666666666663,
// p = 0.0003; tapply(a$dis.rank, a$class.vec, mean): between 40.625, within
// the groups 7.5, 13 and 23 (so 14.5 over all 18 pairs within groups).
TEST(Anosim, AgreesWithVegan) {
  const Tmyarray s = groupedselection(test::twelverows(), test::threegroupsoffour());
  Tanosim a = prepared(s);
  EXPECT_NEAR(a.observed.R, 0.79166666666666663, 1e-12);
  EXPECT_NEAR(a.observed.rb, 40.625, 1e-12);
  EXPECT_NEAR(a.observed.rw, 14.5, 1e-12);
  seedrandom(3);
  Tpermutationrun run;
  anosimpermute(a, 9999, run);
  EXPECT_EQ(a.N, 9999);
  EXPECT_TRUE(test::withinbinomial(a.p, 0.0003, 9999)) << a.p;
}

// R: anosim(dist(x[idx, ]), factor(g[idx]))$statistic for the rows of each
// pair: 0.96875, 0.83333333333333337, 0.52083333333333326.
TEST(Anosim, PairsAgreeWithVegan) {
  const Tmyarray s = groupedselection(test::twelverows(), test::threegroupsoffour());
  seedrandom(4);
  Tpermutationrun run;
  const Tpairwise pairs = anosimpairs(s, s.group1nums, 3, Tdistanceitem::euclidean, 999, {}, run).pairs;
  EXPECT_NEAR(pairs.stats[2][1], 0.96875, 1e-12);
  EXPECT_NEAR(pairs.stats[1][3], 0.83333333333333337, 1e-12);
  EXPECT_NEAR(pairs.stats[3][2], 0.52083333333333326, 1e-12);
  EXPECT_EQ(run.counter, 3 * 999);
  for (auto [a, b] : {std::pair{2, 1}, {3, 1}, {3, 2}}) {
    EXPECT_TRUE(pairs.computed(a, b));
    EXPECT_GE(pairs.pvals[a][b], 1.0 / 1000);
    EXPECT_DOUBLE_EQ(pairs.bonfvals[a][b], std::min(1.0, 3 * pairs.pvals[a][b]));
  }
}

// Two groups of three rows: of the 20 ways to split them, 2 give R at least
// the observed 0.92592592592592593 (R: anosim over all 720 orders of the
// labels, permute::allPerms(6)), so the exact p is 0.1.
TEST(Anosim, PermutationPNearTheExactP) {
  const Tmyarray s = groupedselection({{0.0, 1.0}, {0.4, 1.3}, {1.1, 0.2}, {0.9, 1.4}, {1.6, 0.3}, {2.0, 1.1}},
                                      {1, 1, 2, 1, 2, 2});
  Tanosim a = prepared(s);
  EXPECT_NEAR(a.observed.R, 0.92592592592592593, 1e-12);
  seedrandom(11);
  Tpermutationrun run;
  anosimpermute(a, 20000, run);
  EXPECT_TRUE(test::withinbinomial(a.p, 0.1, 20000)) << a.p;
}

TEST(Anosim, EdgeDesigns) {
  // Two groups of two rows, both within-group distances below every
  // between-group distance: R = 1.
  EXPECT_DOUBLE_EQ(prepared(groupedselection({{0}, {1}, {10}, {11}}, {1, 1, 2, 2})).observed.R, 1.0);
  // Different rows at equal distances share one rank: R = 0.
  const Tanosim tied =
      prepared(groupedselection({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, {1, 1, 2, 2}));
  EXPECT_DOUBLE_EQ(tied.observed.R, 0.0);
  EXPECT_DOUBLE_EQ(tied.observed.rw, 3.5);
}

// The box plot takes the ranks between groups and within each group, in
// ascending order; a group of two rows gives a box of one value.
TEST(Anosim, BoxRanks) {
  const Tanosim a = prepared(groupedselection({{0}, {1}, {10}, {12}, {30}}, {1, 1, 2, 2, 2}));
  // Distances in row order 1 (2-1), 10, 9 (3-1, 3-2), 12, 11, 2 (4-1, 4-2, 4-3),
  // 30, 29, 20, 18 (5-1 to 5-4); their ranks 1, 4, 3, 6, 5, 2, 10, 9, 8, 7.
  const TarrayD between = anosimboxranks(a, 0), one = anosimboxranks(a, 1), two = anosimboxranks(a, 2);
  EXPECT_EQ(std::vector<double>(between.begin() + 1, between.end()), (std::vector<double>{3, 4, 5, 6, 9, 10}));
  EXPECT_EQ(std::vector<double>(one.begin() + 1, one.end()), std::vector<double>{1});
  EXPECT_EQ(std::vector<double>(two.begin() + 1, two.end()), (std::vector<double>{2, 7, 8}));
}

// The builds show nothing: a failed main matrix leaves its words as the
// refusal (and the numbers alone), a failed pair build (Mahalanobis on groups
// 2 and 3, whose last column is constant there) its words as a warning, that
// pair and the rest not computed.
TEST(Anosim, FailedBuildsGiveTheirWords) {
  test::TdialogScope scope;
  Tmyarray s = groupedselection(test::twelverows(), test::threegroupsoffour());
  for (std::int32_t i = 5; i <= 12; ++i) s.arr[i][s.numcolumns] = 5;
  const Tanosim a = anosimprepare(s, Tdistanceitem::tamura, {});
  EXPECT_EQ(a.refusal, "Matrix contains unknown sequence codes");
  EXPECT_EQ(a.M, 0);
  Tpermutationrun run;
  const Tpairtests tests = anosimpairs(s, s.group1nums, 3, Tdistanceitem::mahalanobis, 9, {}, run);
  EXPECT_EQ(tests.warnings, QStringList{"Error in Gauss - ill conditioned matrix"});
  EXPECT_TRUE(tests.pairs.computed(2, 1));
  EXPECT_TRUE(tests.pairs.computed(3, 1));
  EXPECT_FALSE(tests.pairs.computed(3, 2));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

}  // namespace
}  // namespace vemra
