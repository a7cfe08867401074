/*
 * Checks the two data sheets of the main window: the state a new sheet starts in, and how the
 * form's methods reset, measure and repair it. Grid calls take the column first and the row
 * second; columns 0 to 3 and rows 0 to 2 are fixed, so data begins at column 4, row 3. Cells are
 * written straight into the grid before the form is called.
 */
#include <QLocale>
#include <gtest/gtest.h>

#include <sheet/sheetlayout.h>

#include "../support/programfixture.h"

namespace vemra {
namespace {

using SheetModel = test::ProgramTest;

// A data row carries its row index minus 2 as label, so row 3 reads "1" and row 101 reads "99".
// The 26 data columns run from A in column 4 to Z in column 29. Colours are compared as alpha,
// red, green, blue.
TEST_F(SheetModel, NewSheetLayout) {
  for (int sheet : {1, 2}) {
    const Tgrid* g = mainForm->sheetgrid(sheet);
    EXPECT_EQ(g->rowcount(), 102);
    EXPECT_EQ(g->colcount(), 30);
    EXPECT_EQ(g->cells(3, 3), "1");
    EXPECT_EQ(g->cells(3, 101), "99");
    EXPECT_EQ(g->cells(0, 101), "99");
    EXPECT_EQ(g->cells(1, 50), "Black");
    EXPECT_EQ(g->cells(2, 50), "Dot");
    EXPECT_EQ(g->cellcolor(1, 50), 0xFF000000u);
    EXPECT_EQ(g->cellcolor(3, 50), 0xFFFAEBD7u);
    EXPECT_EQ(g->cells(4, 0), "A");
    EXPECT_EQ(g->cells(29, 2), "Z");
    EXPECT_EQ(g->cells(17, 1), "-");
    EXPECT_EQ(g->cellcolor(17, 1), 0xFFFAEBD7u);
    EXPECT_EQ(g->cells(1, 0), "Color");
    EXPECT_EQ(g->cells(2, 0), "Symbol");
    EXPECT_EQ(g->cells(3, 0), "Name");
    EXPECT_EQ(g->cells(0, 1), "Type");
    EXPECT_EQ(g->cells(0, 2), "Name");
    EXPECT_TRUE(g->cellempty(10, 10));
    EXPECT_EQ(g->rowheight(1), 0);
    EXPECT_EQ(g->rowheight(2), 0);
    EXPECT_EQ(g->colwidth(3), 0);
    EXPECT_EQ(g->fixedrows(), 3);
    EXPECT_EQ(g->fixedcols(), 4);
    const Tgridrect s = g->selection();
    EXPECT_EQ(s.left, 4);
    EXPECT_EQ(s.right, 4);
    EXPECT_EQ(s.top, 3);
    EXPECT_EQ(s.bottom, 3);
  }
  // Only sheet 1 names its check-box texts.
  EXPECT_EQ(mainForm->mainGrid->checktext(), "1");
  EXPECT_EQ(mainForm->mainGrid->unchecktext(), "0");
  EXPECT_NE(mainForm->mainGrid2->checktext(), "1");
}

TEST_F(SheetModel, InitializeGridResetsAGrownSheetAndItsSwitches) {
  Tgrid* g = sheet1();
  g->setcell(5, 1, QStringLiteral("Switch"));
  g->addcheckbox(5, 10, true);
  g->setrowcount(300);
  g->setcolcount(50);
  // This cell lies inside the default 30 by 102 size, so cutting the grid back would not empty it;
  // the reset has to clear contents as well.
  g->setcell(7, 7, QStringLiteral("x"));
  mainForm->initializeGrid(1);
  EXPECT_EQ(g->rowcount(), 102);
  EXPECT_EQ(g->colcount(), 30);
  EXPECT_FALSE(g->hascheckbox(5, 10));
  EXPECT_EQ(g->cells(5, 1), "-");
  EXPECT_TRUE(g->cellempty(7, 7));
}

struct Tcommas {
  const char* in;
  const char* point;  // under a decimal-point locale
  const char* comma;  // under a decimal-comma locale
};

// Text is trimmed and upper-cased, and both separators turn into the locale's own. There is no
// thousands handling: "1,000.5" becomes "1.000.5". The single letters a, t or u, c and g become 1,
// 2, 3 and 4, while longer text such as "AT" stays.
TEST_F(SheetModel, ChangeCommas) {
  const Tcommas cases[] = {
      {" 3,5 ", "3.5", "3,5"}, {"3.5", "3.5", "3,5"}, {"1,000.5", "1.000.5", "1,000,5"},
      {"a", "1", "1"},         {"A", "1", "1"},       {"t", "2", "2"},
      {"U", "2", "2"},         {"c", "3", "3"},       {"g", "4", "4"},
      {"AT", "AT", "AT"},      {"?", "?", "?"},       {"1e-3", "1E-3", "1E-3"},
  };
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::German, QLocale::Germany)}) {
    QLocale::setDefault(locale);
    const bool comma = locale.decimalPoint() == QLatin1String(",");
    for (const Tcommas& c : cases) {
      QString s = QString::fromLatin1(c.in);
      TmainForm::changecommas(s);
      EXPECT_EQ(s, QString::fromLatin1(comma ? c.comma : c.point)) << c.in;
    }
  }
  // The default locale is process-wide, so it goes back to US English before other tests parse or
  // print numbers.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST_F(SheetModel, TheFirstSwitchColumnDecides) {
  Tgrid* g = sheet1();
  EXPECT_TRUE(mainForm->rowswitchon(5));  // no switch column
  g->setcell(6, 1, QStringLiteral("Switch"));
  g->setcell(8, 1, QStringLiteral("Switch"));
  g->addcheckbox(6, 5, false);
  g->addcheckbox(8, 5, true);
  g->addcheckbox(6, 6, true);
  g->addcheckbox(8, 6, false);
  // Row 5 is off in column 6 and on in column 8, row 6 the other way round; both answers follow
  // column 6.
  EXPECT_FALSE(mainForm->rowswitchon(5));
  EXPECT_TRUE(mainForm->rowswitchon(6));
  mainForm->setcurrentsheet(2);  // reads the current sheet
  EXPECT_TRUE(mainForm->rowswitchon(5));
  mainForm->setcurrentsheet(1);
}

