/*
 * Checks how the results of pairwise group comparisons are written into a grid. One set of pairs
 * goes into the same grid under each view in turn, so text or colour left behind by an earlier
 * fill makes a later check fail.
 */
#include <gtest/gtest.h>

#include <limits>

#include <kit/resulttables.h>
#include <platform/grid.h>

#include "../support/programfixture.h"

namespace vemra {
namespace {

class PairwiseGrid : public test::ProgramTest {};

// The four views of three groups with (2,1) significant, (3,1) not computed
// and (3,2) without a statistic; colours reset at every fill.
TEST_F(PairwiseGrid, FourViewsMarksAndEmptyCells) {
  Tpairwise pairs(3);
  pairs.setpair(2, 1, 0.012, 0.75);
  pairs.setpair(3, 2, 0.3, std::numeric_limits<double>::quiet_NaN());
  sequentialbonferroni(pairs);
  Tgrid grid;
  grid.setrowcount(4);
  grid.setcolcount(4);
  grid.setcell(2, 2, QStringLiteral("kept"));
  const QStringList names{"a", "b", "c"};
  struct Tcase {
    int view;
    QString cell21, cell32;
    bool marked;
  };
  // View 2 expects each p value times the three possible pairs, the uncomputed one included: 0.012
  // * 3 = 0.036 and 0.3 * 3 = 0.9. View 0 comes again after the unmarked view 3 to show that the
  // mark returns.
  const Tcase cases[] = {{0, "0.012", "0.3", true}, {1, "0.012", "0.3", true}, {2, "0.036", "0.9", true},
                         {3, "0.75", "N/A", false}, {0, "0.012", "0.3", true}};
  for (const Tcase& c : cases) {
    fillpairwisegrid(grid, names, pairs, c.view);
    EXPECT_EQ(grid.rowcount(), 4);
    EXPECT_EQ(grid.colcount(), 4);
    EXPECT_EQ(grid.cells(0, 3), "c");
    EXPECT_EQ(grid.cells(3, 0), "c");
    EXPECT_EQ(grid.cells(2, 1), c.cell21);
    // A pair set once, as (2,1), fills both mirrored cells.
    EXPECT_EQ(grid.cells(1, 2), c.cell21);
    EXPECT_EQ(grid.cells(3, 2), c.cell32);
    EXPECT_EQ(grid.cells(1, 3), "");
    EXPECT_EQ(grid.cells(2, 2), "kept");  // the diagonal is never written
    EXPECT_EQ(grid.cellcolor(2, 1), c.marked ? significantcolor : plaincolor) << c.view;
    EXPECT_EQ(grid.cellcolor(3, 2), plaincolor);
    EXPECT_EQ(grid.cellcolor(1, 3), plaincolor);
  }
  Tpairgridformat format;
  format.notcomputed = QStringLiteral("fail");
  // The uncomputed pair, blank under the default format, now takes the format's text.
  fillpairwisegrid(grid, names, pairs, pairstatistic, format);
  EXPECT_EQ(grid.cells(1, 3), "fail");
}

}  // namespace
}  // namespace vemra
