#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

// Twenty rows of whole numbers and halves on a lattice (the example sheet):
// many shuffles put into one group rows that lie in a hyperplane, whose
// covariance determinant is 0 in exact arithmetic. The same rows in another
// unit, drawn from the same seed, give the same Monte Carlo p (0.774): the
// rounding residue of that determinant, of either sign, decided by the unit
// whether the group was left out or counted with the logarithm of a residue (p
// 0.8115 at unit 1, 0.8335 to 0.845 in the others).
TEST(BoxM, TheSameMonteCarloPInEveryUnit) {
  std::vector<std::vector<double>> rows;
  std::vector<std::int32_t> groups;
  for (int r = 3; r < 23; ++r) {
    std::vector<double> row;
    for (int c = 4; c < 8; ++c) row.push_back((r * 7 + c * 13) % 17 + 0.5 * c);
    rows.push_back(row);
    groups.push_back(r % 2 ? 1 : 2);
  }
  seedrandom(3);
  const Tboxm own = boxmof(groupedselection(rows, groups));
  for (const double unit : {1.0, 0.5, 1e-6, 1e-150, 1e-298, 1e100}) {
    seedrandom(3);
    const Tboxm t = boxmof(groupedselection(test::scaledrows(rows, unit), groups));
    EXPECT_NEAR(t.M, own.M, 1e-9 * own.M) << unit;
    EXPECT_EQ(t.montecarlop, own.montecarlop) << unit;
  }
}

// A group of one row has an all-zero covariance matrix.
TEST(BoxM, AGroupOfOneRowStops) {
  std::vector<std::int32_t> lonely(18, 1);
  lonely[17] = 2;
  EXPECT_EQ(boxmof(groupedselection(test::crossedrows(), lonely)).refusal, "Singular covariance matrix");
}

TEST(BoxM, DeterminantFollowsCroutWithTinyPivots) {
  TarrayDD a(3, 3);
  a[1][1] = 2;
  a[1][2] = 1;
  a[2][1] = 4;
  a[2][2] = 2;  // singular: the second pivot is exactly 0, taken as 1e-20
  double det = 0;
  ASSERT_TRUE(boxmdet(a, 2, det));
  EXPECT_NEAR(std::fabs(det), 4e-20, 1e-30);
  TarrayDD zero(3, 3);
  zero[1][1] = 1;
  EXPECT_FALSE(boxmdet(zero, 2, det));
}

}  // namespace
}  // namespace vemra
