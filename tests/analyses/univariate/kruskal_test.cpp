#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include <analyses/univariate/kruskal.h>

#include "../../numerics/numericstesting.h"

namespace vemra {
namespace {

struct Tkruskalpair {
  int i, j;
  double dunnz, dunnp, mwp, mwu;
};

void expectpairs(const Tkruskal& r, std::initializer_list<Tkruskalpair> pairs, double bonferroni) {
  for (const Tkruskalpair& c : pairs) {
    EXPECT_NEAR(r.dunn.stats[c.i][c.j], c.dunnz, 1e-12);
    EXPECT_NEAR(r.dunn.pvals[c.j][c.i], c.dunnp, 1.2e-7 * c.dunnp);
    EXPECT_EQ(r.dunn.bonfvals[c.i][c.j], std::min(1.0, r.dunn.pvals[c.i][c.j] * bonferroni));
    EXPECT_NEAR(r.mannwhitney.pvals[c.i][c.j], c.mwp, 1.2e-7 * c.mwp);
    EXPECT_EQ(r.mannwhitney.stats[c.j][c.i], c.mwu);
  }
}

// R: kruskal.test(y ~ g); Dunn's z and 2 pnorm(-z) by the closed form on
// rank(y) (the tie term T/(12(N - 1)) with T = sum(t^3 - t) of table(y));
// pairwise.wilcox.test(y, g, exact = FALSE, correct = TRUE, p.adjust.method =
// "none") and the smaller U of wilcox.test. The normal tail erfcomp has a
// relative error below 1.2e-7.
TEST(Kruskal, AgainstRWithoutAndWithTies) {
  const Tkruskal plain = kruskal({test::vec1({4.2, 5.1, 3.9, 6.0, 5.5}), test::vec1({6.8, 7.1, 5.9, 8.2}),
                                  test::vec1({5.0, 4.4, 6.1, 5.7, 4.9, 5.3})});
  EXPECT_NEAR(plain.h, 6.973333333333, 1e-11);
  EXPECT_EQ(plain.hc, plain.h);  // no ties
  EXPECT_NEAR(plain.p, 0.0306027113828, 1e-11);
  expectpairs(plain,
              {{1, 2, 2.46666666666667, 0.0136377245403522, 0.0373364159206629, 1},
               {1, 3, 0.393892771133865, 0.693660207637035, 0.6480768681391461, 12},
               {2, 3, 2.19393102292058, 0.0282403687333004, 0.0251814644044597, 1}},
              3);
  // p.adjust(c(0.01364, 0.6937, 0.02824), "holm") gives 0.0409, 0.694, 0.0565.
  EXPECT_TRUE(plain.dunn.seqbonfsig[2][1]);
  EXPECT_FALSE(plain.dunn.seqbonfsig[3][2]);

  const Tkruskal ties =
      kruskal({test::vec1({1, 2, 2, 3}), test::vec1({2, 3, 3, 4, 5}), test::vec1({5, 5, 6})});
  EXPECT_NEAR(ties.h, 7.26025641025641, 1e-12);
  EXPECT_NEAR(ties.hc, 7.578223844282, 1e-11);
  EXPECT_NEAR(ties.p, 0.0226156774178, 1e-12);
  expectpairs(ties,
              {{1, 2, 1.41505919965347, 0.157051139484185, 0.0993422478534653, 3},
               {1, 3, 2.75160710773836, 0.00593036230700075, 0.0476781031360219, 0},
               {2, 3, 1.57788472159635, 0.114592095576264, 0.0650964381308913, 1}},
              3);
}

// A sample without values is left out: its pairs are not computed, the
// Bonferroni factor and the degrees of freedom count the other samples, and
// the statistics are those of the samples with values.
TEST(Kruskal, SampleWithoutValuesIsLeftOut) {
  const Tkruskal r = kruskal({test::vec1({1, 2, 2, 3}), TarrayD(1), test::vec1({2, 3, 3, 4, 5})});
  const Tkruskal two = kruskal({test::vec1({1, 2, 2, 3}), test::vec1({2, 3, 3, 4, 5})});
  EXPECT_EQ(r.tested, 2);
  EXPECT_EQ(r.hc, two.hc);
  EXPECT_EQ(r.p, two.p);
  EXPECT_FALSE(r.dunn.computed(2, 1));
  EXPECT_FALSE(r.mannwhitney.computed(3, 2));
  EXPECT_EQ(r.dunn.pvals[3][1], two.dunn.pvals[2][1]);
  // One pair tested: the Bonferroni p is the raw p, the sequential verdict p < 0.05.
  EXPECT_EQ(r.mannwhitney.bonfvals[1][3], r.mannwhitney.pvals[1][3]);
  EXPECT_EQ(r.mannwhitney.seqbonfsig[1][3], r.mannwhitney.pvals[1][3] < 0.05);
}

// All values equal: H = Hc = 0, p = 1, Dunn z = 0 with p = 1, Mann-Whitney
// p = 1 with U = n1 n2/2. Two samples 1, 2 and 1, 2: the clamped continuity
// correction gives p = 1 (R: wilcox.test(c(1, 2), c(1, 2), exact = FALSE)).
TEST(Kruskal, EqualValues) {
  const Tkruskal r = kruskal({test::vec1({3, 3}), test::vec1({3, 3, 3}), test::vec1({3})});
  EXPECT_EQ(r.h, 0.0);
  EXPECT_EQ(r.hc, 0.0);
  EXPECT_EQ(r.p, 1.0);
  EXPECT_EQ(r.dunn.stats[2][1], 0.0);
  EXPECT_EQ(r.dunn.pvals[3][1], 1.0);
  EXPECT_EQ(r.mannwhitney.pvals[2][1], 1.0);
  EXPECT_EQ(r.mannwhitney.stats[2][1], 3.0);

  const Tkruskal same = kruskal({test::vec1({1, 2}), test::vec1({1, 2})});
  EXPECT_EQ(same.mannwhitney.stats[1][2], 2.0);
  EXPECT_NEAR(same.mannwhitney.pvals[1][2], 1.0, 1.2e-7);  // erfcomp(0)
}

// Samples of the same values have equal mean ranks: H and Hc are 0 in exact
// arithmetic, not the rounding left by 12/(N(N + 1)) sum R^2/n - 3(N + 1)
// (1.4E-14 for a column of twenty values twice). Values equal within
// rounding (0.1 + 0.2 beside 0.3, times 0.1) are tied as identical ones: the
// decimal twin gives the exact values' statistics to the last digit.
TEST(Kruskal, SameValuesAndTheirDecimalTwin) {
  const TarrayD column = test::vec1({7, 14, 4, 11, 18, 8, 15, 5, 12, 2, 9, 16, 6, 13, 3, 10, 17, 7, 14, 4});
  const Tkruskal same = kruskal({column, column});
  EXPECT_EQ(same.h, 0.0);
  EXPECT_EQ(same.hc, 0.0);
  EXPECT_EQ(same.p, 1.0);

  const Tkruskal exact = kruskal({test::vec1({1, 3, 3, 2}), test::vec1({3, 4, 6}), test::vec1({6, 5, 6})});
  const Tkruskal twin = kruskal(
      {test::vec1({0.1, 0.3, 0.1 + 0.2, 0.2}), test::vec1({0.3, 0.4, 0.2 + 0.4}), test::vec1({0.6, 0.5, 0.6})});
  EXPECT_EQ(twin.hc, exact.hc);
  EXPECT_EQ(twin.p, exact.p);
  EXPECT_EQ(twin.dunn.pvals[3][1], exact.dunn.pvals[3][1]);
  EXPECT_EQ(twin.mannwhitney.pvals[2][1], exact.mannwhitney.pvals[2][1]);
  // All values equal within rounding: no test, as all equal.
  const Tkruskal flat = kruskal({test::vec1({0.3, 0.3}), test::vec1({0.1 + 0.2, 0.3})});
  EXPECT_EQ(flat.hc, 0.0);
  EXPECT_EQ(flat.p, 1.0);
  EXPECT_EQ(flat.dunn.stats[2][1], 0.0);
}

}  // namespace
}  // namespace vemra
