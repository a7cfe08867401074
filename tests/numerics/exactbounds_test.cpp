/*
 * Checks bounds on the sum of ln(cell!) over tables with fixed margins, along with the list
 * helpers for dropping, inserting and sorting. One table of log factorials per test feeds both the
 * tested functions and the expected values. Small margins are compared with closed forms, larger
 * ones with a recursive enumeration of all tables. The tested functions report minus the sum, so
 * the smallest sum appears as the largest dlp. Arrays are 1-based and are handed over as ranges
 * that leave out element 0.
 */
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <numerics/exactbounds.h>

#include "numericstesting.h"

namespace vemra {
namespace {

using test::ints1;

TarrayD lnfactorials(std::int32_t n) {
  // Elements 0 and 1 keep their initial zero, which is ln 0! and ln 1!; the loop builds on element
  // 1, so f[4] = ln 2 + ln 3 + ln 4 = ln 24.
  TarrayD f(n + 2);
  for (std::int32_t i = 2; i <= n + 1; ++i) f[i] = f[i - 1] + std::log(static_cast<double>(i));
  return f;
}

Tconstintview all(const TarrayI& v) { return intsfrom(v, 1, v.length() - 1); }

// The smallest sum of ln(cell!) over all tables with the given margins, by
// enumerating every table cell by cell.
class Tbruteforce {
 public:
  // The margins are copied because fill counts them down, while lnfact is held by reference and
  // must outlive the object. Both margins must have the same total, since the last row is filled
  // without checking its own total.
  Tbruteforce(std::vector<std::int32_t> rows, std::vector<std::int32_t> cols, const TarrayD& lnfact)
      : rows_(std::move(rows)), cols_(std::move(cols)), lnfact_(lnfact) {}
  double smallest() {
    best_ = std::numeric_limits<double>::infinity();
    fill(0, 0, 0.0);
    return best_;
  }

 private:
  std::vector<std::int32_t> rows_, cols_;
  const TarrayD& lnfact_;
  double best_ = 0.0;

