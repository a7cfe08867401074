#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include <analyses/multivariate_tests/manova.h>

#include "multitesting.h"

namespace vemra {
namespace {

using test::groupedselection;

// R: fit <- manova(x ~ g) on the twelve rows, g <- factor(rep(1:3, each = 4));
// summary(fit, test = "Wilks")$stats and summary(fit, test = "Pillai")$stats.
TEST(Manova, WilksAndPillaiAgreeWithR) {
  const Tmanova m = manova(groupedselection(test::twelverows(), test::threegroupsoffour()));
  EXPECT_FALSE(m.warnings.contains(QStringLiteral("MANOVA failed")));
  EXPECT_TRUE(m.inverted);
  const Tmanovatests t = manovatests(m, 0);
  EXPECT_NEAR(t.wilks, 0.0176471331981, 1e-12);
  EXPECT_NEAR(t.wilksF, 9.79156599619, 1e-9);
  EXPECT_EQ(t.wilksdf1, 8);
  EXPECT_EQ(t.wilksdf2, 12);
  EXPECT_NEAR(t.wilksp, 0.000321553265764, 1e-9);
  EXPECT_NEAR(t.pillai, 1.71210344308, 1e-10);
  EXPECT_NEAR(t.pillaiF, 10.4071443486, 1e-9);
  EXPECT_EQ(t.pillaidf1, 8);
  EXPECT_EQ(t.pillaidf2, 14);
  EXPECT_NEAR(t.pillaip, 0.000102721444515, 1e-9);
  EXPECT_TRUE(t.wilksformed);
  EXPECT_FALSE(t.big);
  EXPECT_TRUE(t.warnings.isEmpty());

  // One constraint: p = 3 in every degree of freedom, the statistics unchanged.
  const Tmanovatests c = manovatests(m, 1);
  EXPECT_EQ(c.wilks, t.wilks);
  EXPECT_EQ(c.wilksdf1, 6);
  EXPECT_EQ(c.pillaidf1, 6);
  EXPECT_EQ(c.pillaidf2, 2 * (12 - 3 - 3 + 2));
}

// R, with the pooled covariance of all three groups: S <-
// crossprod(residuals(fit)) / 9; D2 <- t(d) %*% solve(S) %*% d; T2 <- D2 * 4 *
// 4 / 8; F <- 16 * b * D2 / (8 * 6 * 4), b = 3, and pf(F, 4, 3, lower.tail =
// FALSE).
TEST(Manova, PairwiseHotellingAgreesWithR) {
  const Tmanova m = manova(groupedselection(test::twelverows(), test::threegroupsoffour()));
  const Tmanovapairs r = manovapairs(m, 0);
  struct Tpair {
    int i, j;
    double d2, t2, p;
  };
  for (const Tpair& e : {Tpair{2, 1, 43.353677727, 86.707355454, 0.0395635230182},
                         Tpair{3, 1, 34.1644486068, 68.3288972135, 0.0545593952014},
                         Tpair{3, 2, 19.1018425828, 38.2036851656, 0.114838138295}}) {
    EXPECT_NEAR(r.pairs.stats[e.i][e.j], e.d2, 1e-8);
    EXPECT_NEAR(r.t2[e.j][e.i], e.t2, 1e-8);
    EXPECT_NEAR(r.pairs.pvals[e.i][e.j], e.p, 1e-7);
    EXPECT_NEAR(r.pairs.bonfvals[e.i][e.j], 3 * e.p, 3e-7);  // not capped at 1
  }
  // Holm: the smallest p 0.0396 is not below 0.05/3.
  EXPECT_FALSE(r.pairs.seqbonfsig[2][1]);
}

// The rows in another unit: the same eigenvalues, tests and Mahalanobis
// distances; near 1E-298 the within-groups cross-products underflowed to 0
// and the analysis failed.
TEST(Manova, TheSameTestsInEveryUnit) {
  const Tmanova own = manova(groupedselection(test::twelverows(), test::threegroupsoffour()));
  const Tmanovatests ownt = manovatests(own, 0);
  const Tmanovapairs ownpairs = manovapairs(own, 0);
  for (double unit : test::otherunits) {
    SCOPED_TRACE(unit);
    const Tmanova m = manova(groupedselection(test::scaledrows(test::twelverows(), unit), test::threegroupsoffour()));
    ASSERT_FALSE(m.warnings.contains(QStringLiteral("MANOVA failed")));
    ASSERT_TRUE(m.inverted);
    const Tmanovatests t = manovatests(m, 0);
    const Tmanovapairs pairs = manovapairs(m, 0);
    for (auto [value, reference] : {std::pair{m.eval[1], own.eval[1]}, {t.wilks, ownt.wilks}, {t.wilksF, ownt.wilksF},
                                    {t.wilksp, ownt.wilksp}, {t.pillai, ownt.pillai}, {t.pillaip, ownt.pillaip},
                                    {pairs.pairs.stats[2][1], ownpairs.pairs.stats[2][1]},
                                    {pairs.pairs.pvals[3][2], ownpairs.pairs.pvals[3][2]}, {pairs.t2[1][3], ownpairs.t2[1][3]}})
      EXPECT_NEAR(value, reference, 1e-10 * std::fabs(reference));
  }
}

// Groups too small for the n variables are not tested, nor is any pair when
// the pooled covariance cannot be inverted.
TEST(Manova, UntestablePairsAreMarked) {
  // Groups of 2, 2 and 8 rows with 4 variables: only pairs with 8 rows.
  const Tmanova small = manova(groupedselection(test::twelverows(), {1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3}));
  const Tmanovapairs r = manovapairs(small, 0);
  EXPECT_FALSE(r.pairs.computed(2, 1));
  EXPECT_TRUE(r.pairs.computed(3, 1));
  EXPECT_TRUE(r.pairs.computed(3, 2));

  std::vector<std::vector<double>> twin = test::twelverows();
  for (auto& row : twin) row[3] = row[2];
  const Tmanova singular = manova(groupedselection(twin, test::threegroupsoffour()));
  EXPECT_FALSE(singular.inverted);
  const Tmanovapairs none = manovapairs(singular, 0);
  for (int i = 2; i <= 3; ++i)
    for (int j = 1; j < i; ++j) EXPECT_FALSE(none.pairs.computed(i, j));
}

// Parts that sum to 1 (or to 100) are constrained: with one constraint the
// test is that of the free parts. Rounding left their constrained direction
// near 1E-17 in W and B (and -1.5E-13 in W as integers), which turned into
// an eigenvalue of noise: Wilks 0.49 for the fractions, 7E-35 for the
// percentages. R: summary(manova(cbind(A, B) ~ G), test = "Wilks")$stats
// and test = "Pillai" (R refuses cbind(A, B, C): "residuals have rank 2 <
// 3"); the pooled covariance is singular, so no pair is tested.
TEST(Manova, ConstrainedPartsTestTheFreeOnes) {
  const double a[] = {21, 35, 12, 28, 33, 18, 25, 39, 15, 22, 31, 27};
  const double b[] = {34, 18, 29, 41, 22, 36, 19, 27, 33, 38, 24, 16};
  for (const bool percent : {false, true}) {
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < 12; ++i) {
      const double x = percent ? a[i] : a[i] / 100, y = percent ? b[i] : b[i] / 100;
      rows.push_back({x, y, (percent ? 100 : 1) - x - y});
    }
    const Tmanova m = manova(groupedselection(rows, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}));
    const Tmanovatests t = manovatests(m, 1);
    EXPECT_NEAR(t.wilks, 0.206599102051636, 1e-12) << percent;
    EXPECT_NEAR(t.wilksF, 4.8002655347264, 1e-10) << percent;
    EXPECT_EQ(t.wilksdf1, 4);
    EXPECT_EQ(t.wilksdf2, 16);
    EXPECT_NEAR(t.wilksp, 0.00977196558903992, 1e-10) << percent;
    EXPECT_NEAR(t.pillai, 0.930450647242745, 1e-12) << percent;
    EXPECT_NEAR(t.pillaiF, 3.91475896067663, 1e-10) << percent;
    EXPECT_EQ(t.pillaidf2, 18);
    EXPECT_NEAR(t.pillaip, 0.0185547918705724, 1e-10) << percent;
    EXPECT_FALSE(m.inverted) << percent;
  }
}

