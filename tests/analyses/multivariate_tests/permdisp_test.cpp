#include <gtest/gtest.h>

#include <cmath>

#include <analyses/multivariate_tests/permdisp.h>
#include <numerics/random.h>

#include "../../support/scripteddialogs.h"
#include "multitesting.h"

namespace vemra {
namespace {

using test::groupedselection;

Tpermdisp dispersion(const Tmyarray& s, std::int32_t P) {
  Tpermdisp r = permdisp(s, Tdistanceitem::euclidean, P, {}, {});
  EXPECT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
  return r;
}

// R: bd <- betadisper(dist(x), g, type = "centroid", bias.adjust = FALSE)
// (four positive eigenvalues, none negative); bd$distances; anova(bd): SS
// 0.61124598380707651 and 2.39065398021309861, F 1.1505667277230391;
// permutest(bd, permutations = 99999): p 0.3625; anova(lm(z ~ g)) of each
// pair's z: F 0.77948878892707296, 1.9669516951877881, 0.58490868638135118,
// and over all 70 splits of a pair's eight z (combn(8, 4)) the exact p
// 30/70, 20/70 and 32/70 (permutest's pairwise p permute residuals, another
// test). The Jacobi
// rotations stop once an off-diagonal element is below 6e-10 of the diagonal,
// which leaves the coordinates good to about 1e-9 and the F to 1e-8.
TEST(Permdisp, AgreesWithBetadisper) {
  const Tmyarray s = groupedselection(test::twelverows(), test::threegroupsoffour());
  seedrandom(31);
  std::vector<int> progress;
  const Tpermdisp r = permdisp(s, Tdistanceitem::euclidean, 9999, {}, [&](int p) { progress.push_back(p); });
  ASSERT_TRUE(r.refusal.isEmpty());
  EXPECT_EQ(progress, (std::vector<int>{50, 75}));
  EXPECT_EQ(r.axes, 4);
  const double z[] = {0.20916500663351878, 0.69552138716217826, 0.85659208495059003, 0.42866070498705622,
                      0.44370598373247117, 0.36996621467371832, 1.10538454847170753, 1.17765657133138824,
                      0.58576872569299809, 0.37165171868296221, 1.56624551076770624, 1.86631321058390154};
  for (int i = 1; i <= 12; ++i) EXPECT_NEAR(r.z[i], z[i - 1], 1e-9) << i;
  EXPECT_NEAR(r.anova.ssb, 0.61124598380707651, 1e-9);
  EXPECT_NEAR(r.anova.ssw, 2.39065398021309861, 1e-9);
  EXPECT_NEAR(r.anova.F, 1.1505667277230391, 1e-9);
  EXPECT_EQ(r.dfbetween, 2);
  EXPECT_EQ(r.dfwithin, 9);
  EXPECT_FALSE(r.failed);
  EXPECT_TRUE(test::withinbinomial(r.p, 0.3625, 9999)) << r.p;
  EXPECT_NEAR(r.pairs.stats[2][1], 0.77948878892707296, 1e-8);
  EXPECT_NEAR(r.pairs.stats[3][1], 1.9669516951877881, 1e-8);
  EXPECT_NEAR(r.pairs.stats[3][2], 0.58490868638135118, 1e-8);
  EXPECT_TRUE(test::withinbinomial(r.pairs.pvals[2][1], 30.0 / 70, 9999)) << r.pairs.pvals[2][1];
  EXPECT_TRUE(test::withinbinomial(r.pairs.pvals[3][1], 20.0 / 70, 9999)) << r.pairs.pvals[3][1];
  EXPECT_TRUE(test::withinbinomial(r.pairs.pvals[3][2], 32.0 / 70, 9999)) << r.pairs.pvals[3][2];
}

// The rows in another unit: the same axes, F and p, the distances to the
// centroids and the sums of squares in that unit (near 1E-596 they read 0);
// near 1E-16 and 1E-150 the squared distances fell below the eigenvalue
// floor and no axis was left.
TEST(Permdisp, TheSameTestInEveryUnit) {
  seedrandom(31);
  const Tpermdisp own = dispersion(groupedselection(test::twelverows(), test::threegroupsoffour()), 999);
  for (double unit : test::otherunits) {
    SCOPED_TRACE(unit);
    seedrandom(31);
    const Tpermdisp r =
        dispersion(groupedselection(test::scaledrows(test::twelverows(), unit), test::threegroupsoffour()), 999);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.axes, own.axes);
    EXPECT_NEAR(r.anova.F, own.anova.F, 1e-9 * own.anova.F);
    EXPECT_EQ(r.p, own.p);
    EXPECT_NEAR(r.pairs.stats[3][1], own.pairs.stats[3][1], 1e-9 * own.pairs.stats[3][1]);
    EXPECT_NEAR(r.anova.ssw, own.anova.ssw * unit * unit, 1e-9 * own.anova.ssw * unit * unit);
    for (int i = 1; i <= 12; ++i) EXPECT_NEAR(r.z[i], own.z[i] * unit, 1e-9 * own.z[i] * unit) << i;
  }
}

// The axes stop at the number of columns: on one column the z are the
// distances to the group means.
TEST(Permdisp, AxesCutAtTheColumnsAndPZeroPermutations) {
  const Tpermdisp r = dispersion(groupedselection({{0}, {2}, {3}, {7}, {10}, {11}, {20}}, {1, 1, 1, 2, 2, 2, 2}), 0);
  EXPECT_EQ(r.axes, 1);
  const double z[] = {5.0 / 3, 1.0 / 3, 4.0 / 3, 5, 2, 1, 8};
  for (int i = 1; i <= 7; ++i) EXPECT_NEAR(r.z[i], z[i - 1], 1e-12) << i;
  EXPECT_EQ(r.p, 1.0);
  EXPECT_EQ(r.pairs.pvals[2][1], 1.0);
}

// No test without variance within groups: identical rows (no axis is left),
// one row per group (no degrees of freedom within). A pair of two rows, or
// with no variance within its two groups, has p = 1 and no F.
// Two groups holding the same rows have equal dispersions: F is 0 and p 1,
// not the rounding residue of the distances to the centroids.
TEST(Permdisp, EqualGroupsGiveFZero) {
  const std::vector<std::vector<double>> rows = {{1.1, 2.1, 0.3}, {2.2, 3.2, 0.7}, {3.3, 4.3, 0.2}, {4.4, 5.4, 0.9}};
  std::vector<std::vector<double>> both = rows;
  both.insert(both.end(), rows.begin(), rows.end());
  const Tpermdisp r = dispersion(groupedselection(both, {1, 1, 1, 1, 2, 2, 2, 2}), 99);
  ASSERT_FALSE(r.failed);
  EXPECT_EQ(r.anova.ssb, 0.0);
  EXPECT_EQ(r.anova.F, 0.0);
  EXPECT_EQ(r.p, 1.0);
}

// Groups of identical rows have no variance within them in any unit: an
// axis of eigenvalue 1E-16 was kept, whose coordinates near 1E-8 gave F
// 1.502 at unit 1, 0.01657 at 1E-8 and 0.2604 at 1E8.
TEST(Permdisp, GroupsOfIdenticalRowsFail) {
  for (const double unit : {1.0, 1e-8, 1e8, 0.7}) {
    const std::vector<std::vector<double>> rows = {{1, 2}, {0, 0}, {1, 2}, {0, 0}, {1, 2}, {0, 0}};
    const Tpermdisp r = dispersion(groupedselection(test::scaledrows(rows, unit), {2, 1, 2, 1, 2, 1}), 99);
    EXPECT_TRUE(r.failed) << unit;
    EXPECT_EQ(r.axes, 1) << unit;
  }
}

TEST(Permdisp, FailedTestsAndPairsWithoutF) {
  EXPECT_TRUE(dispersion(groupedselection({{1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}}, {1, 1, 1, 2, 2, 2}), 99)
                  .failed);
  EXPECT_TRUE(dispersion(groupedselection({{1}, {2}, {4}, {8}, {16}, {32}}, {1, 2, 3, 4, 5, 6}), 99).failed);

  seedrandom(5);
  const Tpermdisp r =
      dispersion(groupedselection({{0}, {2}, {5}, {9}, {30}, {1}, {3}}, {1, 1, 2, 2, 2, 3, 4}), 99);
  ASSERT_FALSE(r.failed);
  EXPECT_EQ(r.pairs.pvals[4][3], 1.0);  // two rows
  EXPECT_TRUE(std::isnan(r.pairs.stats[4][3]));
  EXPECT_TRUE(std::isnan(r.pairs.stats[3][1]));  // z 1, 1 and 0: pooled variance 0
  EXPECT_FALSE(std::isnan(r.pairs.stats[2][1]));
  // The same with z 0.1 and 0.09999999999999998: a pooled variance of rounding.
  const Tpermdisp tenths =
      dispersion(groupedselection({{0.1}, {0.3}, {5}, {9}, {30}, {1}, {3}}, {1, 1, 2, 2, 2, 3, 4}), 99);
  ASSERT_FALSE(tenths.failed);
  EXPECT_TRUE(std::isnan(tenths.pairs.stats[3][1]));
}

// Distances to the centroids that are equal in exact arithmetic (rows on a
// line at 0 and 2 about 1, at 0 and 4 about 2) come out of the principal
// coordinates a few units in their last place apart, differently in every
// unit, and so do the F of the shuffles that only exchange equal distances
// and the observed F: a shuffle ties the observed F within rounding and
// counts, on the exact sheet as in decimals. By hand (z of 1 and 2 in the
// ratio of the distances, over the 210 ways to choose the first group): only
// the splits with no larger z in the first group (15) or all four of them
// (1) reach F = 6.4, p = 16 / 210 = 8 / 105; the count of exact ties gave
// 0.077 in halves and 0.03 in tenths.
TEST(Permdisp, ShufflesTyingTheObservedFWithinRoundingCount) {
  const std::vector<std::vector<double>> rows = {{0, 0}, {2, 2}, {0, 0}, {2, 2}, {0, 0},
                                                 {4, 4}, {0, 0}, {4, 4}, {1, 1}, {3, 3}};
  const std::vector<std::int32_t> groups = {1, 1, 1, 1, 2, 2, 2, 2, 2, 2};
  seedrandom(31);
  const Tpermdisp own = dispersion(groupedselection(rows, groups), 9999);
  EXPECT_TRUE(test::withinbinomial(own.p, 8.0 / 105, 9999)) << own.p;
  EXPECT_TRUE(test::withinbinomial(own.pairs.pvals[2][1], 8.0 / 105, 9999)) << own.pairs.pvals[2][1];
  for (const double unit : {0.1, 0.7, 1.4}) {
    seedrandom(31);
    const Tpermdisp r = dispersion(groupedselection(test::scaledrows(rows, unit), groups), 9999);
    EXPECT_EQ(r.p, own.p) << unit;
    EXPECT_EQ(r.pairs.pvals[2][1], own.pairs.pvals[2][1]) << unit;
  }
}

}  // namespace
}  // namespace vemra
