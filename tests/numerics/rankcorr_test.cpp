#include <gtest/gtest.h>

#include <array>

#include <numerics/rankcorr.h>

#include "numericstesting.h"

namespace vemra {
namespace {

using test::vec1;

// Untied and tied samples of ten pairs.
const TarrayD untiedx = vec1({2.1, 3.4, 1.9, 5.6, 4.2, 3.3, 6.1, 2.8, 4.9, 5.0});
const TarrayD untiedy = vec1({1.2, 2.9, 2.2, 4.1, 4.8, 2.0, 5.5, 3.1, 3.9, 6.2});
const TarrayD tiedx = vec1({1, 2, 2, 3, 4, 4, 4, 5, 6, 7});
const TarrayD tiedy = vec1({2, 1, 3, 3, 5, 4, 6, 6, 8, 7});

struct Tspearmancase {
  const TarrayD* x;
  const TarrayD* y;
  double d, zd, pd, rs, prs;
};

// R: cor.test(x, y, method = "spearman", exact = FALSE, continuity = FALSE)
// for rs and prs; sum((rank(x) - rank(y))^2) for d; zd = -rs sqrt(n - 1) and
// pd = 2 * pnorm(-abs(rs) * sqrt(n - 1)) (the tie-corrected variance makes
// the normal deviate of d exactly that).
TEST(Spearman, MatchesTheReferenceWithAndWithoutTies) {
  const Tspearmancase cases[] = {
      {&untiedx, &untiedy, 28, -2.4909090909090903, 0.012741671701219712, 0.8303030303030301, 0.0029402270232795152},
      {&tiedx, &tiedy, 10, -2.81436287998641, 0.0048874023158205016, 0.93812095999546996, 5.9502207076968475e-05},
  };
  for (const auto& c : cases) {
    double d, zd, pd, rs, prs;
    spearman(*c.x, *c.y, 10, d, zd, pd, rs, prs);
    EXPECT_DOUBLE_EQ(d, c.d);
    EXPECT_NEAR(zd, c.zd, 1e-12);
    EXPECT_NEAR(pd, c.pd, 3e-7 * c.pd);
    EXPECT_NEAR(rs, c.rs, 1e-14);
    EXPECT_NEAR(prs, c.prs, 1e-6 * c.prs);
  }
}

TEST(Spearman, PerfectAndFullyTiedVariables) {
  double d, zd, pd, rs, prs;
  spearman(vec1({1, 2, 3, 4, 5}), vec1({1, 2, 3, 4, 5}), 5, d, zd, pd, rs, prs);
  EXPECT_EQ(d, 0.0);
  EXPECT_DOUBLE_EQ(rs, 1.0);
  EXPECT_NEAR(zd, -2.0, 1e-14);
  EXPECT_NEAR(pd, 0.045500263896358424, 1e-8);  // R: 2 * pnorm(-2)
  EXPECT_EQ(prs, 0.0);
  // A constant variable has no correlation to test: p = 1, not 0.
  spearman(vec1({3, 3, 3, 3}), vec1({1, 2, 3, 4}), 4, d, zd, pd, rs, prs);
  EXPECT_EQ(d, 5.0);  // the mid-ranks 2.5 against 1..4
  EXPECT_EQ(zd, 0.0);
  EXPECT_EQ(rs, 0.0);
  EXPECT_EQ(pd, 1.0);
  EXPECT_EQ(prs, 1.0);
}

// Python: exact counts over all n! pairings in rational arithmetic
// (fractions.Fraction, itertools.permutations), pairing counted when
// rho'^2 >= rho^2.
TEST(SpearmanExact, CountsEveryPairingAsExtremeAsTheObserved) {
  struct Tcase {
    TarrayD x, y;
    double count, total;
  };
  const Tcase cases[] = {
      // The identity and the reversal both reach rho^2 = 1.
      {vec1({1, 2, 3}), vec1({1, 2, 3}), 2, 6},
      // Untied, d = 16: the pairings with d' = 96 reach -rho exactly and
      // are lost when the squares are compared without tolerance.
      {vec1({1, 2, 3, 4, 5, 6, 7}), vec1({3, 2, 1, 4, 7, 6, 5}), 444, 5040},
      // Ties in both variables.
      {vec1({1, 2, 2, 3, 4, 4, 5, 6}), vec1({2, 1, 3, 3, 6, 5, 8, 7}), 112, 40320},
      {vec1({1.5, 2.5, 0.3, 4.4, 3.1, 5.0, 2.0, 6.2, 3.3}), vec1({2.2, 1.9, 0.5, 3.7, 4.1, 6.0, 1.0, 5.5, 2.8}),
       1116, 362880},
  };
  for (const auto& c : cases) {
    double p = -1.0;
    const auto n = static_cast<std::int32_t>(c.x.length() - 1);
    spearmanexact(c.x, c.y, n, p);
    EXPECT_DOUBLE_EQ(p, c.count / c.total) << n;
  }
  double p = -1.0;
  spearmanexact(vec1({2, 2, 2}), vec1({1, 2, 3}), 3, p);
  EXPECT_EQ(p, 1.0);
}

// R: cor.test(x, y, method = "kendall", exact = FALSE, continuity = FALSE)
// on untied data (its variance has a tie correction that this one lacks);
// SciPy: kendalltau(x, y, variant = "b") for tau-b with ties.
TEST(KendallTau, MatchesTheReference) {
  double tau, z, p;
  kendalltau(untiedx, untiedy, 10, tau, z, p);
  EXPECT_NEAR(tau, 0.64444444444444449, 1e-15);
  EXPECT_NEAR(z, 2.5938388538997561, 1e-13);
  EXPECT_NEAR(p, 0.0094910960534409158, 2e-7 * p);
  kendalltau(vec1({1, 2, 3}), vec1({1, 2, 3}), 3, tau, z, p);
  EXPECT_NEAR(tau, 1.0, 1e-15);
  EXPECT_NEAR(z, 1.5666989036012806, 1e-13);
  EXPECT_NEAR(p, 0.11718508719813803, 2e-7 * p);
  kendalltau(tiedx, tiedy, 10, tau, z, p);
  EXPECT_NEAR(tau, 0.8335696394016967, 1e-15);
}

// Only the order of the values counts: the same tau at any unit, also where
// the product of two differences underflows (values near 1E-165 and below).
TEST(KendallTau, IsTheSameInEveryUnit) {
  double tau1, z1, p1;
  kendalltau(untiedx, untiedy, 10, tau1, z1, p1);
  for (double unit : test::dataunits) {
    double tau, z, p;
    kendalltau(test::timesunit(untiedx, unit), test::timesunit(untiedy, unit), 10, tau, z, p);
    EXPECT_EQ(tau, tau1) << unit;
    EXPECT_EQ(p, p1) << unit;
  }
}

// No association: z = 0, whose normal p is 1, not the fit's 1.00000003.
TEST(KendallTau, NoAssociationHasPOne) {
  double tau, z, p;
  kendalltau(vec1({1, 2, 3, 4}), vec1({2, 4, 1, 3}), 4, tau, z, p);
  EXPECT_EQ(tau, 0.0);
  EXPECT_EQ(p, 1.0);
}

// Values equal within rounding are tied as identical ones are: the decimal
// twin (times 0.1, 0.3 beside 0.1 + 0.2 and 0.6 beside 0.2 + 0.4) gives the
// statistics of the exact values with their ties, to the last digit.
TEST(RankCorrelations, TieValuesEqualWithinRoundingAsIdenticalOnes) {
  const TarrayD x = vec1({1, 3, 3, 2, 5, 6, 6, 4}), y = vec1({2, 1, 4, 3, 3, 6, 5, 8});
  const TarrayD xtwin = vec1({0.1, 0.3, 0.1 + 0.2, 0.2, 0.5, 0.6, 0.2 + 0.4, 0.4});
  const TarrayD ytwin = vec1({0.2, 0.1, 0.4, 0.3, 0.1 + 0.2, 0.6, 0.5, 0.8});
  const auto spearmanof = [](const TarrayD& a, const TarrayD& b) {
    std::array<double, 6> s{};
    spearman(a, b, 8, s[0], s[1], s[2], s[3], s[4]);
    spearmanexact(a, b, 8, s[5]);
    return s;
  };
  EXPECT_EQ(spearmanof(xtwin, ytwin), spearmanof(x, y));
  const auto kendallof = [](const TarrayD& a, const TarrayD& b) {
    std::array<double, 3> k{};
    kendalltau(a, b, 8, k[0], k[1], k[2]);
    return k;
  };
  EXPECT_EQ(kendallof(xtwin, ytwin), kendallof(x, y));
}

TEST(KendallTau, ConstantVariableLeavesTauUndefinedWithPOne) {
  double tau = 0, z = 5, p = 0;
  kendalltau(vec1({4, 4, 4, 4}), vec1({1, 2, 3, 4}), 4, tau, z, p);
  EXPECT_EQ(tau, missingvalue);
  EXPECT_EQ(z, 0.0);
  EXPECT_EQ(p, 1.0);
}

}  // namespace
}  // namespace vemra
