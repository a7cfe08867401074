/*
 * Drives the find and replace dialogs and the renaming of sheet tabs through the main form, then
 * checks the grid, the undo list and the recorded messages. The helpers fill a dialog's fields and
 * click its button. Finds share state: a hit moves the start held in the main form to the row
 * below it, so the order of finds within a test decides what each returns. Replacing works on the
 * selected cells instead.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <platform/finddialogs.h>

#include "../support/programfixture.h"

namespace vemra {
namespace {

class FindReplace : public test::ProgramTest {
 protected:
  // Presses the dialog's button with a find text and options.
  static void press(TfindDialog* dialog, const QString& find, bool casesensitive = false, bool wholeword = false,
                    const QString& replace = QString()) {
    dialog->findCombo->setEditText(find);
    // The combo may be null, so one helper can serve a dialog without a replace field.
    if (dialog->replaceCombo) dialog->replaceCombo->setEditText(replace);
    dialog->caseCheck->setChecked(casesensitive);
    dialog->wholewordCheck->setChecked(wholeword);
    dialog->actionButton->click();
  }
  // The dialog need not be open: some tests press its button without running the menu command
  // first.
  void find(const QString& text, bool casesensitive = false, bool wholeword = false) {
    press(mainForm->finddialog, text, casesensitive, wholeword);
  }
  void replace(const QString& text, const QString& by, bool casesensitive = false, bool wholeword = false) {
    press(mainForm->replacedialog, text, casesensitive, wholeword, by);
  }
  // The selected cell after a find, and that it is the only one.
  std::pair<int, int> found() const {
    const Tgridrect s = sheet1()->selection();
    EXPECT_EQ(s.left, s.right);
    EXPECT_EQ(s.top, s.bottom);
    EXPECT_EQ(sheet1()->selectionmode(), Tselectionmode::cellrange);
    return {s.left, s.top};
  }
  std::size_t states() const { return mainForm->undostatelist1.size(); }
  test::TdialogScope scope;
};

TEST_F(FindReplace, FindGoesDownEachColumnAndWraps) {
  Tgrid* g = sheet1();
  // Grid indices count the attribute columns and header rows, so column A is 4 and data row 3 is
  // 5.
  g->setcell(4, 5, QStringLiteral("12"));  // column A, data row 3
  g->setcell(5, 3, QStringLiteral("2"));   // column B, data row 1
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemFindClick")));
  EXPECT_TRUE(mainForm->finddialog->isVisible());
  find(QStringLiteral("2"));
  EXPECT_EQ(found(), std::make_pair(4, 5));
  // The next search begins just below the hit in row 5; otherwise it would find the same cell
  // again.
  EXPECT_EQ(mainForm->findstartrow, 6);
  find(QStringLiteral("2"));
  EXPECT_EQ(found(), std::make_pair(5, 3));
  // The start is now (5, 4); nothing from there on matches, so the search wraps to column A.
  find(QStringLiteral("2"));
  EXPECT_EQ(found(), std::make_pair(4, 5));

  // "empty" finds the first empty cell below the start.
  find(QStringLiteral("Empty"));
  EXPECT_EQ(found(), std::make_pair(4, 6));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());

  // Nothing found: the message, and the start stays.
  find(QStringLiteral("zzz"));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Not found"});
  EXPECT_EQ(std::make_pair(mainForm->findstartcol, mainForm->findstartrow), std::make_pair(4, 7));
}

TEST_F(FindReplace, MatchOptionsAndTheAttributeCells) {
  Tgrid* g = sheet1();
  g->setcell(4, 3, QStringLiteral("ABCD"));
  g->setcell(6, 8, QStringLiteral("ABC"));
  find(QStringLiteral("abc"), false, true);  // whole word, any case
  EXPECT_EQ(found(), std::make_pair(6, 8));
  find(QStringLiteral("abc"), true, false);  // case sensitive: none
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Not found"});
  // The failed search left the start at (6, 9), so reaching (4, 3) takes a wrap.
  find(QStringLiteral("BC"), true, false);
  EXPECT_EQ(found(), std::make_pair(4, 3));

  // With the attribute columns shown the search starts in column "Color".
  mainForm->rowattributesCheck->setChecked(true);
  find(QStringLiteral("dot"), false, true);
  EXPECT_EQ(found(), std::make_pair(2, 3));
}

TEST_F(FindReplace, AStartOutsideTheSheetStartsAtItsFirstCell) {
  Tgrid* g = sheet1();
  g->setcell(4, 4, QStringLiteral("x"));
  mainForm->findstartcol = 29;
  mainForm->findstartrow = 500;  // rows removed since, say
  find(QStringLiteral("x"));
  EXPECT_EQ(found(), std::make_pair(4, 4));
  // On a smaller second sheet.
  mainForm->mainGrid2->setcell(4, 10, QStringLiteral("x"));
  mainForm->mainGrid2->setrowcount(12);
  // The start is shared by both sheets, and row 60 lies past the 12 rows of the second.
  mainForm->findstartrow = 60;
  mainForm->setcurrentsheet(2);
  find(QStringLiteral("x"));
  EXPECT_EQ(mainForm->mainGrid2->selection().top, 10);
  find(QStringLiteral("nowhere"));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Not found"});
}

TEST_F(FindReplace, ReplaceRewritesTheSelectedCellsInOneUndoStep) {
  Tgrid* g = sheet1();
  g->setcell(4, 3, QStringLiteral("1,5"));
  g->setcell(4, 4, QStringLiteral("2,25,1"));
  g->setcell(5, 3, QStringLiteral("3,5"));  // outside the selection
  // Left, top, right, bottom: column A, data rows 1 to 3, the last one still empty.
  g->setselection({4, 3, 4, 5});
  std::size_t before = states();
  mainForm->dirtyflag = false;
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemReplaceClick")));
  replace(QStringLiteral(","), QStringLiteral("."));
  EXPECT_EQ(g->cells(4, 3), "1.5");
  EXPECT_EQ(g->cells(4, 4), "2.25.1");
  EXPECT_EQ(g->cells(5, 3), "3,5");
  EXPECT_EQ(states(), before + 1);
  EXPECT_TRUE(mainForm->dirtyflag);

  // The word stands for an empty cell here, so only (4, 5) is filled.
  replace(QStringLiteral("empty"), QStringLiteral("?"));
  EXPECT_EQ(g->cells(4, 5), "?");
  EXPECT_EQ(g->cells(4, 3), "1.5");

  // Whole cells only, in any case; a replace that writes nothing says so.
  g->setcell(4, 3, QStringLiteral("abc"));
  g->setcell(4, 4, QStringLiteral("ABCD"));
  replace(QStringLiteral("ABC"), QStringLiteral("x"), false, true);
  EXPECT_EQ(g->cells(4, 3), "x");
  EXPECT_EQ(g->cells(4, 4), "ABCD");
  // Counted again because the earlier replaces added states of their own; a replace without a hit
  // must add none.
  before = states();
  replace(QStringLiteral("nowhere"), QStringLiteral("y"));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Not found"});
  EXPECT_EQ(states(), before);
  replace(QStringLiteral("b"), QStringLiteral("-"), false, false);  // any case, inside the cell
  EXPECT_EQ(g->cells(4, 4), "A-CD");
}

TEST_F(FindReplace, ADoubleClickOnATabRenamesItsSheet) {
  scope.dialogs.answerinput(QStringLiteral("Samples"));
  // The answers are used in order: the first rename gets a name, the second is cancelled and the
  // third gets an empty text. Those last two both leave "Sheet 1" as it was.
  scope.dialogs.cancelinput();
  scope.dialogs.answerinput(QString());
  mainForm->TabItem2DblClick();
  EXPECT_EQ(mainForm->sheetTabs->tabText(1), "Samples");
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("input")), QStringList{"New sheet name:"});
  mainForm->TabItem1DblClick();
  mainForm->TabItem1DblClick();
  EXPECT_EQ(mainForm->sheetTabs->tabText(0), "Sheet 1");
  EXPECT_FALSE(mainForm->dirtyflag);
}

}  // namespace
}  // namespace vemra
