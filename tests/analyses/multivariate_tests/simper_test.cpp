#include <gtest/gtest.h>

#include <analyses/multivariate_tests/simper.h>

#include "multitesting.h"

namespace vemra {
namespace {

// The first five taxa of the community, in groups A, B and C.
Tmyarray community() { return test::groupedselection(test::communityrows(5), test::communitygroups); }

std::vector<double> contributions(const Tsimper& s) { return std::vector<double>(s.C.begin() + 1, s.C.end()); }

void expectnear(const std::vector<double>& got, const std::vector<double>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-12) << i;
}

// R: s <- simper(comm, g); s$A_B$average * 100 and s$A_B$ord.
TEST(Simper, BrayCurtisAgreesWithVegan) {
  const Tsimper ab = simper(community(), 1, 2, false, Tsimpermeasure::braycurtis);
  expectnear(contributions(ab), {24.132046640818569, 27.898149933237654, 9.0280223350398785, 9.173599954301709,
                                 3.3268213268213267});
  EXPECT_NEAR(ab.D, 73.558640190219137, 1e-12);
  EXPECT_EQ(std::vector<std::int32_t>(ab.order.begin() + 1, ab.order.end()), (std::vector<std::int32_t>{2, 1, 4, 3, 5}));
  EXPECT_EQ(ab.groups, (std::vector<std::int32_t>{1, 2}));
  EXPECT_DOUBLE_EQ(ab.means[1][1], 16.0 / 3);
  EXPECT_DOUBLE_EQ(ab.means[2][2], 19.0 / 3);
  const Tsimper bc = simper(community(), 3, 2, false, Tsimpermeasure::braycurtis);
  EXPECT_NEAR(bc.D, 77.090982868731246, 1e-12);
  EXPECT_EQ(bc.groups, (std::vector<std::int32_t>{3, 2}));
}

// The other measures and pooling, by hand in R: the mean over all pairs of
// rows of different groups (pooled) or of groups A and C of each column's
// term, 100 |a - b| / (sum a + sum b), (a - b)^2, a b / sqrt(sum a^2 sum b^2)
// and (a / sqrt(sum a^2) - b / sqrt(sum b^2))^2.
TEST(Simper, OtherMeasuresAndPooling) {
  const Tmyarray c = community();
  struct Tcase {
    Tsimpermeasure measure;
    bool pooled;
    std::vector<double> C;
  };
  const Tcase cases[] = {
      {Tsimpermeasure::braycurtis, true,
       {14.524918896331828, 16.628404985939408, 12.515688225679462, 7.1884703623014046, 19.359893229059953}},
      {Tsimpermeasure::euclidean, true,
       {15.62962962962963, 23.25925925925926, 14, 4.8888888888888893, 38.74074074074074}},
      {Tsimpermeasure::cosine, true,
       {0.052640320454832391, 0.043218184743720564, 0.15119227381467204, 0.029891086690699044,
        0.034259607657440967}},
      {Tsimpermeasure::chord, true,
       {0.37731063727059877, 0.4372974178356433, 0.12543485858834821, 0.085759386765088694, 0.35179475281759098}},
      {Tsimpermeasure::euclidean, false,
       {16.555555555555557, 1.3333333333333333, 10.333333333333334, 1.3333333333333333, 59.666666666666664}},
      {Tsimpermeasure::cosine, false,
       {0.12290088661214643, 0.0044392209227076618, 0.27842173910989665, 0.0063449869642747498,
        0.042601723534701201}},
      {Tsimpermeasure::chord, false,
       {0.47416357541865151, 0.012347029239704885, 0.037235213891110425, 0.037255836543576761,
        0.52958123061950302}},
  };
  for (const Tcase& t : cases) expectnear(contributions(simper(c, 1, 3, t.pooled, t.measure)), t.C);
  // Cosine in another unit: the product of the rows' sums of squares
  // overflowed near 1E100 (and underflowed near 1E-100): the terms were 0.
  for (double f : {1e-100, 1e100}) {
    Tmyarray scaled = community();
    for (std::int32_t i = 1; i <= scaled.numrows; ++i)
      for (std::int32_t j = 1; j <= scaled.numcolumns; ++j) scaled.arr[i][j] *= f;
    expectnear(contributions(simper(scaled, 1, 3, false, Tsimpermeasure::cosine)), cases[5].C);
  }
  const Tsimper pooled = simper(c, 1, 3, true, Tsimpermeasure::braycurtis);
  EXPECT_EQ(pooled.groups, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_DOUBLE_EQ(pooled.means[3][5], 8.0);
}

// With two groups, pooling gives the pair's table; empty rows add nothing
// (their denominators are 0).
TEST(Simper, TwoGroupsPooledAndEmptyRows) {
  const Tmyarray two = test::groupedselection({{1, 0, 2}, {0, 0, 0}, {3, 1, 0}, {2, 2, 2}}, {1, 1, 2, 2});
  for (const Tsimpermeasure m :
       {Tsimpermeasure::braycurtis, Tsimpermeasure::euclidean, Tsimpermeasure::cosine, Tsimpermeasure::chord}) {
    const Tsimper pair = simper(two, 1, 2, false, m), pooled = simper(two, 1, 2, true, m);
    EXPECT_EQ(contributions(pair), contributions(pooled));
    EXPECT_TRUE(std::isfinite(pair.D));
  }
}

// Rows equal in exact arithmetic add nothing under the measures of
// differences, in decimals as in halves: 0.3 beside 0.1 + 0.2 (0.3 and
// 0.30000000000000004) differ by rounding alone, which made contributions
// near 1E-15 and percentages of them.
TEST(Simper, RowsEqualWithinRoundingAreNotDissimilar) {
  const std::vector<std::vector<double>> twins[] = {
      {{0.5, 1, 2}, {0.5, 1, 2}, {0.5, 1, 2}, {0.5, 1, 2}},
      {{0.3, 0.7, 1.4}, {0.1 + 0.2, 0.7, 1.4}, {0.3, 0.7, 1.4}, {0.1 + 0.2, 0.1 * 7, 1.4}},
  };
  for (const auto& rows : twins) {
    const Tmyarray a = test::groupedselection(rows, {1, 2, 1, 2});
    for (const Tsimpermeasure m : {Tsimpermeasure::braycurtis, Tsimpermeasure::euclidean, Tsimpermeasure::chord}) {
      const Tsimper s = simper(a, 1, 2, false, m);
      EXPECT_EQ(contributions(s), std::vector<double>(3, 0.0)) << rows[1][0] << " measure " << int(m);
      EXPECT_EQ(s.D, 0.0);
    }
  }
}

// Bray-Curtis divides by the two rows' sums; rows whose values cancel
// (0.1 + 0.2 - 0.3, 0 in exact arithmetic but 5.6E-17 in binary) have no
// sum, and their terms are 0 as those of 0.5 + 1 - 1.5 are, not a
// difference over a sum of rounding (contributions near 1E16).
TEST(Simper, BrayCurtisOfRowsSummingToZeroIsZero) {
  const std::vector<std::vector<double>> twins[] = {
      {{0.5, 1, -1.5}, {1, 0.5, -1.5}, {0.25, 1.25, -1.5}, {1.5, -0.5, -1}},
      {{0.1, 0.2, -0.3}, {0.2, 0.1, -0.3}, {0.7, 0.2, -0.9}, {0.3, -0.1, -0.2}},
  };
  for (const auto& rows : twins) {
    const Tsimper s = simper(test::groupedselection(rows, {1, 2, 1, 2}), 1, 2, false, Tsimpermeasure::braycurtis);
    EXPECT_EQ(contributions(s), std::vector<double>(3, 0.0)) << rows[0][0];
    EXPECT_EQ(s.D, 0.0);
  }
}

}  // namespace
}  // namespace vemra
