/*
 * Runs the sheet commands that rearrange data into another shape and compares the resulting cells,
 * sheet size, header pictures and colours with tables worked out by hand. Each case fills a fresh
 * or known sheet, queues the answer to the size question where the command asks one, runs the
 * command and reads the cells back. Cells of a row are written in one string separated by bars,
 * and data start at column 4, row 3, below the type and name rows.
 */
#include <gtest/gtest.h>

#include "../sheet/sheettesting.h"

namespace vemra {
namespace {

using Regrouping = test::SheetCommandTest;

struct Tgroupcase {
  const char* handler;
  // The text typed as the answer, so it may hold blanks: " 4" must read as 4.
  const char* size;
  QStringList cells, expected;
};

// Each group becomes one row, and what does not fill a group is dropped: six columns at size 4
// keep a1 to a4 and lose a5 and a6, and five rows at size 2 lose r5.
TEST_F(Regrouping, GroupedColumnsOrRowsToMultivar) {
  const Tgroupcase cases[] = {
      {"MenuItemGroupcolMultiClick",
       "3",
       {"a1|a2|a3|a4|a5|a6", "b1|b2|b3|b4|b5|b6"},
       {"a1|a2|a3|b1|b2|b3||", "a4|a5|a6|b4|b5|b6||", "|||||||"}},
      {"MenuItemGroupcolMultiClick",
       " 4",
       {"a1|a2|a3|a4|a5|a6", "b1|b2|b3|b4|b5|b6"},
       {"a1|a2|a3|a4|b1|b2|b3|b4", "|||||||", "|||||||"}},
      {"MenuItemGrouprowMultivarClick",
       "2",
       {"r1a|r1b", "r2a|r2b", "r3a|r3b", "r4a|r4b", "r5a|r5b"},
       {"r1a|r1b|r2a|r2b||||", "r3a|r3b|r4a|r4b||||", "|||||||"}},
  };
  for (const Tgroupcase& c : cases) {
    SCOPED_TRACE(c.handler);
    mainForm->initializeGrid(1);
    putdata(c.cells);
    scope.dialogs.answerinput(QString::fromLatin1(c.size));
    runandundo(c.handler);
    // Reads wider and deeper than the results, so old cells left behind would show.
    EXPECT_EQ(takedata(8, 3), c.expected);
  }
}

TEST_F(Regrouping, MultivarGrowsTheSheetWithNumberedRowsAndColumns) {
  // 40 rows of 2 values, 2 columns a group: one row of 80 values.
  for (int r = 3; r < 43; ++r) put(4, r, {QStringLiteral("%1|-%1").arg(r)});
  scope.dialogs.answerinput(QStringLiteral("2"));
  runandundo("MenuItemGroupcolMultiClick");
  // The 4 leading columns plus 40 rows times 2 values.
  EXPECT_EQ(grid()->colcount(), 84);
  // The last source row, 42, ends up in the last two columns, which are named by their own index.
  EXPECT_EQ(take(82, 1, 2, 3), (QStringList{"-|-", "82|83", "42|-42"}));
  EXPECT_EQ(take(4, 4, 2, 1), QStringList{"|"});

  // One row of 106 values, one column a group: 106 rows.
  mainForm->initializeGrid(1);
  grid()->setcolcount(110);
  for (int c = 4; c < 110; ++c) grid()->setcell(c, 3, QString::number(c));
  scope.dialogs.answerinput(QStringLiteral("1"));
  runandundo("MenuItemGroupcolMultiClick");
  EXPECT_EQ(grid()->rowcount(), 109);
  // The 106 values fill rows 3 to 108, so the last row holds the value from column 109, and the
  // added rows get a colour, symbol and number too.
  EXPECT_EQ(take(1, 108, 4, 1), QStringList{"Black|Dot|108|109"});
}

TEST_F(Regrouping, GroupSizesThatAreNoSize) {
  putdata({"a|b", "c|d"});
  const QStringList before = sheet();
  // A refused or cancelled size must leave no new undo state either.
  const int recorded = states();
  for (const char* handler : {"MenuItemGroupcolMultiClick", "MenuItemGrouprowMultivarClick"}) {
    scope.dialogs.answerinput(QStringLiteral("0"));
    run(handler);
    scope.dialogs.answerinput(QStringLiteral("two"));
    run(handler);
    scope.dialogs.cancelinput();
    run(handler);
  }
  EXPECT_EQ(sheet(), before);
  EXPECT_EQ(states(), recorded);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());

