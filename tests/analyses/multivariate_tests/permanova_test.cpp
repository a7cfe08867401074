#include <gtest/gtest.h>

#include <cmath>

#include <analyses/multivariate_tests/permanova.h>
#include <numerics/random.h>

#include "multitesting.h"

namespace vemra {
namespace {

using test::groupedselection;

// R: adonis2(dist(x) ~ g, permutations = 9999): SS 30.415000000000006 (groups),
// 10.805 (residual), 41.22 (total); F 12.667052290606204; p 0.0005.
TEST(Permanova, AgreesWithAdonis2) {
  const Tmyarray s = groupedselection(test::twelverows(), test::threegroupsoffour());
  Tpermanova r = permanovaprepare(s, Tdistanceitem::euclidean, false, {});
  ASSERT_TRUE(r.refusal.isEmpty());
  EXPECT_NEAR(r.sst, 41.22, 1e-12);
  EXPECT_NEAR(r.ssw, 10.805, 1e-12);
  EXPECT_NEAR(r.F, 12.667052290606204, 1e-11);
  seedrandom(8);
  Tpermutationrun run;
  permanovapermute(r, 9999, run);
  EXPECT_TRUE(test::withinbinomial(r.p, 0.0005, 9999)) << r.p;
}

// The rows in another unit (times 1E-298, whose squared distances underflow,
// or 1E160, whose squares overflow): the same F, and the within-group spread
// there.
TEST(Permanova, TheSameFInAnyUnit) {
  for (const double unit : {1e-298, 1e160}) {
    Tpermanova r = permanovaprepare(
        groupedselection(test::inunit(test::twelverows(), unit), test::threegroupsoffour()), Tdistanceitem::euclidean,
        false, {});
    ASSERT_TRUE(r.refusal.isEmpty());
    EXPECT_TRUE(r.withinspread) << unit;
    EXPECT_NEAR(r.F, 12.667052290606204, 1e-9) << unit;
  }
}

// Subject s is the s-th row of each group. R: adonis2(dist(x) ~ subj + g,
// strata = subj, permutations = 9999), subj <- factor(rep(1:4, times = 3)):
// residual SS 9.5183333333333362, F of g 9.58623708632463334, p 0.0092593 by complete
// enumeration of the 1296 within-subject orders.
TEST(Permanova, RepeatedMeasuresAgreeWithAdonis2WithStrata) {
  const Tmyarray s = groupedselection(test::twelverows(), test::threegroupsoffour());
  Tpermanova r = permanovaprepare(s, Tdistanceitem::euclidean, true, {});
  ASSERT_TRUE(r.refusal.isEmpty());
  EXPECT_EQ(r.subjects, 4);
  EXPECT_NEAR(r.sse, 9.5183333333333362, 1e-12);
  EXPECT_NEAR(r.F, 9.58623708632463334, 1e-11);
  seedrandom(12);
  Tpermutationrun run;
  permanovapermute(r, 9999, run);
  EXPECT_TRUE(test::withinbinomial(r.p, 12.0 / 1296.0, 9999)) << r.p;
}

// R: adonis2(dist(x[idx, ]) ~ factor(g[idx]))$F for each pair.
TEST(Permanova, PairsAgreeWithAdonis2) {
  const Tmyarray s = groupedselection(test::twelverows(), test::threegroupsoffour());
  Tpermutationrun run;
  const Tpairwise pairs = permanovapairs(s, Tdistanceitem::euclidean, false, 99, {}, run).pairs;
  EXPECT_NEAR(pairs.stats[2][1], 27.345299145299141, 1e-11);
  EXPECT_NEAR(pairs.stats[3][1], 10.648330683624799, 1e-11);
  EXPECT_NEAR(pairs.stats[3][2], 7.4823717948717947, 1e-11);
  // With repeated measures a pair's F removes its subjects' variation.
  const Tpairwise repeated = permanovapairs(s, Tdistanceitem::euclidean, true, 99, {}, run).pairs;
  EXPECT_TRUE(repeated.computed(3, 2));
  EXPECT_NE(repeated.stats[3][2], pairs.stats[3][2]);
}

// Two groups of three rows; the exact p over the 720 orders of the labels is
// 0.1 (R: adonis2 over permute::allPerms(6); F 7.6778846153846176).
TEST(Permanova, PermutationPNearTheExactP) {
  const Tmyarray s = groupedselection({{0.0, 1.0}, {0.4, 1.3}, {1.1, 0.2}, {0.9, 1.4}, {1.6, 0.3}, {2.0, 1.1}},
                                      {1, 1, 2, 1, 2, 2});
  Tpermanova r = permanovaprepare(s, Tdistanceitem::euclidean, false, {});
  ASSERT_TRUE(r.refusal.isEmpty());
  EXPECT_NEAR(r.F, 7.6778846153846176, 1e-11);
  seedrandom(13);
  Tpermutationrun run;
  permanovapermute(r, 20000, run);
  EXPECT_TRUE(test::withinbinomial(r.p, 0.1, 20000)) << r.p;
  permanovapermute(r, 0, run);
  EXPECT_EQ(r.p, 1.0);
}

// Identical rows within groups: no within-group variation in the main test,
// and a pair without it gets p = 1 and no F, drawing nothing.
TEST(Permanova, ZeroWithinGroupSumOfSquares) {
  const Tmyarray s = groupedselection({{1}, {1}, {5}, {5}, {7}, {8}}, {1, 1, 2, 2, 3, 3});
  Tpermanova r = permanovaprepare(s, Tdistanceitem::euclidean, false, {});
  ASSERT_TRUE(r.refusal.isEmpty());
  EXPECT_GT(r.ssw, 0.0);
  EXPECT_TRUE(r.withinspread);
  const Tpermanova zero =
      permanovaprepare(groupedselection({{1}, {1}, {5}, {5}}, {1, 1, 2, 2}), Tdistanceitem::euclidean, false, {});
  ASSERT_TRUE(zero.refusal.isEmpty());
  EXPECT_EQ(zero.ssw, 0.0);
  EXPECT_FALSE(zero.withinspread);

  seedrandom(21);
  Tpermutationrun run;
  const Tpairwise pairs = permanovapairs(s, Tdistanceitem::euclidean, false, 50, {}, run).pairs;
  EXPECT_EQ(pairs.pvals[2][1], 1.0);
  EXPECT_TRUE(std::isnan(pairs.stats[2][1]));
  EXPECT_EQ(run.counter, 2 * 50);  // only the two other pairs permuted
}

// Objects at 1, 3, 5, 0 and at 2, 6, 4, 7 on a line: of the 70 ways to
// split them into two groups of four, 14 reach the observed F = 150 / 59
// (by hand, in fractions), six of them with an F equal to it in exact
// arithmetic, formed from other squared distances (1 - 3 beside 5 - 7), whose
// last bits differ in tenths: those splits tie the observed F within
// rounding and count in every unit. Their exact ties alone gave p 0.21 in
// halves and 0.16 in tenths.
TEST(Permanova, ShufflesTyingTheObservedFWithinRoundingCount) {
  const std::vector<std::vector<double>> rows = {{1}, {3}, {5}, {0}, {2}, {6}, {4}, {7}};
  const std::vector<std::int32_t> groups = {1, 1, 1, 1, 2, 2, 2, 2};
  const auto pvalues = [&](double unit) {
    const Tmyarray s = groupedselection(test::scaledrows(rows, unit), groups);
    Tpermanova r = permanovaprepare(s, Tdistanceitem::euclidean, false, {});
    seedrandom(8);
    Tpermutationrun run;
    permanovapermute(r, 9999, run);
    seedrandom(8);
    const Tpairwise pairs = permanovapairs(s, Tdistanceitem::euclidean, false, 9999, {}, run).pairs;
    return std::pair{r.p, pairs.pvals[2][1]};
  };
  const auto own = pvalues(0.5);
  EXPECT_TRUE(test::withinbinomial(own.first, 0.2, 9999)) << own.first;
  EXPECT_TRUE(test::withinbinomial(own.second, 0.2, 9999)) << own.second;
  for (const double unit : {0.1, 0.7, 1.4}) EXPECT_EQ(pvalues(unit), own) << unit;
}

// Sums of squares that are differences of others: groups with one centroid
// (0.1 and 0.5 about 0.3, 0.2 and 0.4 about it) have SST = SSW in exact
// arithmetic, F = 0; subjects that differ between the groups by one shift
// leave no error, SSE = SSW - SSB_subj = 0 and F infinite, as in halves.
// In decimals the differences were rounding: an F of 3E-16, and an F of
// -4E15 from an SSE of -3E-17.
TEST(Permanova, DifferencesOfSumsOfSquaresWithinRoundingAreZero) {
  for (const double unit : {0.5, 0.1, 0.7, 1.4}) {
    const Tpermanova centroid = permanovaprepare(
        groupedselection(test::scaledrows({{1}, {5}, {2}, {4}}, unit), {1, 1, 2, 2}), Tdistanceitem::euclidean,
        false, {});
    EXPECT_EQ(centroid.F, 0.0) << unit;
    const Tpermanova shifted = permanovaprepare(
        groupedselection(test::scaledrows({{1}, {2}, {4}, {3}, {4}, {6}}, unit), {1, 1, 1, 2, 2, 2}),
        Tdistanceitem::euclidean, true, {});
    EXPECT_EQ(shifted.sse, 0.0) << unit;
    EXPECT_EQ(shifted.F, HUGE_VAL) << unit;
  }
}

}  // namespace
}  // namespace vemra
