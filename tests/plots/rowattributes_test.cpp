#include <gtest/gtest.h>

#include <sheet/sheetlayout.h>
#include <platform/alphacolors.h>
#include <plots/rowattributes.h>

#include <vector>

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

  // Lined up with a, b takes a's rows, blank at either end.
  lineuprows(*columns, 2);
  const Tcolumn& lined = *columns->columnlist[1];
  EXPECT_EQ(rowattributes(*columns, lined).names, a.names);
  EXPECT_EQ((std::vector<double>{lined.vec[1], lined.vec[2], lined.vec[3], lined.vec[4]}),
            (std::vector<double>{missingvalue, 7, 9, missingvalue}));
}

}  // namespace
}  // namespace vemra
