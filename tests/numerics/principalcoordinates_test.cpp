#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include <numerics/principalcoordinates.h>
#include <numerics/spsort.h>

#include "../support/scripteddialogs.h"
#include "numericstesting.h"

namespace vemra {
namespace {

// -d^c / 2 centred: c = 2 by hand on three points at 0, 3 and 4 on a line
// (squared distances 9, 16, 1), its rows summing to 0.
TEST(CentredDistances, HalfTheNegativePowersDoubleCentred) {
  const TarrayDD d = test::mat1(3, 3, {0, 3, 4, 3, 0, 1, 4, 1, 0});
  const TarrayDD A = centreddistances(d, 3, 2);
  // Coordinates centred at 7/3: -7/3, 2/3, 5/3; A = their products.
  EXPECT_NEAR(A[1][1], 49.0 / 9, 1e-13);
  EXPECT_NEAR(A[2][3], 10.0 / 9, 1e-13);
  EXPECT_NEAR(A[1][2] + A[2][2] + A[3][2], 0, 1e-13);
  const TarrayDD B = centreddistances(d, 3, 1);
  EXPECT_NEAR(B[1][2] + B[1][1] + B[1][3], 0, 1e-13);
  // -(d12 - d13) / 2 less the difference of the column means -2/3 and -5/6.
  EXPECT_NEAR(B[1][2] - B[1][3], 0.5 - 1.0 / 6, 1e-13);
}

// Equal elements are degenerate, with zero values; no box is shown.
TEST(CentredAxes, EqualElementsAreDegenerateWithoutABox) {
  test::TdialogScope scope;
  TarrayDD A(4, 4);
  TarrayD values;
  TarrayDD vectors;
  EXPECT_EQ(centredaxes(A, 3, values, vectors), Tcentredaxes::degenerate);
  for (std::int32_t k = 1; k <= 3; ++k) EXPECT_EQ(values[k], 0.0);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

std::vector<std::int64_t> sortedperm(std::vector<double> x, std::int32_t kflag, std::int32_t start,
                                     std::vector<double>* rearranged = nullptr) {
  const auto n = static_cast<std::int64_t>(x.size()) - (start == 1 ? 1 : 0);
  std::vector<std::int64_t> iperm(n + 1);
  std::int32_t ier = -1;
  spsort(x.data(), n, iperm.data(), kflag, ier, start);
  EXPECT_EQ(ier, 0);
  if (rearranged) *rearranged = x;
  return iperm;
}

TEST(Spsort, OrdersByPermutationUpAndDownFromEitherStart) {
  const std::vector<double> x = {0, 5, -1, 3, 3, 8, 0.5, -7, 2, 9, 4, 1, 6};  // x[0] unused
  const std::vector<std::int64_t> up = sortedperm(x, 1, 1);
  for (std::size_t k = 1; k + 1 < up.size(); ++k) EXPECT_LE(x[up[k]], x[up[k + 1]]);
  const std::vector<std::int64_t> down = sortedperm(x, -1, 1);
  for (std::size_t k = 1; k + 1 < down.size(); ++k) EXPECT_GE(x[down[k]], x[down[k + 1]]);
  // From index 0 the same values give the same permutation.
  EXPECT_EQ(sortedperm(std::vector<double>(x.begin() + 1, x.end()), 1, 0), up);
  std::vector<double> moved;
  sortedperm(x, 2, 1, &moved);
  for (std::size_t k = 1; k < up.size(); ++k) EXPECT_EQ(moved[k], x[up[k]]);
  std::vector<double> movedown;
  sortedperm(x, -2, 1, &movedown);
  for (std::size_t k = 1; k < down.size(); ++k) EXPECT_EQ(movedown[k], x[down[k]]);
}

// Ties, traced by hand through the algorithm: [1, 1, 1] keeps its order; in
// [2, 1, 2, 1] the first split (fraction 0.4140625, element 2) moves the last
// 1 forward and the first 2 to the end, so the 1s keep their order and the
// 2s come reversed: 2, 4, 3, 1.
TEST(Spsort, TieOrderIsTheAlgorithms) {
  EXPECT_EQ(sortedperm({0, 1, 1, 1}, 1, 1), (std::vector<std::int64_t>{0, 1, 2, 3}));
  EXPECT_EQ(sortedperm({0, 2, 1, 2, 1}, 1, 1), (std::vector<std::int64_t>{0, 2, 4, 3, 1}));
}

TEST(Spsort, RefusesEmptyInputAndUnknownFlags) {
  std::vector<double> x = {0, 2, 1};
  std::vector<std::int64_t> iperm(3, 7);
  std::int32_t ier = 0;
  spsort(x.data(), 0, iperm.data(), 1, ier, 1);
  EXPECT_EQ(ier, 1);
  spsort(x.data(), 2, iperm.data(), 3, ier, 1);
  EXPECT_EQ(ier, 2);
  EXPECT_EQ(iperm[1], 7);
  spsort(x.data(), 1, iperm.data(), 1, ier, 1);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(iperm[1], 1);
}

}  // namespace
}  // namespace vemra
