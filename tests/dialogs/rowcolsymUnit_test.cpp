#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dialogs/rowcolsymUnit.h>
#include <graph/grouppalette.h>
#include <platform/alphacolors.h>
#include <platform/gridview.h>

#include "sheetdialogtesting.h"

namespace vemra {
namespace {

class RowcolsymWindow : public test::SheetDialogTest {
 protected:
  TrowcolsymForm* open() { return SheetDialogTest::open<TrowcolsymForm>("MenuItemColsymClick"); }
  // The group grid's rows as "Group|Color|Symbol", header included.
  static QStringList groupgrid(const TrowcolsymForm* form) {
    QStringList rows;
    for (int r = 0; r < form->symGrid->rowcount(); ++r)
      rows.append(QStringList{form->symGrid->cells(1, r), form->symGrid->cells(2, r), form->symGrid->cells(3, r)}.join(
          QLatin1Char('|')));
    return rows;
  }
  // The "Color" and "Symbol" cells of data rows 1 to n.
  QStringList attributes(int n) const { return take(colorcol, firstdatarow, 2, n); }
  // Picks a colour for group g in the colour dialog.
  static void pickcolor(TrowcolsymForm* form, int g, const QColor& color, test::TscriptedDialogs& dialogs) {
    dialogs.answercolor(color);
    form->symGridView->edit(form->symGridView->viewindex(TrowcolsymForm::colorcolumn, g));
  }
  // Picks a symbol for group g from the drop-down list.
  static void picksymbol(TrowcolsymForm* form, int g, const QString& symbol) {
    form->symGridView->gridmodel()->setData(form->symGridView->viewindex(TrowcolsymForm::symbolcolumn, g), symbol,
                                            Qt::EditRole);
  }