TEST_F(SheetModel, BoundSelected) {
  Tgrid* g = sheet1();
  int top, bot, left, right;
  g->setselection({4, 3, 8, 20});
  EXPECT_EQ(mainForm->boundselected(1, top, bot, left, right), 0);  // only empty cells
  // With nothing found, the bounds stay at the extremes a minimum and maximum search starts from,
  // so callers must look at the returned 0 before using them.
  EXPECT_EQ(top, 2147483647);
  EXPECT_EQ(right, -2147483647);

  g->setcell(6, 1, QStringLiteral("Switch"));
  g->addcheckbox(6, 5, true);
  EXPECT_EQ(mainForm->boundselected(1, top, bot, left, right), 0);  // a switch column only

  g->setcell(5, 7, QStringLiteral("1"));
  g->setcell(8, 12, QStringLiteral("x"));
  g->setcell(9, 4, QStringLiteral("outside"));
  // Filled cells in columns 5 and 8 span rows 7 to 12. Column 9 lies outside the selection, and
  // switch column 6 does not count.
  EXPECT_EQ(mainForm->boundselected(1, top, bot, left, right), 2);
  EXPECT_EQ(top, 7);
  EXPECT_EQ(bot, 12);
  EXPECT_EQ(left, 5);
  EXPECT_EQ(right, 8);

  g->setselectionmode(Tselectionmode::disjunctcolumns);
  g->pickcolumn(8, true);
  EXPECT_EQ(mainForm->boundselected(1, top, bot, left, right), 1);
  EXPECT_EQ(left, 8);
}

TEST_F(SheetModel, BoundGrid) {
  int maxrow = -1, maxcol = -1;
  // An empty sheet gives 0 and 0 although the row labels and headings hold text: cells in the
  // fixed part do not count.
  mainForm->boundgrid(1, maxrow, maxcol);
  EXPECT_EQ(maxrow, 0);
  EXPECT_EQ(maxcol, 0);
  sheet1()->setcell(29, 3, QStringLiteral("t"));
  mainForm->boundgrid(1, maxrow, maxcol);
  EXPECT_EQ(maxrow, 3);
  EXPECT_EQ(maxcol, 29);
}

TEST_F(SheetModel, FixGridRepairsAttributes) {
  Tgrid* g = sheet1();
  g->setcell(1, 3, QStringLiteral("Chartreuse"));
  g->setcell(1, 4, QStringLiteral("Nocolour"));
  g->setcell(1, 5, QString());
  g->setcell(2, 3, QStringLiteral("Fill diamond"));
  g->setcell(2, 4, QStringLiteral("dot"));
  g->setcell(3, 6, QString());
  g->setcell(4, 1, QStringLiteral("group"));
  g->setcell(5, 1, QStringLiteral("Group"));
  // Unknown or empty values fall back to defaults: Black, Dot, "-" for the type, and for an empty
  // name the row label, here 6 - 2 = 4. A valid colour name also sets the colour of its cell.
  mainForm->fixgrid(1);
  EXPECT_EQ(g->cells(1, 3), "Chartreuse");
  EXPECT_EQ(g->cellcolor(1, 3), 0xFF7FFF00u);
  EXPECT_EQ(g->cells(1, 4), "Black");
  EXPECT_EQ(g->cells(1, 5), "Black");
  EXPECT_EQ(g->cells(2, 3), "Fill diamond");
  EXPECT_EQ(g->cells(2, 4), "Dot");  // symbols compare case-sensitively
  EXPECT_EQ(g->cells(3, 6), "4");
  EXPECT_EQ(g->cells(4, 1), "-");
  EXPECT_EQ(g->cells(5, 1), "Group");
}

TEST(SheetSymbols, ValidSymbol) {
  EXPECT_EQ(TmainForm::validsymbol(QStringLiteral("Fill inv. tri")), "Fill inv. tri");
  EXPECT_EQ(TmainForm::validsymbol(QStringLiteral("Label text")), "Label text");
  EXPECT_EQ(TmainForm::validsymbol(QStringLiteral("Image 8")), "Image 8");
  EXPECT_EQ(TmainForm::validsymbol(QStringLiteral("Image 9")), "Dot");
  EXPECT_EQ(TmainForm::validsymbol(QStringLiteral("star")), "Dot");
  EXPECT_EQ(symbolnames().size(), 25);
}

}  // namespace
}  // namespace vemra
