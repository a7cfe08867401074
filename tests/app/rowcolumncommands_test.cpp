#include <QCheckBox>
#include <gtest/gtest.h>

#include <platform/alphacolors.h>

#include "../sheet/sheettesting.h"

namespace vemra {
namespace {

using RowColumnCommands = test::SheetCommandTest;

TEST_F(RowColumnCommands, FillWritesTheSelectedCells) {
  putdata({"1|2|3", "4|5|6"});
  select(4, 3, 5, 4);
  scope.dialogs.answerinput(QStringLiteral("0"));
  runandundo("MenuItemFillClick");
  EXPECT_EQ(takedata(3, 3), (QStringList{"0|0|3", "0|0|6", "||"}));

  // Cancelled or empty: nothing written, nothing recorded.
  const int recorded = states();
  mainForm->dirtyflag = false;
  scope.dialogs.cancelinput();
  run("MenuItemFillClick");
  scope.dialogs.answerinput(QString());
  run("MenuItemFillClick");
  EXPECT_EQ(takedata(3, 2), (QStringList{"0|0|3", "0|0|6"}));
  EXPECT_EQ(states(), recorded);
  EXPECT_FALSE(mainForm->dirtyflag);

  // A whole column picked by its header: its header, type and name cells too.
  mainForm->mainGridFixedCellClick(grid(), 6, 0);
  scope.dialogs.answerinput(QStringLiteral("x"));
  run("MenuItemFillClick");
  EXPECT_EQ(take(6, 0, 1, 5), (QStringList{"x", "x", "x", "x", "x"}));
  EXPECT_EQ(grid()->cells(6, 101), "x");
  EXPECT_EQ(take(5, 0, 1, 3), (QStringList{"B", "-", "B"}));
}

TEST_F(RowColumnCommands, InsertRowsTakeTheAttributesOfTheRowAbove) {
  Tgrid* g = grid();
  g->setcell(colorcol, 6, QStringLiteral("Red"));
  g->setcell(symbolcol, 6, QStringLiteral("Star"));
  g->setcell(4, 7, QStringLiteral("five"));
  switchcolumn(10, {});
  select(4, 7, 4, 7);  // data row 5
  scope.dialogs.answerinput(QStringLiteral("2"));
  runandundo("MenuItemInsertrowsClick");
  EXPECT_EQ(g->rowcount(), 104);
  EXPECT_EQ(take(1, 7, 4, 3), (QStringList{"Red|Star|r5|", "Red|Star|r6|", "Black|Dot|5|five"}));
  EXPECT_EQ(g->cellcolor(symbolcol, 7), claAntiquewhite);
  EXPECT_EQ(g->cellcolor(namecol, 8), claAntiquewhite);
  EXPECT_TRUE(g->checkboxstate(10, 7));
  EXPECT_TRUE(g->checkboxstate(10, 8));

  // At the first data row: black dots; at the last row: appended after it.
  select(4, 3, 4, 3);
  scope.dialogs.answerinput(QStringLiteral("1"));
  run("MenuItemInsertrowsClick");
  EXPECT_EQ(take(1, 3, 4, 2), (QStringList{"Black|Dot|r1|", "Black|Dot|1|"}));
  const int last = g->rowcount() - 1;
  g->setcell(4, last, QStringLiteral("end"));
  select(4, last, 4, last);
  scope.dialogs.answerinput(QStringLiteral("1"));
  run("MenuItemInsertrowsClick");
  EXPECT_EQ(take(3, last, 2, 2), (QStringList{"99|end", "r103|"}));
}

TEST_F(RowColumnCommands, InsertCountsThatAreNoCount) {
  const QStringList before = sheet();
  const int recorded = states();
  for (const char* handler : {"MenuItemInsertrowsClick", "MenuItemInsertcolsClick"}) {
    scope.dialogs.answerinput(QStringLiteral("two"));
    run(handler);
    scope.dialogs.cancelinput();
    run(handler);
    scope.dialogs.answerinput(QStringLiteral("0"));
    run(handler);
  }
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"'two' is not a valid integer value", "'two' is not a valid integer value"}));
  EXPECT_EQ(sheet(), before);
  EXPECT_EQ(states(), recorded);
}

TEST_F(RowColumnCommands, InsertColumnsBeforeTheSelection) {
  putdata({"a|b"});
  select(4, 3, 4, 3);
  scope.dialogs.answerinput(QStringLiteral("3"));
  runandundo("MenuItemInsertcolsClick");
  EXPECT_EQ(grid()->colcount(), 33);
  EXPECT_EQ(take(4, 1, 5, 3), (QStringList{"-|-|-|-|-", "c1|c2|c3|A|B", "|||a|b"}));
  EXPECT_EQ(grid()->cellcolor(5, typerow), claAntiquewhite);
}

