#include <gtest/gtest.h>

#include <numerics/rankdistances.h>

#include "numericstesting.h"

namespace vemra {
namespace {

TEST(Rankdistances, RanksTheLowerTriangleWithMidRanks) {
  TarrayDD d = test::mat1(3, 3, {0, 9, 9, 5, 0, 9, 5, 1, 0});
  rankdistances(d, 3);
  EXPECT_EQ(d[2][1], 2.5);
  EXPECT_EQ(d[3][1], 2.5);
  EXPECT_EQ(d[3][2], 1.0);
  EXPECT_EQ(d[1][2], 9.0);  // upper triangle untouched
  EXPECT_EQ(d[2][2], 0.0);
}

TEST(Anosimmeanranks, WithinAndBetweenGroups) {
  // Ranks of 4 rows: pairs (2,1) 1, (3,1) 2, (3,2) 3, (4,1) 4, (4,2) 5, (4,3) 6.
  TarrayDD d = test::mat1(4, 4, {0, 0, 0, 0, 1, 0, 0, 0, 2, 3, 0, 0, 4, 5, 6, 0});
  TarrayI groups{0, 1, 1, 2, 2};
  double rb = 0.0, rw = 0.0;
  anosimmeanranks(d, groups, 4, 2, 4, rb, rw, 21.0);
  EXPECT_DOUBLE_EQ(rw, 3.5);   // (1 + 6) / 2
  EXPECT_DOUBLE_EQ(rb, 3.5);   // (2 + 3 + 4 + 5) / 4
  TarrayI apart{0, 1, 2, 3, 4};
  anosimmeanranks(d, apart, 4, 0, 6, rb, rw, 21.0);
  EXPECT_EQ(rw, 0.0);
  EXPECT_DOUBLE_EQ(rb, 3.5);
}

}  // namespace
}  // namespace vemra