  // Depth-first search, row by row: rows_ and cols_ hold what is still to be placed, and each
  // branch restores them before returning. Rows (1, 3) with columns (2, 2) give the first rows (0,
  // 1) and (1, 0), each with sum ln 2.
  void fill(std::size_t i, std::size_t j, double sum) {
    if (i + 1 == rows_.size()) {  // the last row is forced
      for (std::int32_t c : cols_) sum += lnfact_[c];
      best_ = std::min(best_, sum);
      return;
    }
    if (j + 1 == cols_.size()) {  // the last cell of a row is forced
      const std::int32_t cell = rows_[i];
      // The rest of the row does not fit into this column, so the branch ends without touching
      // best_.
      if (cell > cols_[j]) return;
      cols_[j] -= cell;
      rows_[i] = 0;
      fill(i + 1, 0, sum + lnfact_[cell]);
      rows_[i] = cell;
      cols_[j] += cell;
      return;
    }
    // The bound is evaluated again on every pass, which works because both remainders are restored
    // first.
    for (std::int32_t cell = 0; cell <= std::min(rows_[i], cols_[j]); ++cell) {
      rows_[i] -= cell;
      cols_[j] -= cell;
      fill(i, j + 1, sum + lnfact_[cell]);
      rows_[i] += cell;
      cols_[j] += cell;
    }
  }
};

TEST(ExactBounds, LongestPathOfSmallSubtables) {
  const TarrayD lnfact = lnfactorials(40);
  Tlongestwork work(6);
  QString message;
  bool error = false;
  // 2 x 2, rows (1, 3), columns (2, 2): cells (1, 0; 1, 2).
  double dlp = 0.0;
  f3xact(2, all(ints1({1, 3})), 2, all(ints1({2, 2})), dlp, 4, lnfact, work, 3.45254e-7, message, error);
  EXPECT_NEAR(dlp, -std::log(2.0), 1e-15);
  // One row: the cells are the column totals.
  dlp = 0.0;
  f3xact(1, all(ints1({7})), 3, all(ints1({1, 2, 4})), dlp, 7, lnfact, work, 3.45254e-7, message, error);
  // Here the sum is ln 1 + ln 2 + ln 24 = ln 48.
  EXPECT_NEAR(dlp, -(lnfact[1] + lnfact[2] + lnfact[4]), 1e-14);
  EXPECT_FALSE(error);
}

// f3xact against enumeration of all completions: closed forms, the 3 x 2
// shortcut and the row-by-row dynamic programming with its node table.
TEST(ExactBounds, LongestPathMatchesEnumeration) {
  const TarrayD lnfact = lnfactorials(60);
  struct Tcase {
    std::vector<std::int32_t> rows, cols;
  };
  const Tcase cases[] = {
      {{1, 4, 9}, {3, 11}},          {{2, 3, 12}, {1, 6, 10}},    {{1, 2, 3, 14}, {2, 5, 13}},
      {{1, 1, 2, 3, 13}, {4, 16}},   {{2, 2, 3, 4}, {1, 2, 8}},   {{1, 3, 5, 6, 9}, {2, 7, 15}},
      {{3, 4, 4, 9}, {1, 2, 5, 12}}, {{2, 5, 13}, {1, 1, 3, 15}}, {{1, 2, 2, 2, 3, 10}, {1, 4, 15}},
  };
  Tlongestwork work(6);
  for (const auto& c : cases) {
    TarrayI rows(static_cast<std::ptrdiff_t>(c.rows.size()) + 1), cols(static_cast<std::ptrdiff_t>(c.cols.size()) + 1);
    std::int32_t total = 0;
    // Copies the 0-based case into the 1-based array and adds up the total in the same step.
    for (std::size_t i = 0; i < c.rows.size(); ++i) total += rows[static_cast<std::ptrdiff_t>(i) + 1] = c.rows[i];
    for (std::size_t j = 0; j < c.cols.size(); ++j) cols[static_cast<std::ptrdiff_t>(j) + 1] = c.cols[j];
    const auto nr = static_cast<std::int32_t>(c.rows.size()), nc = static_cast<std::int32_t>(c.cols.size());
    const double expected = Tbruteforce(c.rows, c.cols, lnfact).smallest();
    QString message;
    bool error = false;
    double dlp = 0.0;
    f3xact(nr, all(rows), nc, all(cols), dlp, total, lnfact, work, 3.45254e-7, message, error);
    EXPECT_NEAR(dlp, -expected, 1e-12) << nr << " x " << nc;
    dlp = 0.0;
    // The transposed table has the same cells, so the same bound must come out with the margins
    // exchanged. The work object is also reused from call to call, so leftovers of an earlier case
    // must not change the result.
    f3xact(nc, all(cols), nr, all(rows), dlp, total, lnfact, work, 3.45254e-7, message, error);
    EXPECT_NEAR(dlp, -expected, 1e-12) << nc << " x " << nr;
    EXPECT_FALSE(error);
  }
}

TEST(ExactBounds, EvenSpreadShortestPathAndStackHelpers) {
  const TarrayD lnfact = lnfactorials(20);
  TarrayI nd(4), ne(4), m(4);
  double val = 0.0;
  bool xmin = false;
  exactspecial(2, all(ints1({2, 2})), 2, all(ints1({2, 2})), val, xmin, lnfact, nd, ne, m);
  EXPECT_TRUE(xmin);
  EXPECT_EQ(val, 0.0);  // four cells of 1
  // Rows (1, 5) cannot take columns (3, 3) evenly: not applicable.
  xmin = false;
  exactspecial(2, all(ints1({1, 5})), 2, all(ints1({3, 3})), val, xmin, lnfact, nd, ne, m);
  EXPECT_FALSE(xmin);

  Tshortestwork work(4);
  double dsp = 10.0;
  exactshortest(1, all(ints1({9})), 3, all(ints1({2, 3, 4})), dsp, lnfact, work, 3.45254e-7);
  // The path length is subtracted from the value passed in: 10 - ln(2 * 6 * 24) = 10 - ln 288,
  // about 4.337.
  EXPECT_NEAR(dsp, 10.0 - lnfact[2] - lnfact[3] - lnfact[4], 1e-14);

  TarrayI target(4);
  exactremove(all(ints1({5, 4, 3})), 2, 2, intsfrom(target, 1, 3));
  EXPECT_EQ(target[1], 5);
  EXPECT_EQ(target[2], 3);
  exactinsert(all(ints1({5, 4, 3})), 2, 1, 3, intsfrom(target, 1, 3));
  // The 5 is gone and the 2 stands where descending order puts it, so 5, 4, 3 becomes 4, 3, 2.
  EXPECT_EQ(target[1], 4);
  EXPECT_EQ(target[2], 3);
  EXPECT_EQ(target[3], 2);

  // The value 3 occurs three times, so the sort has to cope with ties; it works in place through
  // the range, leaving element 0 out.
  TarrayI v = ints1({7, 3, 9, 3, 1, 12, 0, 5, 8, 3, 2});
  QString message;
  bool error = false;
  exactsort(11, intsfrom(v, 1, 11), message, error);
  EXPECT_FALSE(error);
  EXPECT_TRUE(std::is_sorted(v.begin() + 1, v.end()));
  EXPECT_EQ(v[1], 0);
  EXPECT_EQ(v[11], 12);
}

}  // namespace
}  // namespace vemra