TEST_F(RowColumnCommands, RemoveDeletesPickedRowsOrColumns) {
  Tgrid* g = grid();
  for (int r = 3; r <= 12; ++r) g->setcell(4, r, QString::number(r - 2));
  g->setcell(5, 3, QStringLiteral("b"));
  g->setcell(6, 3, QStringLiteral("c"));

  mainForm->mainGridFixedCellClick(g, 0, 7);  // data row 5
  runandundo("MenuItemRemoveClick");
  EXPECT_EQ(take(4, 5, 1, 3), (QStringList{"3", "4", "6"}));

  // A run of rows picked by header clicks, and rows picked one by one: only
  // the picked rows go.
  g->setselectionmode(Tselectionmode::disjunctrows);
  g->rowheaderclick(3, false);
  g->rowheaderclick(5, true);
  run("MenuItemRemoveClick");
  EXPECT_EQ(take(4, 3, 1, 2), (QStringList{"4", "6"}));
  g->setselectionmode(Tselectionmode::disjunctrows);
  g->rowheaderclick(3, false);
  g->rowheaderclick(5, false);
  run("MenuItemRemoveClick");
  EXPECT_EQ(take(4, 3, 1, 3), (QStringList{"6", "8", "9"}));

  select(4, 3, 4, 3);
  mainForm->mainGridFixedCellClick(g, 5, 0);  // column B
  run("MenuItemRemoveClick");
  EXPECT_EQ(take(4, 2, 2, 1), (QStringList{"A|C"}));

  // A range of cells is not removed, yet the command counts as a change.
  select(4, 3, 5, 5);
  const QStringList before = sheet();
  const int recorded = states();
  mainForm->dirtyflag = false;
  run("MenuItemRemoveClick");
  EXPECT_EQ(sheet(), before);
  EXPECT_EQ(states(), recorded + 1);
  EXPECT_TRUE(mainForm->dirtyflag);
}

TEST_F(RowColumnCommands, SortMovesDataRowsOnly) {
  Tgrid* g = grid();
  putdata({"3|x", "10|y", "7|z"});
  g->setcell(namecol, 4, QStringLiteral("ten"));
  g->setcell(colorcol, 4, QStringLiteral("Red"));
  g->setcellcolor(colorcol, 4, 0xFFFF0000u);
  switchcolumn(10, {4});
  select(4, 3, 4, 5);
  runandundo("MenuItemSortdescClick");
  EXPECT_EQ(takedata(2, 4), (QStringList{"10|y", "7|z", "3|x", "|"}));
  EXPECT_EQ(take(1, 3, 3, 1), (QStringList{"Red|Dot|ten"}));
  EXPECT_EQ(g->cellcolor(colorcol, 3), 0xFFFF0000u);
  EXPECT_FALSE(g->checkboxstate(10, 3));
  EXPECT_TRUE(g->checkboxstate(10, 4));
  EXPECT_EQ(take(4, 1, 2, 2), (QStringList{"-|-", "A|B"}));

  // Undoing the next edit returns to the sorted sheet.
  const QStringList sorted = sheet();
  g->setcell(6, 3, QStringLiteral("typed"));
  mainForm->undosavecell(1, 6, 3);
  EXPECT_EQ(undo(), sorted);
}

TEST_F(RowColumnCommands, SortKeysThatAreNotNumbersStayBelowTheAttributeRows) {
  // Large numbers, text and "?" used to carry the "Type" and "Name" rows
  // into the data when the attribute rows took part in the sort.
  mainForm->columnattributesCheck->setChecked(true);
  putdata({"abc|1", "1e20|2", "?|3", "-5|4", "|5", "abc|6"});
  select(4, 3, 4, 8);
  run("sortascMenuItemClick");
  EXPECT_EQ(take(4, 1, 2, 8), (QStringList{"-|-", "A|B", "-5|4", "1e20|2", "?|3", "abc|1", "abc|6", "|5"}));
  run("MenuItemSortdescClick");
  EXPECT_EQ(take(4, 1, 2, 8), (QStringList{"-|-", "A|B", "abc|1", "abc|6", "?|3", "1e20|2", "-5|4", "|5"}));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST_F(RowColumnCommands, SortKeyColumn) {
  Tgrid* g = grid();
  putdata({"|2", "|1"});
  g->setcell(namecol, 3, QStringLiteral("b"));
  g->setcell(namecol, 4, QStringLiteral("a"));

  // Nothing selected holds a value.
  select(6, 3, 7, 9);
  const int recorded = states();
  run("sortascMenuItemClick");
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No sort columns selected"});
  EXPECT_EQ(states(), recorded);

  // The leftmost selected column that holds a value.
  select(4, 3, 6, 4);
  run("sortascMenuItemClick");
  EXPECT_EQ(take(3, 3, 3, 2), (QStringList{"a||1", "b||2"}));

  // The "Name" column, when the row attributes are shown and it is selected:
  // the numbered names of the other rows come first.
  g->setcell(namecol, 3, QStringLiteral("z"));
  mainForm->rowattributesCheck->setChecked(true);
  select(3, 3, 3, 3);
  run("sortascMenuItemClick");
  EXPECT_EQ(take(3, 3, 1, 1), QStringList{"3"});
  EXPECT_EQ(take(3, 100, 3, 2), (QStringList{"b||2", "z||1"}));
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
}

TEST_F(RowColumnCommands, TransposeSwapsSamplesAndVariables) {
  Tgrid* g = grid();
  putdata({"1|4", "2|5", "3|6"});
  settype(5, QStringLiteral("Group"));
  g->setcell(colorcol, 4, QStringLiteral("Red"));
  runandundo("MenuItemTransposeClick");
  EXPECT_EQ(g->rowcount(), 6);
  EXPECT_EQ(g->colcount(), 8);
  EXPECT_EQ(take(1, 1, 7, 5), (QStringList{"|||-|-|-|-", "|||1|2|3|D", "Black|Dot|A|1|2|3|",
                                           "Black|Dot|B|4|5|6|", "Black|Dot|3||||"}));
  EXPECT_TRUE(g->headerpicture(5).isNull());
  EXPECT_EQ(g->cellcolor(colorcol, 4), claBlack);

  // No data: nothing happens.
  mainForm->initializeGrid(1);
  const int recorded = states();
  run("MenuItemTransposeClick");
  EXPECT_EQ(g->rowcount(), 102);
  EXPECT_EQ(states(), recorded);
}

}  // namespace
}  // namespace vemra
