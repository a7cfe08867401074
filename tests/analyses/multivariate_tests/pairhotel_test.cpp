#include <gtest/gtest.h>

#include <cmath>

#include <analyses/multivariate_tests/pairhotel.h>

#include "multitesting.h"

namespace vemra {
namespace {

// R: set.seed(3); g1 <- round(matrix(rnorm(30, 5), 10), 1);
// g2 <- round(g1 + matrix(rnorm(30, 0.4), 10), 1).
const std::vector<std::vector<double>> group1 = {{4.0, 4.3, 4.4}, {4.7, 3.9, 4.1}, {5.3, 4.3, 4.8}, {3.8, 5.3, 3.3},
                                                 {5.2, 5.2, 4.5}, {5.0, 4.7, 4.3}, {5.1, 4.0, 6.2}, {6.1, 4.4, 6.0},
                                                 {3.8, 6.2, 4.9}, {6.3, 5.2, 3.9}};
const std::vector<std::vector<double>> group2 = {{5.3, 5.5, 5.5}, {6.0, 4.0, 3.7}, {6.4, 6.4, 5.5}, {4.9, 4.9, 2.0},
                                                 {5.2, 5.9, 3.5}, {6.1, 2.8, 4.2}, {6.8, 4.2, 5.6}, {6.5, 5.9, 7.8},
                                                 {3.2, 6.1, 6.2}, {7.5, 4.7, 3.5}};

// Differences as typed: each formed from itself.
Tpaireddifferences typeddifferences(const TarrayDD& d) {
  Tpaireddifferences typed{d, d};
  for (std::ptrdiff_t k = 0; k < d.length(); ++k)
    for (std::ptrdiff_t j = 0; j < d.cols(); ++j) typed.size[k][j] = std::fabs(d[k][j]);
  return typed;
}

// The two groups interleaved: group 2's rows first in every second place.
Tmyarray pairedselection() {
  std::vector<std::vector<double>> rows;
  std::vector<std::int32_t> groups;
  for (std::size_t k = 0; k < group1.size(); ++k) {
    rows.push_back(k % 2 ? group2[k] : group1[k]);
    rows.push_back(k % 2 ? group1[k] : group2[k]);
    groups.push_back(k % 2 ? 2 : 1);
    groups.push_back(k % 2 ? 1 : 2);
  }
  return test::groupedselection(rows, groups);
}

// R: d <- g1 - g2; T2 <- 10 * t(colMeans(d)) %*% solve(cov(d)) %*% colMeans(d);
// F <- T2 * 7 / (9 * 3); pf(F, 3, 7, lower.tail = FALSE); the exact count by
// enumerating the 1024 sign patterns in R: 50 patterns reach T2 (the observed
// one included), so p = 50/1024.
TEST(PairedHotelling, AgreesWithRAndItsEnumeration) {
  const Tmyarray a = pairedselection();
  const Tpaireddifferences d = paireddifferences(a, 10);
  EXPECT_DOUBLE_EQ(d.d[2][1], 4.7 - 6.0);
  EXPECT_EQ(d.size[2][1], 6.0);
  const Tpairhotel t = pairhotel(d, 10, 3);
  EXPECT_EQ(t.failedpattern, -1);
  EXPECT_NEAR(t.T2, 18.343466434, 1e-8);
  EXPECT_NEAR(t.F, 4.75571351994, 1e-9);
  EXPECT_EQ(t.df1, 3);
  EXPECT_EQ(t.df2, 7);
  EXPECT_NEAR(t.p, 0.0410530732647, 1e-7);
  ASSERT_TRUE(t.exact);
  EXPECT_EQ(t.exactp, 50.0 / 1024);
  double p1 = 0;
  test::withthreads(1, [&] { p1 = pairhotel(d, 10, 3).exactp; });
  EXPECT_EQ(p1, t.exactp);
}

// The rows in another unit: the same T^2, F and p, exact p included; near
// 1E-298 the covariances of the differences underflowed to 0 and the
// inversion failed.
TEST(PairedHotelling, TheSameTestInEveryUnit) {
  const Tpairhotel own = pairhotel(paireddifferences(pairedselection(), 10), 10, 3);
  for (double unit : test::otherunits) {
    SCOPED_TRACE(unit);
    Tmyarray a = pairedselection();
    for (std::int32_t i = 1; i <= a.numrows; ++i)
      for (std::int32_t j = 1; j <= a.numcolumns; ++j) a.arr[i][j] *= unit;
    const Tpairhotel t = pairhotel(paireddifferences(a, 10), 10, 3);
    ASSERT_EQ(t.failedpattern, -1);
    EXPECT_NEAR(t.T2, own.T2, 1e-10 * own.T2);
    EXPECT_NEAR(t.p, own.p, 1e-10 * own.p);
    EXPECT_EQ(t.exactp, own.exactp);
  }
}

// Sixteen pairs: the all-negated pattern equals the observed one, so the
// exact p is at least 2/65536; seventeen pairs have no exact p.
TEST(PairedHotelling, ExactPOnlyUpToSixteenPairs) {
  TarrayDD d(18, 3);
  for (std::int32_t k = 1; k <= 17; ++k) {
    d[k][1] = 5 + k * 0.01 * (k % 3);
    d[k][2] = 3 + 0.1 * (k % 5);
  }
  const Tpairhotel sixteen = pairhotel(typeddifferences(d), 16, 2);
  ASSERT_TRUE(sixteen.exact);
  EXPECT_EQ(sixteen.exactp, 2.0 / 65536);
  EXPECT_FALSE(pairhotel(typeddifferences(d), 17, 2).exact);
}

// Differences in v2 all 0.5 leave no spread, and the covariance of the
// differences cannot be inverted; all 0.7 (1.7 - 1, 2.7 - 2, ... each with
// the rounding of its operands) are the same case, where their rounding
// gave a T^2 of 2E32 and a p of 3E-48.
TEST(PairedHotelling, DifferencesEqualWithinRoundingHaveNoSpread) {
  for (const double step : {0.5, 0.7}) {
    std::vector<std::vector<double>> rows;
    const double v1[] = {1, 3, 2, 5, 4, 2, 1, 4, 2, 6};
    for (int k = 0; k < 10; ++k) rows.push_back({v1[k], (k % 5 + 1) + (k < 5 ? step : 0.0)});
    const Tmyarray a = test::groupedselection(rows, {1, 1, 1, 1, 1, 2, 2, 2, 2, 2});
    const Tpairhotel t = pairhotel(paireddifferences(a, 5), 5, 2);
    EXPECT_EQ(t.failedpattern, 0) << step;
    EXPECT_EQ(t.refusal, "Error in Gauss - ill conditioned matrix") << step;
  }
}

TEST(PairedHotelling, SingularDifferencesFail) {
  TarrayDD d(6, 3);
  for (std::int32_t k = 1; k <= 5; ++k) d[k][1] = d[k][2] = k;
  EXPECT_EQ(pairhotel(typeddifferences(d), 5, 2).failedpattern, 0);
}

}  // namespace
}  // namespace vemra
