/*
 * Checks that rankdistances ranks the distances below the diagonal in place.
 */
#include <gtest/gtest.h>

#include <numerics/rankdistances.h>

#include "numericstesting.h"

namespace vemra {
namespace {

TEST(Rankdistances, RanksTheLowerTriangleWithMidRanks) {
  // Of 5, 5 and 1, the fives share (2 + 3) / 2.
  TarrayDD d = test::mat1(3, 3, {0, 9, 9, 5, 0, 9, 5, 1, 0});
  rankdistances(d, 3);
  EXPECT_EQ(d[2][1], 2.5);
  EXPECT_EQ(d[3][1], 2.5);
  EXPECT_EQ(d[3][2], 1.0);
  EXPECT_EQ(d[1][2], 9.0);  // upper triangle untouched
  EXPECT_EQ(d[2][2], 0.0);
}

}  // namespace
}  // namespace vemra
