/*
 * Pins down what callers rely on in the numeric arrays: zero filling, values kept across a resize,
 * row-by-row storage, and the marker for a missing value.
 */
#include <gtest/gtest.h>

#include <numerics/arrays.h>

namespace vemra {
namespace {

TEST(Arrays, VectorIsUsedFromIndexOneAndZeroFilled) {
  // Four slots give the usable indices 1 to 3; slot 0 is still allocated, zeroed and counted by
  // length().
  TarrayD v(3 + 1);
  EXPECT_EQ(v.length(), 4);
  for (double x : v) EXPECT_EQ(x, 0.0);
  v[3] = 7.0;
  v.setlength(6);
  EXPECT_EQ(v[3], 7.0);
  EXPECT_EQ(v[5], 0.0);
  v.setlength(2);
  EXPECT_EQ(v.length(), 2);
}

TEST(Arrays, MatrixIsContiguousAndKeepsValuesOnResize) {
  TarrayDD m(3, 4);
  m[1][2] = 5.0;
  m[2][3] = 6.0;
  EXPECT_EQ(m.data()[1 * 4 + 2], 5.0);
  // With contiguous rows, going from 4 to 5 columns moves m[1][2] from offset 6 to 7, so cells
  // must be relocated.
  m.setlength(4, 5);
  EXPECT_EQ(m[1][2], 5.0);
  EXPECT_EQ(m[2][3], 6.0);
  EXPECT_EQ(m[3][4], 0.0);
  EXPECT_EQ(m.length(), 4);
  EXPECT_EQ(m.cols(), 5);
}

TEST(Arrays, CubeIndexesThreeLevels) {
  TarrayIII c(2, 3, 4);
  c[1][2][3] = 9;
  EXPECT_EQ(c[1][2][3], 9);
  EXPECT_EQ(c[0][0][0], 0);
}

TEST(Arrays, MissingValueIsTheLargest32BitInteger) {
  EXPECT_EQ(missingvalue, 2147483647.0);
  EXPECT_TRUE(ismissing(2147483647.0));
  EXPECT_FALSE(ismissing(2147483646.0));
  EXPECT_EQ(missinggroup, 2147483647);
}

#ifdef VEMRA_CHECK_BOUNDS
TEST(ArraysDeathTest, IndexPastTheEndStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TarrayD v(4);
  EXPECT_DEATH(v[4] = 1.0, "outside");
  TarrayDD m(2, 2);
  EXPECT_DEATH(m[1][2] = 1.0, "outside");
}
#endif

}  // namespace
}  // namespace vemra
