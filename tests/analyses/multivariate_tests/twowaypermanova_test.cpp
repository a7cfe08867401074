#include <gtest/gtest.h>

#include <analyses/multivariate_tests/twowaypermanova.h>
#include <numerics/random.h>

#include "multitesting.h"

namespace vemra {
namespace {

using test::crossedA;
using test::crossedB;
using test::crossedrows;

Ttwowaypermanova permanova2(const Tmyarray& s, std::int32_t N, std::int32_t seed) {
  Ttwowaypermanova r;
  seedrandom(seed);
  EXPECT_TRUE(twowaypermanova(s, Tdistanceitem::euclidean, N, nullptr, {}, r));
  return r;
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
  EXPECT_NEAR(r.A.SS, 12.192222222222222, 1e-11);
  EXPECT_NEAR(r.B.SS, 8.7383333333333351, 1e-11);
  EXPECT_NEAR(r.AB.SS, 10.143333333333327, 1e-11);
  EXPECT_NEAR(r.residual.SS, 44.613333333333344, 1e-11);
  EXPECT_NEAR(r.total.SS, 75.687222222222218, 1e-11);
  EXPECT_NEAR(r.A.F, 1.6397190675433351, 1e-12);
  EXPECT_NEAR(r.B.F, 2.3504184100418408, 1e-12);
  EXPECT_NEAR(r.AB.F, 1.3641661685594728, 1e-12);
  EXPECT_EQ((std::vector<std::int32_t>{r.A.df, r.B.df, r.AB.df, r.residual.df, r.total.df}),
            (std::vector<std::int32_t>{2, 1, 2, 12, 17}));
  EXPECT_DOUBLE_EQ(r.AB.MS, r.AB.SS / 2);
  EXPECT_FALSE(r.residualzero);
  EXPECT_TRUE(test::withinbinomial(r.A.p, 0.1622, 9999)) << r.A.p;
  EXPECT_TRUE(test::withinbinomial(r.B.p, 0.0849, 9999)) << r.B.p;
  EXPECT_TRUE(test::withinbinomial(r.AB.p, 0.2545, 9999)) << r.AB.p;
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

// A 2 x 2 design with one cell replicated has one residual degree of
// freedom; identical rows in every cell leave no residual, and then no F or
// p is formed.
TEST(TwowayPermanova, SmallAndDegenerateDesigns) {
  const Ttwowaypermanova five =
      permanova2(test::twofactorselection({{1, 2}, {2, 1}, {3, 3}, {4, 1}, {1.5, 2.5}}, {1, 1, 2, 2, 1}, {1, 2, 1, 2, 1}), 99, 1);
  EXPECT_EQ(five.residual.df, 1);
  EXPECT_NEAR(five.residual.SS, 0.5 * 0.5, 1e-12);  // (0.5^2 + 0.5^2) / 2 in the replicated cell
  seedrandom(1);
  const double first = randomuniform();
  const Ttwowaypermanova flat = permanova2(
      test::twofactorselection({{1, 2}, {1, 2}, {3, 3}, {3, 3}, {4, 1}, {4, 1}, {0, 0}, {0, 0}},
                               {1, 1, 1, 1, 2, 2, 2, 2}, {1, 1, 2, 2, 1, 1, 2, 2}),
      99, 1);
  EXPECT_TRUE(flat.residualzero);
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

}  // namespace
}  // namespace vemra
