#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include <numerics/principalcoordinates.h>
#include <numerics/spsort.h>

#include "../support/scripteddialogs.h"
#include "numericstesting.h"

namespace vemra {
namespace {

TEST(GowerCentre, RowsAndColumnsSumToZeroAndTheFormulaHolds) {
  TarrayDD A = test::mat1(3, 3, {1, 2, 4, 0, 5, 1, 3, 3, 9});
  const TarrayDD orig = A;
  gowercentre(A, 3);
  // r = (7/3, 2, 5), c = (4/3, 10/3, 14/3), g = 28/9.
  EXPECT_NEAR(A[1][3], 4 + 28.0 / 9 - 7.0 / 3 - 14.0 / 3, 1e-14);
  for (std::int32_t i = 1; i <= 3; ++i) {
    double row = 0, col = 0;
    for (std::int32_t j = 1; j <= 3; ++j) {
      row += A[i][j];
      col += A[j][i];
    }
    EXPECT_NEAR(row, 0, 1e-13);
    EXPECT_NEAR(col, 0, 1e-13);
  }
  EXPECT_NE(orig[1][1], A[1][1]);
}

TEST(PrincipalAxes, EqualElementsAreDegenerateWithOneMessage) {
  test::TdialogScope scope;
  TarrayDD A(4, 4);
  TarrayD values;
  TarrayDD vectors;
  principalaxes(A, 3, values, vectors, false);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Degenerate input matrix for eigenanalysis - aborting"});
  for (std::int32_t k = 1; k <= 3; ++k) EXPECT_EQ(values[k], 0.0);
  TarrayDD B(4, 4);
  principalaxes(B, 3, values, vectors, false, true);
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
}

// The QL route beyond the Jacobi limit and Jacobi agree on the values.
TEST(PrincipalAxes, BothRoutesGiveTheSameDescendingValues) {
  TarrayDD d = test::mat1(4, 4, {0, 3, 4, 5, 3, 0, 5, 4, 4, 5, 0, 3, 5, 4, 3, 0});
  TarrayDD A = centreddistances(d, 4, 2.0), B = A;
  TarrayD j, q;
  TarrayDD vj, vq;
  principalaxes(A, 4, j, vj, false);
  principalaxes(B, 4, q, vq, false, false, 2);
  for (std::int32_t k = 1; k <= 4; ++k) EXPECT_NEAR(j[k], q[k], 1e-12);
  for (std::int32_t k = 1; k < 4; ++k) EXPECT_GE(j[k], j[k + 1]);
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
