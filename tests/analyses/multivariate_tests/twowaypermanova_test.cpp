#include <gtest/gtest.h>

#include <array>

#include <analyses/multivariate_tests/twowaypermanova.h>
#include <numerics/random.h>

#include "multitesting.h"

namespace vemra {
namespace {

using test::crossedA;
using test::crossedB;
using test::crossedrows;

Ttwowaypermanova permanova2(const Tmyarray& s, std::int32_t N, std::int32_t seed) {
  seedrandom(seed);
  Ttwowaypermanova r = twowaypermanova(s, Tdistanceitem::euclidean, N, {}, {});
  EXPECT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
  return r;
}

// A design's reference figures: the sums of squares and degrees of freedom
// of A, B, the interaction, the residual and the total, the three F and the
// three p.
struct Treference {
  std::array<double, 5> SS;
  std::array<std::int32_t, 5> df;
  std::array<double, 3> F, p;
};

void expectreference(const Ttwowaypermanova& r, const Treference& reference, double sstolerance) {
  const Tpermanovasource* sources[] = {&r.A, &r.B, &r.AB, &r.residual, &r.total};
  for (std::size_t s = 0; s < 5; ++s) {
    EXPECT_NEAR(sources[s]->SS, reference.SS[s], sstolerance) << s;
    EXPECT_EQ(sources[s]->df, reference.df[s]) << s;
  }
  for (std::size_t s = 0; s < 3; ++s) {
    EXPECT_NEAR(sources[s]->F, reference.F[s], 1e-12) << s;
    EXPECT_TRUE(test::withinbinomial(sources[s]->p, reference.p[s], r.N)) << s << ": " << sources[s]->p;
  }
}

// R: adonis2(dist(x) ~ A * B, by = "terms") on the balanced design: sums of
// squares 12.192222222222222, 8.7383333333333351, 10.143333333333327,
// 44.613333333333344 (residual), 75.687222222222218 (total); F
// 1.6397190675433351, 2.3504184100418408, 1.3641661685594728. The p of
// permuting the rows' label pairs freely with these F, simulated in R with
// 100000 permutations: 0.1622, 0.0849, 0.2545 (adonis2 itself: 0.160, 0.087,
// 0.255).
TEST(TwowayPermanova, BalancedDesignAgreesWithAdonis2) {
  const Ttwowaypermanova r = permanova2(test::twofactorselection(crossedrows(), crossedA, crossedB), 9999, 2);
  expectreference(r,
                  {{12.192222222222222, 8.7383333333333351, 10.143333333333327, 44.613333333333344, 75.687222222222218},
                   {2, 1, 2, 12, 17},
                   {1.6397190675433351, 2.3504184100418408, 1.3641661685594728},
                   {0.1622, 0.0849, 0.2545}},
                  1e-11);
  EXPECT_DOUBLE_EQ(r.AB.MS, r.AB.SS / 2);
  EXPECT_FALSE(r.residualzero);
}

// The design in another unit (times 1E-298, whose squared distances
// underflow, or 1E160, whose squares overflow): the same F.
TEST(TwowayPermanova, TheSameFInAnyUnit) {
  for (const double unit : {1e-298, 1e160}) {
    const Ttwowaypermanova r =
        permanova2(test::twofactorselection(test::inunit(crossedrows(), unit), crossedA, crossedB), 99, 2);
    EXPECT_FALSE(r.residualzero) << unit;
    EXPECT_NEAR(r.A.F, 1.6397190675433351, 1e-9) << unit;
    EXPECT_NEAR(r.B.F, 2.3504184100418408, 1e-9) << unit;
    EXPECT_NEAR(r.AB.F, 1.3641661685594728, 1e-9) << unit;
  }
}

// Without rows 1, 2 and 10 the design is unbalanced; only the total, the
// residual and the first factor's sums of squares are those of adonis2's
// sequential terms (R: 57.244, 29.664999999999996, 7.6139999999999963); the
// interaction stays the remainder.
TEST(TwowayPermanova, UnbalancedDesign) {
  std::vector<std::vector<double>> rows;
  std::vector<std::int32_t> a, b;
  for (std::size_t i = 0; i < crossedrows().size(); ++i) {
    if (i == 0 || i == 1 || i == 9) continue;
    rows.push_back(crossedrows()[i]);
    a.push_back(crossedA[i]);
    b.push_back(crossedB[i]);
  }
  const Ttwowaypermanova r = permanova2(test::twofactorselection(rows, a, b), 1, 2);
  EXPECT_NEAR(r.total.SS, 57.244, 1e-11);
  EXPECT_NEAR(r.residual.SS, 29.664999999999996, 1e-11);
  EXPECT_NEAR(r.A.SS, 7.6139999999999963, 1e-11);
  EXPECT_DOUBLE_EQ(r.AB.SS, r.total.SS - r.A.SS - r.B.SS - r.residual.SS);
  EXPECT_EQ(r.residual.df, 9);
  // With N = 1 every p is 0.5 or 1.
  for (const double p : {r.A.p, r.B.p, r.AB.p}) EXPECT_TRUE(p == 0.5 || p == 1.0) << p;
}

// An empty cell: vegan's dune data by Management and Use, where no site is
// SF and Hayfield, so 11 of the 12 cells hold rows. R: adonis2(dune ~
// Management * Use, data = dune.env, by = "terms", method = "euclidean")
// gives df 3, 2, 5, 9 and 19, and the sums of squares 555.38333333333321
// (Management), 581 (residual) and 1598.35 (total); its Use after Management
// and interaction add up to 461.96666666666667 (136.154453627181 +
// 325.812213039486). The window's Use is Use alone (adonis2(dune ~ Use):
// 193.98571428571424) and its interaction the remainder,
// 267.98095238095266. F 2.867728055077452 (adonis2's Management),
// 1.502471108925496 and 0.83023358741086872; the p of permuting the rows'
// label pairs freely with these F, simulated in R with 100000 permutations:
// 0.00021, 0.10554 and 0.8033.
TEST(TwowayPermanova, EmptyCellCountsTheCellsThatHoldRows) {
  const Ttwowaypermanova r =
      permanova2(test::twofactorselection(test::dunerows(), test::duneManagement, test::duneUse), 9999, 7);
  expectreference(r,
                  {{555.38333333333321, 193.98571428571424, 267.98095238095266, 581, 1598.35},
                   {3, 2, 5, 9, 19},
                   {2.867728055077452, 1.502471108925496, 0.83023358741086872},
                   {0.00021, 0.10554, 0.8033}},
                  1e-9);
  EXPECT_NEAR(r.B.SS + r.AB.SS, 136.154453627181 + 325.812213039486, 1e-9);
  EXPECT_NEAR(r.residual.MS, 64.555555555555557, 1e-11);
  EXPECT_NEAR(r.AB.MS, 53.596190476190529, 1e-11);
}

// A 2 x 2 design with one cell replicated has one residual degree of
// freedom; with one cell empty instead, the main effects fit the three
// cells that hold rows and the interaction has no degrees of freedom, mean
// square, F or p; identical rows in every cell leave no residual, and then
// no F or p is formed.
TEST(TwowayPermanova, SmallAndDegenerateDesigns) {
  const Ttwowaypermanova five =
      permanova2(test::twofactorselection({{1, 2}, {2, 1}, {3, 3}, {4, 1}, {1.5, 2.5}}, {1, 1, 2, 2, 1}, {1, 2, 1, 2, 1}), 99, 1);
  EXPECT_EQ(five.residual.df, 1);
  EXPECT_NEAR(five.residual.SS, 0.5 * 0.5, 1e-12);  // (0.5^2 + 0.5^2) / 2 in the replicated cell
  EXPECT_TRUE(five.AB.tested);
  const Ttwowaypermanova empty = permanova2(
      test::twofactorselection({{1, 2}, {2, 1}, {3, 3}, {1.5, 2.5}, {1, 1}}, {1, 1, 2, 1, 1}, {1, 2, 1, 1, 2}), 99, 1);
  EXPECT_EQ((std::vector<std::int32_t>{empty.AB.df, empty.residual.df}), (std::vector<std::int32_t>{0, 2}));
  EXPECT_TRUE(empty.A.tested && empty.B.tested);
  EXPECT_FALSE(empty.AB.tested);
  EXPECT_EQ(empty.AB.MS, 0.0);
  EXPECT_EQ(empty.AB.p, 1.0);
  seedrandom(1);
  const double first = randomuniform();
  const Ttwowaypermanova flat = permanova2(
      test::twofactorselection({{1, 2}, {1, 2}, {3, 3}, {3, 3}, {4, 1}, {4, 1}, {0, 0}, {0, 0}},
                               {1, 1, 1, 1, 2, 2, 2, 2}, {1, 1, 2, 2, 1, 1, 2, 2}),
      99, 1);
  EXPECT_TRUE(flat.residualzero);
  EXPECT_FALSE(flat.A.tested || flat.B.tested || flat.AB.tested);
  EXPECT_EQ(flat.residual.SS, 0.0);
  EXPECT_EQ(randomuniform(), first);  // no permutation drew
}

TEST(TwowayPermanova, OneAndEightThreadsAgree) {
  const Tmyarray s = test::twofactorselection(crossedrows(), crossedA, crossedB);
  Ttwowaypermanova r1, r8;
  double next1 = 0, next8 = 0;
  test::withthreads(1, [&] {
    r1 = permanova2(s, 2500, 6);
    next1 = randomuniform();
  });
  test::withthreads(8, [&] {
    r8 = permanova2(s, 2500, 6);
    next8 = randomuniform();
  });
  EXPECT_EQ((std::vector<double>{r1.A.p, r1.B.p, r1.AB.p}), (std::vector<double>{r8.A.p, r8.B.p, r8.AB.p}));
  EXPECT_EQ(next1, next8);
}

// Cells whose means add up (1 and 3 about 2, 5 and 7 about 6 at the first
// level of A, -2 and 6 about 2, 4 and 8 about 6 at the second): A and
// the interaction explain nothing in exact arithmetic, their sums of squares
// SST - SSW_A and the remainder are exactly 0, and so are their F, in every
// unit (every shuffle reaches F = 0: p 1); in decimals they were rounding
// (F near 1E-15, p 0.99 and 0.93).
TEST(TwowayPermanova, EffectsWithoutVariationWithinRoundingAreZero) {
  const std::vector<std::vector<double>> rows = {{1}, {3}, {5}, {7}, {-2}, {6}, {4}, {8}};
  Ttwowaypermanova own;
  for (const double unit : {0.5, 0.1, 0.7, 1.4}) {
    const Ttwowaypermanova r = permanova2(
        test::twofactorselection(test::scaledrows(rows, unit), {1, 1, 1, 1, 2, 2, 2, 2}, {1, 1, 2, 2, 1, 1, 2, 2}),
        9999, 3);
    for (const double zero : {r.A.SS, r.A.F, r.AB.SS, r.AB.F}) EXPECT_EQ(zero, 0.0) << unit;
    if (unit == 0.5) own = r;
    EXPECT_EQ((std::vector<double>{r.A.p, r.B.p, r.AB.p}), (std::vector<double>{own.A.p, own.B.p, own.AB.p}))
        << unit;
  }
  EXPECT_EQ(own.A.p, 1.0);
}

// Objects at 1, 3, 5, 0 (A1) and 2, 6, 4, 7 (A2), B alternating: over the
// 2520 ways to deal the rows' label pairs (by hand, in fractions), 352
// reach the observed F of A and of the interaction (p = 44 / 315) and 1272
// that of B (p = 53 / 105), many with an F equal to it in exact arithmetic,
// formed from other squared distances whose last bits differ in decimals:
// those tie the observed F within rounding and count, so the p are the same
// in every unit (their exact ties alone gave 0.1385 and 0.4983 in tenths).
TEST(TwowayPermanova, ShufflesTyingTheObservedFWithinRoundingCount) {
  const std::vector<std::vector<double>> rows = {{1}, {3}, {5}, {0}, {2}, {6}, {4}, {7}};
  const auto pvalues = [&](double unit) {
    const Ttwowaypermanova r = permanova2(
        test::twofactorselection(test::scaledrows(rows, unit), {1, 1, 1, 1, 2, 2, 2, 2}, {1, 2, 1, 2, 1, 2, 1, 2}),
        9999, 3);
    return std::vector<double>{r.A.p, r.B.p, r.AB.p};
  };
  const std::vector<double> own = pvalues(0.5);
  const double exact[] = {44.0 / 315, 53.0 / 105, 44.0 / 315};
  for (std::size_t e = 0; e < 3; ++e) EXPECT_TRUE(test::withinbinomial(own[e], exact[e], 9999)) << e << ": " << own[e];
  for (const double unit : {0.1, 0.7, 1.4}) EXPECT_EQ(pvalues(unit), own) << unit;
}

}  // namespace
}  // namespace vemra
