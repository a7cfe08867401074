#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include <analyses/multivariate_tests/boxm.h>
#include <numerics/permutation.h>
#include <numerics/random.h>

#include "multitesting.h"

namespace vemra {
namespace {

using test::groupedselection;

Tboxm boxmof(const Tmyarray& a, std::int64_t iterations = 1999) {
  Tpermutationrun run;
  run.N = iterations;
  return boxmtest(a, run);
}

// R, base functions (heplots and biotools are not installed): per group
// cov(), pooled S_p = sum (n_k - 1) S_k / (N - g), M = (N - g) log det(S_p) -
// sum (n_k - 1) log det(S_k), c1, c2, df2 as Box (1949), pf(F, df1, df2,
// lower.tail = FALSE). The shuffle p by 20000 sample(A) in R: 0.0385.
TEST(BoxM, AgreesWithRAndItsShuffles) {
  const Tmyarray a = groupedselection(test::crossedrows(), test::crossedA);
  seedrandom(5);
  const Tboxm t = boxmof(a);
  ASSERT_TRUE(t.refusal.isEmpty());
  EXPECT_NEAR(t.M, 29.6951057959, 1e-9);
  EXPECT_NEAR(t.F, 1.73247636636, 1e-10);
  EXPECT_EQ(t.df1, 12);
  EXPECT_NEAR(t.df2, 1090.38461538, 1e-7);
  EXPECT_NEAR(t.p, 0.0551370974398, 1e-7);
  EXPECT_TRUE(t.warnings.isEmpty());
  EXPECT_TRUE(test::withinbinomial(t.montecarlop, 0.0385, 1999)) << t.montecarlop;
  // The labels of the selection are left as read.
  EXPECT_EQ(a.group1nums[4], 2);

  // One thread or many: the same p, the generator left at the same state.
  double p1 = 0, u1 = 0, p8 = 0, u8 = 0;
  test::withthreads(1, [&] {
    seedrandom(9);
    p1 = boxmof(a).montecarlop;
    u1 = randomuniform();
  });
  test::withthreads(8, [&] {
    seedrandom(9);
    p8 = boxmof(a).montecarlop;
    u8 = randomuniform();
  });
  EXPECT_EQ(p1, p8);
  EXPECT_EQ(u1, u8);
}

TEST(BoxM, EqualCovariancesGiveMNearZero) {
  std::vector<std::vector<double>> rows(test::crossedrows().begin(), test::crossedrows().begin() + 6);
  for (std::size_t i = 0; i < 6; ++i) rows.push_back({rows[i][0] + 10, rows[i][1] - 3, rows[i][2] + 1});
  const Tboxm t = boxmof(groupedselection(rows, {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}), 99);
  EXPECT_NEAR(t.M, 0, 1e-10);
  EXPECT_NEAR(t.p, 1, 1e-6);
  EXPECT_GE(t.montecarlop, 0.01);
  EXPECT_LE(t.montecarlop, 1);
}

// M does not change when the variables are scaled, and data near 1e140 (whose
// covariance determinants overflow) or 1e-300 (whose covariances underflow)
// give the M of the same data near 1.
TEST(BoxM, ScaledDataGiveTheSameM) {
  const Tmyarray a = groupedselection(test::crossedrows(), test::crossedA);
  for (double scale : {1e140, 1e-300}) {
    SCOPED_TRACE(scale);
    Tmyarray scaled = a;
    for (std::int32_t i = 1; i <= scaled.numrows; ++i)
      for (std::int32_t j = 1; j <= scaled.numcolumns; ++j) scaled.arr[i][j] *= scale;
    const Tboxm t = boxmof(scaled, 99);
    ASSERT_TRUE(t.refusal.isEmpty()) << t.refusal.toStdString();
    EXPECT_NEAR(t.M, 29.6951057959, 1e-8);
    EXPECT_NEAR(t.p, 0.0551370974398, 1e-7);
  }
}

// Values of a modular pattern, (7 r + 13 c) mod 17 + c / 2, whose columns
// differ by a constant within rows that wrap alike: about one shuffle in
// seven puts such rows alone in a group, whose covariance matrix is then
// singular in exact arithmetic. Its determinant was a rounding residue,
// positive or not by the rounding of that unit, adding (n - 1) ln of it to M*
// or nothing (p 0.849 at unit 1, 0.836 times 1E-150, 0.821 times 0.001);
// within rounding of 0 it is 0, and the group adds nothing in every unit.
// A group left out makes M* depend on the variables' units, so M* is taken,
// as M is, of each column in the power of two that brings its largest
// magnitude into [0.5, 1). R, on X so scaled (sweep(X, 2, 2^(floor(log2(
// apply(abs(X), 2, max))) + 1), "/")), 20000 shuffles (set.seed(1),
// sample(g)), a group adding (n - 1) log(det(S)) only when det(S) > 1e-12
// prod(diag(S)): M 3.3342014934, p 0.7716.
TEST(BoxM, ShufflesWithASingularGroupCountAlikeInAnyUnit) {
  std::vector<std::vector<double>> rows;
  std::vector<std::int32_t> groups;
  for (int r = 0; r < 20; ++r) {
    rows.push_back({});
    for (int c = 1; c <= 4; ++c) rows.back().push_back((r * 7 + c * 13) % 17 + 0.5 * c);
    groups.push_back(r % 2 + 1);
  }
  const Tmyarray a = groupedselection(rows, groups);
  seedrandom(3);
  const Tboxm own = boxmof(a);
  EXPECT_NEAR(own.M, 3.3342014934, 1e-9);
  EXPECT_TRUE(test::withinbinomial(own.montecarlop, 0.7716, 1999)) << own.montecarlop;
  for (double factor : {1e-150, 1e-298, 1e100, 0.001}) {
    Tmyarray scaled = a;
    for (std::int32_t i = 1; i <= scaled.numrows; ++i)
      for (std::int32_t j = 1; j <= scaled.numcolumns; ++j) scaled.arr[i][j] *= factor;
    seedrandom(3);
    EXPECT_EQ(boxmof(scaled).montecarlop, own.montecarlop) << factor;
  }
}

// A group of one row has an all-zero covariance matrix, and so does a
// constant column whatever its value: 0.7 or 0.1 (no binary fraction) as
// 0.5, not the rounding of the groups' means, and 0.3 beside 0.1 + 0.2 in
// every group (equal within rounding), not their rounding.
TEST(BoxM, AGroupOfOneRowOrAConstantColumnStops) {
  std::vector<std::int32_t> lonely(18, 1);
  lonely[17] = 2;
  EXPECT_EQ(boxmof(groupedselection(test::crossedrows(), lonely)).refusal, "Singular covariance matrix");
  std::vector<std::vector<double>> rows;
  std::vector<std::int32_t> groups;
  for (int r = 0; r < 20; ++r) {
    rows.push_back({0, (r * 7 + 26) % 17 + 1.0, (r * 7 + 39) % 17 + 1.5});
    groups.push_back(r % 2 + 1);
  }
  for (const auto& [value, other] : {std::pair{0.5, 0.5}, {0.7, 0.7}, {0.1, 0.1}, {0.3, 0.1 + 0.2}}) {
    for (std::size_t r = 0; r < rows.size(); ++r) rows[r][0] = r / 2 % 2 ? other : value;
    EXPECT_EQ(boxmof(groupedselection(rows, groups), 9).refusal, "Singular covariance matrix") << other;
  }
}

// A singular matrix: Crout's second pivot is exactly 0, taken as 1e-20 so
// that nothing divides by 0, and the determinant, within rounding of 0
// against the diagonal's product, is 0. Of covariances singular in exact
// arithmetic (a third variable the sum of two measured ones), the rounding
// residue is 0 too.
TEST(BoxM, DeterminantFollowsCroutAndIsZeroWhenSingular) {
  TarrayDD a(3, 3);
  a[1][1] = 2;
  a[1][2] = 1;
  a[2][1] = 4;
  a[2][2] = 2;
  double det = 1;
  ASSERT_TRUE(boxmdet(a, 2, det));
  EXPECT_EQ(det, 0.0);
  TarrayDD b(3, 3);
  b[1][1] = 2;
  b[1][2] = b[2][1] = 1;
  b[2][2] = 2;
  ASSERT_TRUE(boxmdet(b, 2, det));
  EXPECT_DOUBLE_EQ(det, 3);
  const double x[] = {0.1, 0.7, 0.3, 0.9, 0.4}, y[] = {0.35, 0.2, 0.65, 0.15, 0.5};
  TarrayDD S(4, 4);
  for (int i = 0; i < 5; ++i) {
    const double v[] = {x[i] - 0.48, y[i] - 0.37, x[i] + y[i] - 0.85};
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) S[j + 1][k + 1] += v[j] * v[k] / 4;
  }
  ASSERT_TRUE(boxmdet(S, 3, det));
  EXPECT_EQ(det, 0.0);
  TarrayDD zero(3, 3);
  zero[1][1] = 1;
  EXPECT_FALSE(boxmdet(zero, 2, det));
}

}  // namespace
}  // namespace vemra