  // An empty sheet asks nothing.
  mainForm->initializeGrid(1);
  run("MenuItemGroupcolMultiClick");
  run("MenuItemGrouprowMultivarClick");
}

TEST_F(Regrouping, LabelCommandsBuildATable) {
  struct Tcase {
    const char* handler;
    QStringList cells, table;
  };
  // Pairs are counted, x with p twice giving 2, while for values the later one wins, 6 over 5, and
  // a pair that never occurs gives "?". Labels keep the order of first appearance, so "a" comes
  // before the empty label.
  const Tcase cases[] = {
      {"MenuItemValuePairsClick", {"x|p", "y|p", "x|q", "x|p"}, {"|||-|-", "|||p|q", "Black|Dot|x|2|1", "Black|Dot|y|1|0"}},
      {"MenuItemNomtoContingClick",
       {"x|p|5", "y|q|7", "x|p|6"},
       {"|||-|-", "|||p|q", "Black|Dot|x|6|?", "Black|Dot|y|?|7"}},
      // Labels are compared exactly, and an empty cell is a label.
      {"MenuItemValuePairsClick", {"A|a", "a|", "A|"}, {"|||-|-", "|||a|", "Black|Dot|A|1|1", "Black|Dot|a|0|1"}},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.handler);
    mainForm->initializeGrid(1);
    putdata(c.cells);
    // A column type and a row colour that the new table must not inherit.
    settype(5, QStringLiteral("Group"));
    grid()->setcell(colorcol, 4, QStringLiteral("Red"));
    grid()->setcellcolor(colorcol, 4, 0xFFFF0000u);
    runandundo(c.handler);
    EXPECT_EQ(grid()->rowcount(), 5);
    EXPECT_EQ(grid()->colcount(), 6);
    EXPECT_EQ(take(1, 1, 5, 4), c.table);
    EXPECT_TRUE(grid()->headerpicture(5).isNull());
    EXPECT_EQ(grid()->cellcolor(colorcol, 4), 0xFF000000u);
  }
  // An empty sheet: no labels, no data rows or columns.
  mainForm->initializeGrid(1);
  runandundo("MenuItemNomtoContingClick");
  EXPECT_EQ(grid()->rowcount(), 3);
  EXPECT_EQ(grid()->colcount(), 4);
}

TEST_F(Regrouping, StackGroupedRowsIntoColumns) {
  // Group column A, data columns B and C; the row of group "?" is left out,
  // a missing value stays missing.
  putdata({"A|1|10", "B|2|", "A|3|30", "?|4|40", "B|5|50"});
  settype(4, QStringLiteral("Group"));
  select(4, 3, 6, 7);
  runandundo("MenuItemStackGroupsClick");
  // Each group gets its own B and C columns, filled from the top: A gives 1|10 and 3|30, B gives
  // 2|? and 5|50. The fifth column, E, is past the result and stays empty.
  EXPECT_EQ(take(4, 1, 5, 5), (QStringList{"-|-|-|-|-", "B|C|B|C|E", "1|10|2|?|", "3|30|5|50|", "||||"}));
  EXPECT_TRUE(grid()->headerpicture(4).isNull());

  // A selection that cannot be read changes nothing.
  select(8, 3, 8, 7);
  const QStringList before = sheet();
  run("MenuItemStackGroupsClick");
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No data selected"});
  EXPECT_EQ(sheet(), before);
}

}  // namespace
}  // namespace vemra
