#include <gtest/gtest.h>

#include <numerics/records.h>

#include <vector>

namespace vemra {
namespace {

constexpr double M = missingvalue;

// A column of values on the given grid rows (increasing).
TcolumnP column(const std::vector<std::int32_t>& rows, const std::vector<double>& values) {
  auto c = std::make_unique<Tcolumn>();
  c->nall = static_cast<std::int32_t>(rows.size());
  c->firstrow = rows.front();
  c->vec.setlength(c->nall + 1);
  c->gridrows.setlength(c->nall + 1);
  for (std::int32_t k = 1; k <= c->nall; ++k) {
    c->gridrows[k] = rows[static_cast<std::size_t>(k - 1)];
    c->vec[k] = values[static_cast<std::size_t>(k - 1)];
    c->n += c->vec[k] != M;
  }
  return c;
}

std::vector<double> valuesof(const Tcolumn& c) { return {c.vec.begin() + 1, c.vec.begin() + 1 + c.nall}; }
std::vector<std::int32_t> rowsof(const Tcolumn& c) { return {c.gridrows.begin() + 1, c.gridrows.begin() + 1 + c.nall}; }

// Each column of a run takes a value for every row that any of them holds,
// missing where its own cell is blank: a blank last y or first x, a row
// switched off (grid row 6 absent), an inner "?" kept, and spans that do not
// meet.
TEST(Lineuprows, ColumnsOfARunHoldTheUnionOfTheirRows) {
  struct Tcase {
    const char* what;
    std::vector<std::int32_t> xrows, yrows;
    std::vector<double> x, y;
    std::vector<std::int32_t> rows;
    std::vector<double> linedx, linedy;
  };
  const Tcase cases[] = {
      {"blank last y", {3, 4, 5, 7}, {3, 4, 5}, {1, 2, 3, 4}, {5, M, 7}, {3, 4, 5, 7}, {1, 2, 3, 4}, {5, M, 7, M}},
      {"blank first x", {4, 5}, {3, 4, 5}, {2, 3}, {6, 7, 8}, {3, 4, 5}, {M, 2, 3}, {6, 7, 8}},
      {"apart", {3, 4}, {8, 9}, {1, 2}, {3, 4}, {3, 4, 8, 9}, {1, 2, M, M}, {M, M, 3, 4}},
      {"same rows", {3, 4}, {3, 4}, {1, 2}, {3, 4}, {3, 4}, {1, 2}, {3, 4}},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.what);
    Tcolumns cols;
    cols.columnlist.push_back(column(c.xrows, c.x));
    cols.columnlist.push_back(column(c.yrows, c.y));
    cols.numcolumns = 2;
    const std::int32_t n = cols.columnlist[1]->n;
    lineuprows(cols, 2);
    const Tcolumn& x = *cols.columnlist[0];
    const Tcolumn& y = *cols.columnlist[1];
    EXPECT_EQ(rowsof(x), c.rows);
    EXPECT_EQ(rowsof(y), c.rows);
    EXPECT_EQ(valuesof(x), c.linedx);
    EXPECT_EQ(valuesof(y), c.linedy);
    EXPECT_EQ(y.firstrow, c.rows.front());
    EXPECT_EQ(y.n, n);
  }
}

// Runs of the width are lined up each on its own rows, a last incomplete run
// not at all; allcolumns takes them together. A "String" column's texts move
// with their rows.
TEST(Lineuprows, RunsOfTheWidthAndAllColumns) {
  const auto record = [] {
    Tcolumns cols;
    cols.columnlist.push_back(column({3, 4, 5}, {1, 2, 3}));
    cols.columnlist.push_back(column({3, 4}, {1, 2}));
    cols.columnlist.push_back(column({5, 6}, {1, 2}));
    cols.columnlist.push_back(column({6, 7}, {1, 2}));
    cols.columnlist.push_back(column({4}, {1}));
    cols.columnlist[4]->strings = QStringList{QStringLiteral("a")};
    cols.numcolumns = 5;
    return cols;
  };
  Tcolumns pairs = record();
  lineuprows(pairs, 2);
  const std::vector<std::int32_t> nall = {3, 3, 3, 3, 1};
  for (std::size_t c = 0; c < 5; ++c) EXPECT_EQ(pairs.columnlist[c]->nall, nall[c]) << c;
  EXPECT_EQ(pairs.columnlist[2]->firstrow, 5);

  Tcolumns all = record();
  lineuprows(all, allcolumns);
  for (const TcolumnP& c : all.columnlist) EXPECT_EQ(rowsof(*c), (std::vector<std::int32_t>{3, 4, 5, 6, 7}));
  EXPECT_EQ(all.columnlist[4]->strings, (QStringList{"", "a", "", "", ""}));
}

}  // namespace
}  // namespace vemra
