/*
 * Puts texts into cells of sheet 1 and checks what the main form makes of them: the string shown
 * in a cell or header, the pixels painted over it after drawing, and the order in which texts
 * sort. Cells are addressed column first, then row. Row 1 holds the types and row 2 the column
 * names; columns 1 to 3 hold row colour, symbol and name, so data begins at column 4, row 3.
 * Painting is checked by giving the after-draw handler a small image and reading single pixels
 * back.
 */
#include <QCheckBox>
#include <QLocale>
#include <QPainter>
#include <gtest/gtest.h>

#include <sheet/sheetlayout.h>
#include <platform/gridview.h>

#include "../support/programfixture.h"

namespace vemra {
namespace {

using SheetDisplay = test::ProgramTest;

struct Tshowncase {
  const char* type;
  const char* text;
  const char* shown;
};

TEST_F(SheetDisplay, FixedDecimalsAndHeaderNames) {
  Tgrid* g = sheet1();
  mainForm->decimalsindex = 2;
  // A comma is read as a decimal separator but shown as a point, so 1,5 becomes 1.50. Group and
  // String columns keep the text as typed even where it reads as a number, while Ordinal and
  // Switch columns are formatted.
  const Tshowncase cases[] = {
      {"-", "3.14159", "3.14"}, {"-", "1,5", "1.50"},     {"Ordinal", "-2", "-2.00"}, {"-", "?", "?"},
      {"-", "abc", "abc"},      {"-", "", ""},             {"Group", "1.5", "1.5"},    {"String", "2.555", "2.555"},
      {"Switch", "7", "7.00"},
  };
  for (const Tshowncase& c : cases) {
    g->setcell(5, 1, QString::fromLatin1(c.type));
    g->setcell(5, 4, QString::fromLatin1(c.text));
    EXPECT_EQ(mainForm->mainGridGetCellData(g, 5, 4), c.shown) << c.type << " " << c.text;
    EXPECT_EQ(g->cells(5, 4), c.text);  // the stored text stays
  }
  // The sheet shows it through its view; the attribute cells are not numbers.
  g->setcell(5, 1, QStringLiteral("-"));
  g->setcell(4, 6, QStringLiteral("0.125"));
  g->setcell(3, 6, QStringLiteral("7"));
  const TgridView* view = mainForm->mainGridView;
  // 0.125 is exact in binary, so this is a true tie: it rounds away from zero to 0.13, where
  // half-to-even would give 0.12.
  EXPECT_EQ(view->model()->data(view->viewindex(4, 6), Qt::DisplayRole).toString(), "0.13");
  EXPECT_EQ(mainForm->mainGridGetCellData(g, 3, 6), "7");
  // An index of -1 turns fixed decimals off, and the stored digits show again.
  mainForm->decimalsindex = -1;
  EXPECT_EQ(mainForm->mainGridGetCellData(g, 4, 6), "0.125");

  // Headers show the row's and the column's "Name".
  g->setcell(3, 6, QStringLiteral("Sample 4"));
  g->setcell(4, 2, QStringLiteral("Length"));
  EXPECT_EQ(mainForm->mainGridGetCellData(g, 0, 6), "Sample 4");
  EXPECT_EQ(mainForm->mainGridGetCellData(g, 4, 0), "Length");
  EXPECT_EQ(mainForm->mainGridGetCellData(g, 0, 1), "Type");
  // The view's model does not count the header column, so its section 3 is grid column 4.
  EXPECT_EQ(view->model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Length");

  // Under a decimal-comma locale the number is shown with a comma.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  mainForm->decimalsindex = 1;
  g->setcell(4, 7, QStringLiteral("2.25"));
  EXPECT_EQ(mainForm->mainGridGetCellData(g, 4, 7), "2,3");
  // The default locale belongs to the whole process; left German, it would reach the tests that
  // run after this one.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

struct Tpixelcase {
  const char* symbol;
  const char* color;
  QPoint at;
  QRgb expected;
};

// Draws the row header of data row 1 into an 80 x 20 cell (right edge R = 80,
// middle M = 10, symbol box from (70, 7) to (76, 13)) on white.
QImage drawnheader(Tgrid* g, const char* symbol, const char* color) {
  g->setcell(2, 3, QString::fromLatin1(symbol));
  g->setcell(1, 3, QString::fromLatin1(color));
  QImage image(100, 20, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  mainForm->mainGridCellAfterDraw(g, 0, 3, painter, QRect(0, 0, 80, 20));
  return image;
}

TEST_F(SheetDisplay, RowSymbolsInTheRowHeader) {
  // Ten by five pixels is aspect 2: drawn 19 high it is 38 wide and covers x = 42 to 79, so 60
  // lies inside and 40 outside. Magenta differs from the row's Red, which shows that a bitmap
  // keeps its own colours.
  QImage image2(10, 5, QImage::Format_ARGB32);
  image2.fill(QColor(255, 0, 255));
  mainForm->symbitmaps[2] = image2;
  const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), red = qRgb(255, 0, 0);
  const Tpixelcase cases[] = {
      {"Fill diamond", "Red", {73, 10}, red},
      {"Diamond", "Red", {73, 10}, white},
      {"Diamond", "Red", {73, 7}, red},
      {"dot", "Blue", {73, 10}, qRgb(0, 0, 255)},    // any other text is a dot
      {"Square", "", {70, 7}, black},                // no colour: black
      {"Square", "", {73, 10}, white},
      {"Fill square", "nocolour", {73, 10}, black},  // a colour that does not convert: black
      {"Bar", "Green", {73, 10}, qRgb(0, 128, 0)},
      {"Bar", "Green", {71, 10}, white},
      {"Dash", "#FF102030", {71, 10}, qRgb(0x10, 0x20, 0x30)},
      {"Plus", "Red", {73, 8}, red},
      {"X", "Red", {71, 8}, red},
      {"Image 2", "Red", {60, 10}, qRgb(255, 0, 255)},  // aspect 2: from R - 2 x 19 to R - 1
      {"Image 2", "Red", {40, 10}, white},
      {"Image 3", "Red", {73, 10}, white},  // never loaded: nothing drawn
  };
  for (const Tpixelcase& c : cases)
    EXPECT_EQ(drawnheader(sheet1(), c.symbol, c.color).pixel(c.at), c.expected)
        << c.symbol << " " << c.color << " " << c.at.x() << "," << c.at.y();
  // "Label text" writes a letter in the symbol's place.
  const QImage label = drawnheader(sheet1(), "Label text", "Black");
  bool inked = false;
  // The shape of the letter depends on the font, so any pixel in or next to the symbol box that is
  // not white counts.
  for (int x = 70; x < 77; ++x)
    for (int y = 6; y < 14; ++y) inked = inked || label.pixel(x, y) != white;
  EXPECT_TRUE(inked);
}

TEST_F(SheetDisplay, BinaryViewOverdrawsNumbers) {
  Tgrid* g = sheet1();
  g->setcell(5, 1, QStringLiteral("Group"));
  const QRgb grey = qRgb(128, 128, 128), white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
  const std::pair<const char*, QRgb> cells[] = {{"0", white}, {"3", black}, {"-1", black}, {"?", grey}, {"abc", grey}};
  // The image starts out grey, so a grey centre means that the handler painted nothing there.
  const auto centre = [g](int c, int r) {
    QImage image(80, 20, QImage::Format_ARGB32);
    image.fill(QColor(128, 128, 128));
    QPainter painter(&image);
    mainForm->mainGridCellAfterDraw(g, c, r, painter, QRect(0, 0, 80, 20));
    return image.pixel(40, 10);
  };
  mainForm->binaryCheck->setChecked(true);
  for (const auto& [text, expected] : cells) {
    g->setcell(4, 3, QString::fromLatin1(text));
    g->setcell(5, 3, QString::fromLatin1(text));
    EXPECT_EQ(centre(4, 3), expected) << text;
    EXPECT_EQ(centre(5, 3), grey) << text;  // a "Group" column shows as it is
  }
  g->setcell(4, 3, QStringLiteral("3"));
  mainForm->binaryCheck->setChecked(false);
  EXPECT_EQ(centre(4, 3), grey);
}

TEST(SheetSort, CellTextsCompareAsNumbersOrByCharacterCodes) {
  // Each list in ascending order (decimal-point locale: 2,5 reads as 2.5).
  const QStringList orders[] = {{"2,5", "9", "10", "Abc", "abc"},
                                {"-2", "7", "?", "abc"},
                                {"A", "T", "C", "G"},  // nucleotide codes 1 to 4
                                {"1e3", "1001", "X"}};
  for (const QStringList& order : orders)
    for (int i = 0; i + 1 < order.size(); ++i) {
      // Neighbours are compared in both directions, because a sort needs the two answers to be
      // opposite.
      EXPECT_EQ(TmainForm::mainGridCustomCompare(order[i], order[i + 1]), -1) << order[i].toStdString() << " " << order[i + 1].toStdString();
      EXPECT_EQ(TmainForm::mainGridCustomCompare(order[i + 1], order[i]), 1) << order[i].toStdString() << " " << order[i + 1].toStdString();
    }
  // Equal values tie however they are spelled: blanks and trailing zeros do not count.
  EXPECT_EQ(TmainForm::mainGridCustomCompare(QStringLiteral(" 3.0"), QStringLiteral("3")), 0);
  EXPECT_EQ(TmainForm::mainGridCustomCompare(QStringLiteral("abc"), QStringLiteral("abc")), 0);
  // U and T share one nucleotide code, in either case of letter.
  EXPECT_EQ(TmainForm::mainGridCustomCompare(QStringLiteral("U"), QStringLiteral("t")), 0);
}

}  // namespace
}  // namespace vemra