// Groups with equal means: every eigenvalue 0, Wilks' F not formed. In
// another unit (and in one of the variables only) the means are equal but
// for rounding, which left eigenvalues near 1E-16 and a Wilks F of rounding
// in place of the failure.
TEST(Manova, NoBetweenGroupVariationFails) {
  const std::vector<std::vector<double>> rows = {{1, 2}, {3, 6}, {2, 5}, {2, 3}, {3, 2}, {1, 6}, {2, 3}, {2, 5}};
  for (const double unit : {1.0, 0.1, 1e-6, 0x1p-40, 0x1p40, 1e-150, 1e-298, 1e100}) {
    std::vector<std::vector<double>> scaled = test::scaledrows(rows, unit), first = rows;
    for (auto& row : first) row[0] *= unit;
    for (const auto& r : {scaled, first}) {
      const Tmanova m = manova(groupedselection(r, {1, 1, 1, 1, 2, 2, 2, 2}));
      EXPECT_EQ(m.warnings, QStringList{"MANOVA failed"}) << unit;
      const Tmanovatests t = manovatests(m, 0);
      EXPECT_EQ(t.wilks, 1) << unit;
      EXPECT_EQ(t.pillai, 0) << unit;
      EXPECT_FALSE(t.wilksformed) << unit;
      EXPECT_EQ(t.pillaiF, 0) << unit;
      EXPECT_EQ(t.pillaip, 1) << unit;
    }
  }
}

