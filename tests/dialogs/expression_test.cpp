#include <gtest/gtest.h>

#include <dialogs/expression.h>
#include <numerics/arrays.h>

namespace vemra {
namespace {

TarrayD expressionvalues(std::initializer_list<double> values) {
  TarrayD v(static_cast<std::ptrdiff_t>(values.size()) + 1);
  std::ptrdiff_t j = 1;
  for (double x : values) v[j++] = x;
  return v;
}

// R: x <- c(3.1, 7, 2.5, 10.25, 4, 8.75, 1, 6.5); mean(x), median(x), sd(x),
// diff(quantile(x, c(.25, .75), type = 6)), min, max, sum (sprintf "%.17g").
// The column holds them with two missing values among them.
TEST(Expressioncolumn, StatisticsAgainstR) {
  const double m = missingvalue;
  Tmathparser p;
  p.pintegral = 99;
  setcolumnvariables(p, expressionvalues({3.1, 7, m, 2.5, 10.25, 4, 8.75, m, 1, 6.5}));
  EXPECT_DOUBLE_EQ(p.pmean, 5.3875000000000002);
  EXPECT_DOUBLE_EQ(p.pmedian, 5.25);
  EXPECT_DOUBLE_EQ(p.pstdev, 3.2411142263998394);
  EXPECT_DOUBLE_EQ(p.piqr, 5.6624999999999996);
  EXPECT_EQ(p.pmin, 1);
  EXPECT_EQ(p.pmax, 10.25);
  EXPECT_EQ(p.pn, 8);
  EXPECT_DOUBLE_EQ(p.psum, 43.100000000000001);
  EXPECT_EQ(p.pintegral, 0);

  // One value: no spread.
  setcolumnvariables(p, expressionvalues({m, 5}));
  EXPECT_EQ(p.pmean, 5);
  EXPECT_EQ(p.pmedian, 5);
  EXPECT_EQ(p.pstdev, 0);
  EXPECT_EQ(p.piqr, 0);
  EXPECT_EQ(p.pn, 1);
}

// The extremes are those of the values, even beyond +-2147483647.
TEST(Expressioncolumn, ExtremesBeyondTheMissingValue) {
  Tmathparser p;
  setcolumnvariables(p, expressionvalues({3e9, 4e9}));
  EXPECT_EQ(p.pmin, 3e9);
  EXPECT_EQ(p.pmax, 4e9);
  setcolumnvariables(p, expressionvalues({-3e9, -4e9}));
  EXPECT_EQ(p.pmin, -4e9);
  EXPECT_EQ(p.pmax, -3e9);
}

}  // namespace
}  // namespace vemra
