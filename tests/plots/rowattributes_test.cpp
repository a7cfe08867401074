#include <gtest/gtest.h>

#include <sheet/sheetlayout.h>
#include <platform/alphacolors.h>
#include <plots/rowattributes.h>

#include "../support/programfixture.h"

namespace vemra {
namespace {

class RowAttributes : public test::ProgramTest {};

// A column that starts and ends below the block's first and last rows takes
// the names, symbols, colours and group labels of its own rows, also across
// a switched-off row; the group column starts a row lower still.
TEST_F(RowAttributes, EachValueTakesItsOwnRow) {
  Tgrid* g = sheet1();
  filldata(0, QStringLiteral("a"), {"1", "2", "3", "4", "5"});
  filldata(1, QStringLiteral("b"), {"", "7", "8", "9", ""});
  filldata(2, QStringLiteral("g"), {"", "", "u", "v", "u"}, QStringLiteral("Group"));
  for (int i = 0; i < 5; ++i) g->setcell(namecol, firstdatarow + i, QStringLiteral("s%1").arg(i + 1));
  g->setcell(symbolcol, firstdatarow + 1, QStringLiteral("Star"));
  g->setcell(colorcol, firstdatarow + 3, QStringLiteral("Red"));
  const int switchcol = firstdatacol + 5;
  g->setcell(switchcol, typerow, QStringLiteral("Switch"));
  for (int r = firstdatarow; r < firstdatarow + 5; ++r) g->addcheckbox(switchcol, r, r != firstdatarow + 2);
  selectdata(0, 2, 5);
  TcolumnsP columns;
  ASSERT_TRUE(mainForm->getcolumns(columns));
  ASSERT_EQ(columns->numrows, 4);
  EXPECT_EQ(columns->gridrows[2], firstdatarow + 1);
  EXPECT_EQ(columns->gridrows[3], firstdatarow + 3);

  const Trowattributes b = rowattributes(*columns, *columns->columnlist[1]);
  EXPECT_EQ(b.names, (QStringList{"s2", "s4"}));  // row 3 is off
  EXPECT_EQ(b.symbols, (QStringList{"Star", "Dot"}));
  EXPECT_EQ(b.colors[1], claBlack);
  EXPECT_EQ(b.colors[2], claRed);
  EXPECT_EQ(b.groups[1], 0);  // above the group column
  EXPECT_EQ(b.groups[2], 1);  // "v", the first label of a switched-on row
  const Trowattributes a = rowattributes(*columns, *columns->columnlist[0]);
  EXPECT_EQ(a.names, (QStringList{"s1", "s2", "s4", "s5"}));
  EXPECT_EQ(a.groups[4], 2);  // "u"

  EXPECT_FALSE(samerows(*columns->columnlist[0], *columns->columnlist[1]));
  EXPECT_EQ(firstunalignedgroup(*columns, 2), 1);
}

// Columns of equal length on rows shifted by one are not aligned; equal
// rows are, whatever their values.
TEST_F(RowAttributes, AlignedGroupsOfColumns) {
  filldata(0, QStringLiteral("x"), {"", "", "1", "2", "3", "4", "5"});
  filldata(1, QStringLiteral("y"), {"", "", "", "1", "2", "3", "4", "5"});
  filldata(2, QStringLiteral("u"), {"", "", "1", "?", "3", "4", "5"});
  filldata(3, QStringLiteral("v"), {"", "", "1", "2", "", "", "5"});
  selectdata(0, 3, 8);
  TcolumnsP columns;
  ASSERT_TRUE(mainForm->getcolumns(columns));
  EXPECT_EQ(columns->columnlist[0]->nall, columns->columnlist[1]->nall);
  EXPECT_EQ(firstunalignedgroup(*columns, 2), 1);
  EXPECT_EQ(firstunalignedgroup(*columns, 4), 1);
  EXPECT_TRUE(samerows(*columns->columnlist[2], *columns->columnlist[3]));
  EXPECT_TRUE(samerows(*columns->columnlist[0], *columns->columnlist[2]));
  selectdata(2, 3, 8);
  ASSERT_TRUE(mainForm->getcolumns(columns));
  EXPECT_EQ(firstunalignedgroup(*columns, 2), 0);
}

}  // namespace
}  // namespace vemra