  // Groups a and b of the first group column and a row in the "?" group.
  void groupsheet() {
    settype(4, QStringLiteral("Group"));
    putdata({"a|1", "b|2", "a|3", "?|4", "b|5"});
    put(colorcol, firstdatarow, {"Red|Star", "Blue|Dot", "Red|Star", "Yellow|O", "Red|Square"});
    select(4, 3, 5, 7);
  }
};

// A group whose rows share a colour or a symbol shows it; one whose rows
// differ shows black and "Dot".
TEST_F(RowcolsymWindow, TheGroupGridShowsWhatTheRowsShare) {
  groupsheet();
  TrowcolsymForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Row colors/symbols");
  EXPECT_EQ(form->size(), QSize(478, 401));
  EXPECT_EQ(groupgrid(form), (QStringList{"Group|Color|Symbol", "a|Red|Star", "b||Dot"}));
  EXPECT_EQ(form->symGrid->cellcolor(TrowcolsymForm::colorcolumn, 1), claRed);
  EXPECT_EQ(form->symGrid->cellcolor(TrowcolsymForm::colorcolumn, 2), claBlack);
  EXPECT_EQ(form->symGridView->celleditor(TrowcolsymForm::symbolcolumn, 1).items.size(), 25);
}

// An edit writes every row of its group, never a row of the "?" group, as
// one undo step; an edit that changes no cell records nothing.
TEST_F(RowcolsymWindow, EditsWriteTheRowsOfTheirGroup) {
  groupsheet();
  TrowcolsymForm* form = open();
  ASSERT_TRUE(form);
  Tdocument before = saved();
  pickcolor(form, 1, QColor(0, 128, 0), scope.dialogs);
  picksymbol(form, 2, QStringLiteral("Triangle"));
  EXPECT_EQ(attributes(5),
            (QStringList{"Green|Star", "Blue|Triangle", "Green|Star", "Yellow|O", "Red|Triangle"}));
  EXPECT_EQ(grid()->cellcolor(colorcol, 5), 0xFF008000u);
  EXPECT_EQ(groupgrid(form)[1], "a|Green|Star");
  EXPECT_TRUE(mainForm->dirtyflag);
  EXPECT_EQ(states(), before.pointer1 + 2);
  undo();
  EXPECT_EQ(attributes(5), (QStringList{"Green|Star", "Blue|Dot", "Green|Star", "Yellow|O", "Red|Square"}));

  before = saved();
  pickcolor(form, 1, QColor(0, 128, 0), scope.dialogs);  // the colour it has
  pickcolor(form, 2, QColor(), scope.dialogs);           // cancelled
  picksymbol(form, 1, QStringLiteral("Star"));
  EXPECT_EQ(document(), before);
}

// Without a group column the single group "All" holds the selection; a row
// switched off inside it is not written.
TEST_F(RowcolsymWindow, AllRowsFormOneGroup) {
  putdata({"1", "2", "3"});
  switchcolumn(5, {4});
  select(4, 3, 4, 5);
  TrowcolsymForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_EQ(groupgrid(form), (QStringList{"Group|Color|Symbol", "All|Black|Dot"}));
  pickcolor(form, 1, QColor(Qt::red), scope.dialogs);
  picksymbol(form, 1, QStringLiteral("Image 2"));
  EXPECT_EQ(attributes(3), (QStringList{"Red|Image 2", "Black|Dot", "Red|Image 2"}));
}

TEST_F(RowcolsymWindow, AutoColorsAndSymbols) {
  groupsheet();
  TrowcolsymForm* form = open();
  ASSERT_TRUE(form);
  form->schemeCombo->setCurrentIndex(2);
  form->autocolorButton->click();
  TarrayCol palette;
  grouppalette(palette, 2, 2);
  const QString a = alphacolortotext(palette[0]), b = alphacolortotext(palette[1]);
  EXPECT_EQ(take(colorcol, firstdatarow, 1, 5), (QStringList{a, b, a, "Yellow", b}));
  EXPECT_EQ(grid()->cellcolor(colorcol, 4), palette[1]);
  EXPECT_EQ(groupgrid(form)[2], QStringLiteral("b|") + b + QStringLiteral("|Dot"));

  // Eighteen groups: the seventeenth and eighteenth begin the symbols again.
  mainForm->initializeGrid(1);
  settype(4, QStringLiteral("Group"));
  QStringList labels;
  for (int g = 1; g <= 18; ++g) labels.append(QStringLiteral("g%1").arg(g));
  putdata(labels);
  select(4, 3, 4, 20);
  form = open();
  ASSERT_TRUE(form);
  form->autosymbolButton->click();
  const QStringList symbols = take(symbolcol, firstdatarow, 1, 18);
  EXPECT_EQ(symbols.mid(0, 4), (QStringList{"Dot", "Plus", "Square", "X"}));
  EXPECT_EQ(symbols.mid(16), (QStringList{"Dot", "Plus"}));
  EXPECT_EQ(form->symGrid->cells(TrowcolsymForm::symbolcolumn, 18), "Plus");
}

// Rows take the colour of their value in the first data column; a row
// without a value keeps its colour, and the group grid stays as it was.
TEST_F(RowcolsymWindow, ValueColorsOnTheGrayscale) {
  putdata({"0", "5", "?", "10"});
  select(4, 3, 4, 6);
  TrowcolsymForm* form = open();
  ASSERT_TRUE(form);
  const Tdocument before = saved();
  form->colorCombo->setCurrentIndex(1);
  form->colscaleButton->click();
  EXPECT_EQ(take(colorcol, firstdatarow, 1, 4), (QStringList{"White", "#FF7F7F7F", "Black", "Black"}));
  EXPECT_EQ(grid()->cellcolor(colorcol, 4), 0xFF7F7F7Fu);
  EXPECT_EQ(states(), before.pointer1 + 1);
  EXPECT_EQ(groupgrid(form), (QStringList{"Group|Color|Symbol", "All|Black|Dot"}));

  // Only a group column selected: no values to colour by.
  mainForm->initializeGrid(1);
  settype(4, QStringLiteral("Group"));
  putdata({"a", "b"});
  select(4, 3, 4, 4);
  form = open();
  ASSERT_TRUE(form);
  const Tdocument groups = saved();
  form->colscaleButton->click();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No data selected"});
  EXPECT_EQ(document(), groups);
}

// A picture file of any format Qt reads becomes the user image with its
// name and preview; a file that is no picture is reported and changes
// nothing; a cancelled file dialog neither.
TEST_F(RowcolsymWindow, UserImagesFromPictureFiles) {
  putdata({"1"});
  select(4, 3, 4, 3);
  TrowcolsymForm* form = open();
  ASSERT_TRUE(form);
  QTemporaryDir dir;
  const QString picture = dir.filePath(QStringLiteral("shell.png"));
  QImage shell(10, 6, QImage::Format_ARGB32);
  shell.fill(Qt::red);
  ASSERT_TRUE(shell.save(picture));
  scope.dialogs.answerfile(picture);
  form->imageButtons[3]->click();
  EXPECT_EQ(mainForm->symbitmaps[3].size(), QSize(10, 6));
  EXPECT_EQ(mainForm->symbitmapnames[3], picture);
  EXPECT_FALSE(form->images[3]->pixmap().isNull());
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());

  const QString corrupt = dir.filePath(QStringLiteral("corrupt.png"));
  QFile file(corrupt);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("\x89PNG not a picture");
  file.close();
  scope.dialogs.answerfile(corrupt);
  form->imageButtons[3]->click();
  scope.dialogs.answerfile(QString());
  form->imageButtons[3]->click();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Could not read a picture from the file " + corrupt});
  EXPECT_EQ(mainForm->symbitmaps[3].size(), QSize(10, 6));
  EXPECT_EQ(mainForm->symbitmapnames[3], picture);
  EXPECT_TRUE(mainForm->symbitmaps[4].isNull());
}

// A selection that getarray refuses opens no window and changes nothing.
TEST_F(RowcolsymWindow, AnEmptySelectionOpensNoWindow) {
  select(4, 3, 5, 4);
  const Tdocument before = saved();
  EXPECT_FALSE(open());
  flush();
  EXPECT_FALSE(existingform<TrowcolsymForm>(mainForm));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No data selected"});
  EXPECT_EQ(document(), before);
}

}  // namespace
}  // namespace vemra
