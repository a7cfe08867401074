#include <gtest/gtest.h>

#include <dialogs/compositional.h>

#include "dialogtesting.h"

namespace vemra {
namespace {

using test::expectrow;
using test::matrix;

// R: ALR log(x / x[D]); CLR log(x) - mean(log(x)); ILR as the CLR values
// %*% t(V), V's row k = c(rep(-1, k), k, rep(0, D - k - 1)) / sqrt(k + k^2),
// then 0; printed with sprintf("%.15g").
TEST(Compositional, TheThreeTransformsAgainstR) {
  const TarrayDD x = matrix({{1, 2, 7}, {0.3, 1.5, 4.2}});
  const TarrayDD x4 = matrix({{10, 20, 30, 40}});
  struct Tcase {
    Tlogratio transform;
    std::vector<double> row1, row2, row4;
  };
  const Tcase cases[] = {
      {Tlogratio::alr,
       {-1.94591014905531, -1.25276296849537, 0},
       {-2.63905732961526, -1.02961941718116, 0},
       {-1.38629436111989, -0.693147180559945, -0.287682072451781, 0}},
      {Tlogratio::clr,
       {-0.87968577653842, -0.186538595978474, 1.06622437251689},
       {-1.41616508068312, 0.193272831750981, 1.22289224893214},
       {-0.794513457586986, -0.101366277027041, 0.304098831081123, 0.591780903532904}},
      {Tlogratio::ilr,
       {0.490129071734274, 1.30585283199278, 0},
       {1.13804446178087, 1.49773101014416, 0},
       {0.490129071734273, 0.614037025959251, 0.683329727912004, 0}},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.transform));
    const Tcompositional r = compositional(x, c.transform, 0.01, false);
    EXPECT_EQ(r.badrow, 0);
    expectrow(r.values, 1, c.row1);
    expectrow(r.values, 2, c.row2);
    expectrow(compositional(x4, c.transform, 0.01, false).values, 1, c.row4);
  }
}

// Zeros are replaced only when asked (the selection holds one), only in the
// rows that have them: 0, 5, 5 becomes 0.01, 4.995, 4.995. R on that row:
// log(x / x[3]), log(x) - mean(log(x)).
TEST(Compositional, ZeroReplacementKeepsTheRowSum) {
  const TarrayDD x = matrix({{0, 5, 5}, {1, 2, 7}, {0, 0, 0}});
  const Tcompositional alr = compositional(x, Tlogratio::alr, 0.01, true);
  expectrow(alr.values, 1, {-6.21360759808861, 0, 0});
  expectrow(alr.values, 2, {-1.94591014905531, -1.25276296849537, 0});
  expectrow(alr.values, 3, {0, 0, 0});  // a row of zeros only is fine
  expectrow(compositional(x, Tlogratio::clr, 0.01, true).values, 1,
            {-4.14240506539241, 2.0712025326962, 2.0712025326962});
}

// The threshold in the units of the data: two zeros times 0.5 use up the
// sum 1 of the second row, whose last part would become 0.
TEST(Compositional, AThresholdThatUsesUpARowSumNamesTheRow) {
  const TarrayDD x = matrix({{0, 5, 5}, {0, 0, 1}, {1, 1, 1}});
  EXPECT_EQ(compositional(x, Tlogratio::clr, 0.5, true).badrow, 2);
  EXPECT_EQ(compositional(x, Tlogratio::clr, 0.49, true).badrow, 0);
  // One zero times 0.3 uses up the sum 0.1 + 0.2 (0.30000000000000004 in
  // binary) as one zero times 0.75 uses up 0.5 + 0.25.
  EXPECT_EQ(compositional(matrix({{1, 1, 1}, {0, 0.5, 0.25}}), Tlogratio::clr, 0.75, true).badrow, 2);
  EXPECT_EQ(compositional(matrix({{1, 1, 1}, {0, 0.1, 0.2}}), Tlogratio::clr, 0.3, true).badrow, 2);
}

// Constant rows and single parts give exactly 0 under every transform, also
// where the mean of the logarithms rounds off them (ten parts of 0.1 or of
// 5) or the parts are equal within rounding (0.3 beside 0.1 + 0.2).
TEST(Compositional, ConstantRowsAndSingleParts) {
  const TarrayDD wide = matrix({std::vector<double>(10, 0.1), std::vector<double>(10, 5.0),
                                {0.3, 0.1 + 0.2, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3}});
  for (Tlogratio t : {Tlogratio::alr, Tlogratio::clr, Tlogratio::ilr}) {
    const Tcompositional a = compositional(wide, t, 0.01, false);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 10; ++j) EXPECT_EQ(a.values[i][j], 0.0) << int(t) << " " << i << " " << j;
  }
  const TarrayDD constant = matrix({{2, 2, 2, 2}, {3, 3, 3, 3}});
  const TarrayDD single = matrix({{3}, {0.7}, {5}});
  for (Tlogratio t : {Tlogratio::alr, Tlogratio::clr, Tlogratio::ilr}) {
    const Tcompositional a = compositional(constant, t, 0.01, false);
    const Tcompositional b = compositional(single, t, 0.01, false);
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 4; ++j) EXPECT_EQ(a.values[i][j], 0.0) << i << " " << j;
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(b.values[i][1], 0.0) << i;
  }
}

TEST(Compositional, TheFirstObjectionRowByRow) {
  bool haszero = true;
  EXPECT_EQ(compositionrefusal(matrix({{1, 2}, {3, 4}}), haszero), "");
  EXPECT_FALSE(haszero);
  EXPECT_EQ(compositionrefusal(matrix({{1, 0}, {3, 4}}), haszero), "");
  EXPECT_TRUE(haszero);
  for (const TarrayDD& x : {matrix({{0, 1}, {-1, 2}}), matrix({{-1, 1}, {0, 2}}), matrix({{1, -2}, {missingvalue, 1}})})
    EXPECT_EQ(compositionrefusal(x, haszero), "Negative values not allowed for compositional data");
  EXPECT_EQ(compositionrefusal(matrix({{1, missingvalue}, {-1, 1}}), haszero), "Missing values not supported");
}

}  // namespace
}  // namespace vemra
