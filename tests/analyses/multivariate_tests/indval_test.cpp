#include <gtest/gtest.h>

#include <analyses/multivariate_tests/indval.h>
#include <numerics/random.h>

#include "multitesting.h"

namespace vemra {
namespace {

Tmyarray indvalcommunity() { return test::groupedselection(test::communityrows(), test::communitygroups); }

// By hand in R from the published formula (labdsv's relabu, relfrq and
// indval x 100): a <- rowsum(comm, g) / n; A <- sweep(a, 2, colSums(a), "/");
// B <- rowsum((comm > 0) * 1, g) / n; 100 * A * B. The p of every group and
// taxon from 199999 permutations of sample(g) in R. Other splits reach the
// observed IndVal with the same value but other bits (the group means are
// summed in another order): counted as ties, group 2 of taxon 4 has p near
// 0.0238 (the exact share of the 1680 splits, in rational arithmetic with
// Python's fractions); comparing bits would give about 0.018.
TEST(Indval, AgreesWithTheFormulaAndItsPermutationP) {
  seedrandom(12);
  const Tindval r = indval(indvalcommunity());
  ASSERT_EQ(r.g, 3);
  ASSERT_EQ(r.N, 6);
  const double IV[3][6] = {{72.727272727272734, 1.4492753623188404, 30, 15.384615384615383, 1.2345679012345676, 0},
                           {1.5151515151515151, 82.608695652173907, 6.6666666666666661, 69.230769230769241,
                            2.4691358024691352, 0},
                           {15.151515151515152, 8.695652173913043, 60, 2.5641025641025639, 88.888888888888886, 0}};
  const double A1[6] = {0.72727272727272729, 0.043478260869565216, 0.29999999999999999, 0.23076923076923078,
                        0.037037037037037035, 0};
  const double B3[6] = {0.66666666666666663, 0.66666666666666663, 1, 0.33333333333333331, 1, 0};
  const double p[3][6] = {{0.01157, 0.98740, 0.54854, 0.73643, 0.95212, 1},
                          {0.98762, 0.01270, 1.00000, 0.02448, 0.88083, 1},
                          {0.70242, 0.80937, 0.01214, 0.98772, 0.01214, 1}};
  for (std::int32_t k = 1; k <= 3; ++k)
    for (std::int32_t j = 1; j <= 6; ++j) {
      EXPECT_NEAR(r.IV[k][j], IV[k - 1][j - 1], 1e-12) << k << " " << j;
      EXPECT_TRUE(test::withinbinomial(r.p[k][j], p[k - 1][j - 1], 9999)) << k << " " << j << " " << r.p[k][j];
    }
  for (std::int32_t j = 1; j <= 6; ++j) {
    EXPECT_NEAR(r.A[1][j], A1[j - 1], 1e-15);
    EXPECT_NEAR(r.B[3][j], B3[j - 1], 1e-15);
  }
  // The absent taxon ties in every permutation.
  EXPECT_EQ(r.p[2][6], 1.0);
}

// A taxon in every row of one group and in no other row: A = B = 1, IndVal
// 100; with 15 rows of 30 in the group, 1 split of 155117520 reaches it, so
// p is the smallest of 9999 permutations, 0.0001.
TEST(Indval, PerfectIndicator) {
  std::vector<std::vector<double>> rows;
  std::vector<std::int32_t> groups;
  for (int i = 0; i < 30; ++i) {
    rows.push_back({i < 15 ? 1.0 + i : 0.0, double(i % 3)});
    groups.push_back(i < 15 ? 1 : 2);
  }
  seedrandom(2);
  const Tindval r = indval(test::groupedselection(rows, groups));
  EXPECT_EQ(r.A[1][1], 1.0);
  EXPECT_EQ(r.B[1][1], 1.0);
  EXPECT_EQ(r.IV[1][1], 100.0);
  EXPECT_EQ(r.p[1][1], 0.0001);
}

TEST(Indval, OneAndEightThreadsAgree) {
  const Tmyarray s = indvalcommunity();
  Tindval r1, r8;
  double next1 = 0, next8 = 0;
  test::withthreads(1, [&] {
    seedrandom(3);
    r1 = indval(s, 2500);
    next1 = randomuniform();
  });
  test::withthreads(8, [&] {
    seedrandom(3);
    r8 = indval(s, 2500);
    next8 = randomuniform();
  });
  for (std::int32_t k = 1; k <= 3; ++k)
    for (std::int32_t j = 1; j <= 6; ++j) EXPECT_EQ(r1.p[k][j], r8.p[k][j]);
  EXPECT_EQ(next1, next8);
}

}  // namespace
}  // namespace vemra
