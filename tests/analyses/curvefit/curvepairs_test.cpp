#include <gtest/gtest.h>

#include <analyses/curvefit/curvepairs.h>

namespace vemra {
namespace {

TcolumnP curvepaircolumn(std::int32_t firstrow, std::initializer_list<double> v) {
  auto c = std::make_unique<Tcolumn>();
  c->firstrow = firstrow;
  c->nall = static_cast<std::int32_t>(v.size());
  c->vec.setlength(c->nall + 1);
  c->gridrows.setlength(c->nall + 1);
  std::int32_t i = 1;
  for (double d : v) {
    c->gridrows[i] = firstrow + i - 1;
    c->vec[i++] = d;
  }
  return c;
}

TEST(CurvePairs, RefusesOtherCountsAndMisalignedRows) {
  struct Tcase {
    std::int32_t firstx, firsty, ny;
    const char* message;
  };
  for (const Tcase& c : {Tcase{3, 3, 3, ""}, Tcase{3, 3, 2, "Column counts must be equal"},
                         Tcase{3, 4, 3, "Column counts must be equal"}}) {
    Tcolumns cols;
    cols.columnlist.push_back(curvepaircolumn(c.firstx, {1, 2, 3}));
    cols.columnlist.push_back(curvepaircolumn(c.firsty, c.ny == 3 ? std::initializer_list<double>{1, 2, 3}
                                                                  : std::initializer_list<double>{1, 2}));
    cols.numcolumns = 2;
    EXPECT_EQ(curvepairrefusal(cols), QString::fromLatin1(c.message));
  }
  Tcolumns one;
  one.columnlist.push_back(curvepaircolumn(1, {1}));
  one.numcolumns = 1;
  EXPECT_EQ(curvepairrefusal(one), "Two columns not selected");
}

TEST(CurvePairs, DropsPairsWithAMissingValueKeepingRows) {
  const TcolumnP x = curvepaircolumn(1, {1, missingvalue, 3, 4}), y = curvepaircolumn(1, {5, 6, missingvalue, 8});
  const Tcurvepairs p = completecurvepairs(*x, *y);
  ASSERT_EQ(p.n, 2);
  EXPECT_EQ(p.x[2], 4.0);
  EXPECT_EQ(p.y[2], 8.0);
  EXPECT_EQ(p.rows[1], 1);
  EXPECT_EQ(p.rows[2], 4);
}

// The smoothing and spiral windows pair x and y by their rows: x from row 4,
// y of rows 3 to 5 (its last cell blank below) pair in rows 4 and 5.
TEST(CurvePairs, TwoColumnsPairRowByRow) {
  Tcolumns cols;
  cols.numrows = 4;
  cols.gridrows.setlength(5);
  for (std::int32_t i = 1; i <= 4; ++i) cols.gridrows[i] = i + 2;
  cols.columnlist.push_back(curvepaircolumn(4, {1, 2, 3}));
  cols.columnlist.push_back(curvepaircolumn(3, {5, 6, 7}));
  cols.numcolumns = 2;
  Tcurvepairs p;
  EXPECT_EQ(twocolumnpairs(cols, 2, QStringLiteral("too few"), p), "");
  ASSERT_EQ(p.n, 2);
  EXPECT_EQ(p.x[1], 1.0);
  EXPECT_EQ(p.y[1], 6.0);
  EXPECT_EQ(p.x[2], 2.0);
  EXPECT_EQ(p.y[2], 7.0);
  EXPECT_EQ(p.rows[1], 2);  // the extent's second row
  EXPECT_EQ(twocolumnpairs(cols, 3, QStringLiteral("too few"), p), "too few");

  lineuprows(cols);
  for (const TcolumnP& c : cols.columnlist) {
    EXPECT_EQ(c->nall, 4);
    EXPECT_EQ(c->gridrows[1], 3);
  }
  EXPECT_TRUE(ismissing(cols.columnlist[0]->vec[1]));
  EXPECT_EQ(cols.columnlist[0]->vec[4], 3.0);
  EXPECT_TRUE(ismissing(cols.columnlist[1]->vec[4]));
}

}  // namespace
}  // namespace vemra
