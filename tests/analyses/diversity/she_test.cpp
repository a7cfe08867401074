#include <gtest/gtest.h>

#include <cmath>

#include <analyses/diversity/she.h>
#include <numerics/records.h>

#include "divcounts.h"

namespace vemra {
namespace {

// vegan 2.6-4: cs <- t(apply(x, 1, cumsum)); diversity(t(cs)), colSums(cs),
// specnumber(t(cs)).
TEST(Sheanalysis, CumulativePoolsAgainstVegan) {
  Tshe r;
  ASSERT_TRUE(shepooled(test::divcolumns({{3, 1, 0, 2}, {1, 1, 1, 1}, {0, 0, 4, 0}}), 4, 3, r).isEmpty());
  const double N[] = {6, 10, 14}, H[] = {1.0114042647073518, 1.2798542258336676, 1.3337360272028098},
               S[] = {3, 4, 4};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(r.nvec[i], N[i - 1]);
    EXPECT_NEAR(r.lnnvec[i], std::log(N[i - 1]), 1e-15);
    EXPECT_NEAR(r.hvec[i], H[i - 1], 1e-14);
    EXPECT_NEAR(r.lnsvec[i], std::log(S[i - 1]), 1e-15);
    EXPECT_NEAR(r.lnevec[i], H[i - 1] - std::log(S[i - 1]), 1e-14);
  }
}

TEST(Sheanalysis, EvenSingleAndFractionalPools) {
  Tshe r;
  // Equal abundances: H = ln S, ln E = 0; then a single taxon alone.
  ASSERT_TRUE(shepooled(test::divcolumns({{2, 2, 2}, {1, 1, 1}}), 3, 2, r).isEmpty());
  EXPECT_NEAR(r.hvec[1], std::log(3.0), 1e-15);
  EXPECT_NEAR(r.lnevec[2], 0, 1e-15);
  ASSERT_TRUE(shepooled(test::divcolumns({{5, 0}, {2, 0}}), 2, 2, r).isEmpty());
  EXPECT_EQ(r.lnsvec[2], 0);
  EXPECT_EQ(r.hvec[2], 0);
  // Fractions stay in the pooled counts while N sums the truncated values:
  // pooled 2.5 and 1.5 over N = 1 + 1 + 1 = 3.
  ASSERT_TRUE(shepooled(test::divcolumns({{1.5, 1.5}, {1, 0}}), 2, 2, r).isEmpty());
  EXPECT_EQ(r.nvec[2], 3);
  const double p1 = 2.5 / 3, p2 = 1.5 / 3;
  EXPECT_NEAR(r.hvec[2], -(p1 * std::log(p1) + p2 * std::log(p2)), 1e-15);
}

// A negative count holds no individuals, as in the diversity indices: the
// pools are those of the table with a 0 in its place.
TEST(Sheanalysis, NegativeCountsAreLeftOut) {
  Tshe a, b;
  ASSERT_TRUE(shepooled(test::divcolumns({{5, 3, -2, 4}, {1, 1, 3, -1}}), 4, 2, a).isEmpty());
  ASSERT_TRUE(shepooled(test::divcolumns({{5, 3, 0, 4}, {1, 1, 3, 0}}), 4, 2, b).isEmpty());
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(a.nvec[i], b.nvec[i]);
    EXPECT_EQ(a.hvec[i], b.hvec[i]);
    EXPECT_EQ(a.lnsvec[i], b.lnsvec[i]);
  }
  EXPECT_EQ(a.nvec[1], 12);
  Tshe r;
  EXPECT_EQ(shepooled(test::divcolumns({{-1, 0}, {1, 2}}), 2, 2, r), "First column contains all zero counts");
}

TEST(Sheanalysis, Refusals) {
  Tshe r;
  EXPECT_EQ(shepooled(test::divcolumns({{0, 0}, {1, 2}}), 2, 2, r), "First column contains all zero counts");
  EXPECT_EQ(shepooled(test::divcolumns({{1, 0}, {1, missingvalue}}), 2, 2, r),
            "Missing values not supported in SHE analysis");
}

}  // namespace
}  // namespace vemra