// A within-group matrix W that is singular along a direction in which the
// groups differ leaves nothing to test their difference against: groups of
// identical rows (in exact binary values and in decimals, where the rounding
// of W was read as spread), and groups whose rows lie on parallel lines
// (v2 - v1 the same within each group). Such a W took the inverse root
// 1e20, and the eigenvalues of W^-1 B came out as noise times 1e40: for
// (2.675, 0.3) beside (1.1, 33.3) a Wilks' lambda of 1.9E-40, for (2, 4)
// beside (1, 32) a Pillai trace of 2, which two groups cannot reach.
TEST(Manova, ASingularWithinGroupMatrixIsRefused) {
  struct Tcase {
    const char* name;
    std::vector<std::vector<double>> rows;
    std::vector<std::int32_t> groups;
  };
  const std::vector<std::int32_t> alternating = {1, 2, 1, 2, 1, 2, 1, 2}, threes = {1, 1, 1, 2, 2, 2},
                                  fours = {1, 1, 1, 1, 2, 2, 2, 2};
  const std::vector<Tcase> cases = {
      {"decimal pairs", {{2.675, 0.3}, {1.1, 33.3}, {2.675, 0.3}, {1.1, 33.3}, {2.675, 0.3}, {1.1, 33.3}, {2.675, 0.3},
                         {1.1, 33.3}}, alternating},
      {"exact pairs", {{2, 4}, {1, 32}, {2, 4}, {1, 32}, {2, 4}, {1, 32}, {2, 4}, {1, 32}}, alternating},
      {"exact threes", {{0.5, 2}, {0.5, 2}, {0.5, 2}, {1.5, 1}, {1.5, 1}, {1.5, 1}}, threes},
      {"decimal threes", {{0.7, 2}, {0.7, 2}, {0.7, 2}, {1.7, 1}, {1.7, 1}, {1.7, 1}}, threes},
      {"exact lines", {{1, 1.5}, {2, 2.5}, {3, 3.5}, {4, 4.5}, {1.5, 1.5}, {2.5, 2.5}, {3.5, 3.5}, {0.5, 0.5}}, fours},
      {"decimal lines", {{1, 1.7}, {2, 2.7}, {3, 3.7}, {4, 4.7}, {1.5, 1.5}, {2.5, 2.5}, {3.5, 3.5}, {0.5, 0.5}},
       fours},
      // Groups 1E-11 apart relative to their values, where the rounding of
      // the group means is not small beside the spread between the groups:
      // a lambda of 8E-11.
      {"close threes", {{1000.3, 2000.6}, {1000.3, 2000.6}, {1000.3, 2000.6}, {1000.30000001, 2000.59999999},
                        {1000.30000001, 2000.59999999}, {1000.30000001, 2000.59999999}}, threes},
  };
  for (const Tcase& c : cases)
    EXPECT_EQ(manova(groupedselection(c.rows, c.groups)).refusal, "Singular covariance matrix") << c.name;
}

}  // namespace
}  // namespace vemra
