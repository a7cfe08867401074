#include <gtest/gtest.h>

#include <analyses/curvefit/curvepairs.h>

namespace vemra {
namespace {

constexpr double M = missingvalue;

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

Tcolumns curvepaircolumns(std::vector<TcolumnP> list) {
  Tcolumns cols;
  cols.numcolumns = static_cast<std::int32_t>(list.size());
  cols.columnlist = std::move(list);
  return cols;
}

// The selection checks in their order, on columns lined up row by row.
TEST(CurvePairs, SelectionChecks) {
  struct Tcase {
    std::int32_t columns;
    std::initializer_list<double> x, y;
    const char* message;
  };
  const Tcase cases[] = {
      {1, {1, 2, 3}, {}, "Two columns not selected"},
      {3, {1, 2, 3}, {1, 2, 3}, "Two columns not selected"},
      {2, {1, 2, M}, {1, 2, 3}, "At least 3 value pairs must be given"},
      {2, {2, 2, 2}, {1, 2, 3}, "All x values are identical"},
      // 0.3 beside 0.1 + 0.2: equal within rounding, as 2 beside 2.
      {2, {0.3, 0.1 + 0.2, 0.3, 0.1 + 0.2}, {1, 2, 3, 4}, "All x values are identical"},
      // Values apart in their 13th digit keep their spread.
      {2, {1, 1.0000000000001, 1}, {1, 2, 3}, ""},
      {2, {1, 2, 3}, {1, 2, 3}, ""},
  };
  for (const Tcase& c : cases) {
    std::vector<TcolumnP> list;
    for (std::int32_t k = 1; k <= c.columns; ++k) list.push_back(curvepaircolumn(3, k == 2 ? c.y : c.x));
    Tcurvepairs p;
    EXPECT_EQ(curvepairselection(curvepaircolumns(std::move(list)), 3, p), QString::fromLatin1(c.message));
  }
}

TEST(CurvePairs, DropsPairsWithAMissingValueKeepingRows) {
  const TcolumnP x = curvepaircolumn(1, {1, M, 3, 4}), y = curvepaircolumn(1, {5, 6, M, 8});
  const Tcurvepairs p = completecurvepairs(*x, *y);
  ASSERT_EQ(p.n, 2);
  EXPECT_EQ(p.x[2], 4.0);
  EXPECT_EQ(p.y[2], 8.0);
  EXPECT_EQ(p.rows[1], 1);
  EXPECT_EQ(p.rows[2], 4);
}

// The smoothing and spiral windows pair x and y by their rows: x from row 4,
// y of rows 3 to 5 (its last cell blank below), lined up, pair in rows 4 and 5.
TEST(CurvePairs, TwoColumnsPairRowByRow) {
  std::vector<TcolumnP> list;
  list.push_back(curvepaircolumn(4, {1, 2, 3}));
  list.push_back(curvepaircolumn(3, {5, 6, 7}));
  Tcolumns cols = curvepaircolumns(std::move(list));
  lineuprows(cols, allcolumns);
  Tcurvepairs p;
  EXPECT_EQ(twocolumnpairs(cols, 2, QStringLiteral("too few"), p), "");
  ASSERT_EQ(p.n, 2);
  EXPECT_EQ(p.x[1], 1.0);
  EXPECT_EQ(p.y[1], 6.0);
  EXPECT_EQ(p.x[2], 2.0);
  EXPECT_EQ(p.y[2], 7.0);
  EXPECT_EQ(p.rows[1], 2);  // the second row of the two columns
  EXPECT_EQ(twocolumnpairs(cols, 3, QStringLiteral("too few"), p), "too few");
  cols.numcolumns = 1;
  EXPECT_EQ(twocolumnpairs(cols, 2, QStringLiteral("too few"), p), "Two columns must be selected");
}

}  // namespace
}  // namespace vemra
