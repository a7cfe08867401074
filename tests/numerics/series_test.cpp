#include <gtest/gtest.h>

#include <numerics/descriptive.h>
#include <numerics/series.h>

#include <utility>
#include <vector>

#include "numericstesting.h"

namespace vemra {
namespace {

using test::mat1;
using test::vec1;

TEST(Imputecolmeans, FillsMissingCellsWithTheColumnMean) {
  TarrayDD a = mat1(3, 3, {1, 4, missingvalue, missingvalue, 5, missingvalue, 3, 6, missingvalue});
  imputecolmeans(a);
  const double expected[3][3] = {{1, 4, missingvalue}, {2, 5, missingvalue}, {3, 6, missingvalue}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(a[i][j], expected[i - 1][j - 1]) << i << j;
}

TEST(Interpolategaps, FillsRunsAtTheEndsAndInside) {
  TarrayD y = vec1({missingvalue, 2, missingvalue, missingvalue, 5, missingvalue});
  interpolategaps(y);
  const double expected[] = {2, 2, 3, 4, 5, 5};
  for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(y[i], expected[i - 1]) << i;

  TarrayD unknown = vec1({missingvalue, missingvalue, missingvalue});
  interpolategaps(unknown);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(unknown[i], missingvalue);

  TarrayD one = vec1({missingvalue});
  interpolategaps(one);
  EXPECT_EQ(one[1], missingvalue);
}

TEST(Detrendlinear, RemovesTheLeastSquaresLine) {
  TarrayD x = vec1({1, 2, 4, 5, 7.5});
  TarrayD line = vec1({5, 7, 11, 13, 18});
  detrendlinear(x, line, 5);
  for (int i = 1; i <= 5; ++i) EXPECT_NEAR(line[i], 0.0, 1e-14);

  // numpy: y - polyval(polyfit(x, y, 1), x)
  TarrayD y = vec1({2.0, 3.5, 3.0, 6.0, 7.25});
  detrendlinear(x, y, 5);
  const double residuals[] = {-0.07538167938931162, 0.6402671755725207, -1.4284351145038148,
                              0.7872137404580171, 0.0763358778625971};
  double sum = 0.0;
  for (int i = 1; i <= 5; ++i) {
    EXPECT_NEAR(y[i], residuals[i - 1], 1e-14) << i;
    sum += y[i];
  }
  EXPECT_NEAR(sum, 0.0, 1e-14);

  TarrayD same = vec1({2, 2, 2});
  TarrayD z = vec1({1, 2, 6});
  detrendlinear(same, z, 3);
  EXPECT_DOUBLE_EQ(z[1], -2.0);
  EXPECT_DOUBLE_EQ(z[3], 3.0);
}

// Times and values near the ends of the number range leave the residuals of
// the same series at ordinary scale, scaled: no slope underflows to 0 or
// overflows to a line of INF.
TEST(Detrendlinear, ResidualsDoNotDependOnTheScale) {
  const std::vector<double> xs = {1, 2, 4, 5, 7.5}, ys = {2.0, 3.5, 3.0, 6.0, 7.25};
  const double residuals[] = {-0.07538167938931162, 0.6402671755725207, -1.4284351145038148,
                              0.7872137404580171, 0.0763358778625971};
  for (const auto& [xscale, yscale] : {std::pair{1e-300, 1.0}, std::pair{1e140, 1.0}, std::pair{1e-300, 1e140},
                                       std::pair{1e140, 1e-300}, std::pair{1e-300, 1e-300}}) {
    TarrayD x(6), y(6);
    for (int i = 1; i <= 5; ++i) {
      x[i] = xs[i - 1] * xscale;
      y[i] = ys[i - 1] * yscale;
    }
    detrendlinear(x, y, 5);
    for (int i = 1; i <= 5; ++i)
      EXPECT_NEAR(y[i] / yscale, residuals[i - 1], 1e-12) << xscale << ' ' << yscale << ' ' << i;
  }
}

TEST(Unitscale, BringsTheLargestPresentValueNearOne) {
  EXPECT_EQ(unitscale(vec1({3, -20, missingvalue}), 3), 1.0 / 32);
  EXPECT_EQ(unitscale(vec1({0.5}), 1), 1.0);
  EXPECT_EQ(unitscale(vec1({0, 0}), 2), 1.0);
  const double tiny = 3e-300 * unitscale(vec1({3e-300, 1e-300}), 2);
  EXPECT_GE(tiny, 0.5);
  EXPECT_LT(tiny, 1.0);
  // A subnormal largest, as the deviations of values near 1E-298 that differ
  // in their last digit are, is brought up by 2^1023 at most (a scale of
  // 2^1060 is no number), and their standard deviation is a number.
  EXPECT_EQ(unitscalefor(0x1p-1060), 0x1p1023);
  const double near = 4.836062447901185e-298, next = std::nextafter(near, 1.0);
  const double spread = vecstdev(vec1({near, next}));
  EXPECT_GT(spread, 0.0);
  EXPECT_LE(spread, next - near);
  EXPECT_EQ(ordinaryunitscale(vec1({3, -20, missingvalue}), 3), 1.0);
  EXPECT_EQ(ordinaryunitscale(vec1({3e-300, missingvalue}), 2), unitscale(vec1({3e-300}), 1));
}

// A table's largest present magnitude and its present cells scaled, the
// missing ones kept.
TEST(Unitscale, TablesScaleTheirPresentCells) {
  TarrayDD a = mat1(2, 2, {3, missingvalue, -40, 0.5});
  EXPECT_EQ(largestpresent(a, 2, 2), 40.0);
  EXPECT_EQ(largestpresent(a, 1, 2), 3.0);
  EXPECT_EQ(largestpresent(mat1(1, 1, {missingvalue}), 1, 1), 0.0);
  EXPECT_EQ(largestpresent(vec1({-3, missingvalue, 2}), 3), 3.0);
  scalepresent(a, 2, 2, 0.25);
  EXPECT_EQ(a[1][1], 0.75);
  EXPECT_EQ(a[1][2], missingvalue);
  EXPECT_EQ(a[2][1], -10.0);
  EXPECT_EQ(a[2][2], 0.125);
}

}  // namespace
}  // namespace vemra
