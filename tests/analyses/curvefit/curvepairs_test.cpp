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

}  // namespace
}  // namespace vemra
