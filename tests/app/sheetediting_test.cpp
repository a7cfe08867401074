/*
 * Edits sheet 1 the way a user does, through the view's model, key presses, the clipboard, buttons
 * and menu commands, then checks the cells, their pictures, check boxes and colours, and the undo
 * list. A finished edit appends a state for its one cell, whereas a menu paste or cut appends one
 * state for the whole grid. The later tests leave a cell editor open and check that whatever uses
 * the document next takes the typed value into the grid first. Dialogs get their answers from a
 * script, which has to be filled before the action that opens them.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <platform/gridview.h>

#include "../support/filetesting.h"
#include "../support/programfixture.h"

namespace vemra {
namespace {

// Gives the tests edits through the view and a look at the undo list of sheet 1. Direct calls of
// setcell on the grid prepare a situation; type() is for edits whose consequences are under test.
class CellEditing : public test::ProgramTest {
 protected:
  // Types a text into a cell of sheet 1 through its view, as a finished edit.
  void type(int c, int r, const QString& text) {
    // A failed assertion here leaves this helper but not the calling test, which goes on to its
    // own checks.
    const TgridView* view = mainForm->mainGridView;
    ASSERT_TRUE(view->model()->setData(view->viewindex(c, r), text, Qt::EditRole));
  }
  int checkboxes(int c) const {
    int n = 0;
    // Data rows start at 3; a sheet of 102 rows therefore has at most 99 boxes in a column.
    for (int r = 3; r < sheet1()->rowcount(); ++r) n += sheet1()->hascheckbox(c, r);
    return n;
  }
  std::size_t states() const { return mainForm->undostatelist1.size(); }
  // Needs at least one recorded state. Call it again after an edit or undo rather than keeping the
  // reference.
  const undostateT& laststate() const { return *mainForm->undostatelist1.back(); }
  test::TdialogScope scope;
};

TEST_F(CellEditing, EditorsOfTheAttributeCells) {
  mainForm->rowattributesCheck->setChecked(true);
  mainForm->columnattributesCheck->setChecked(true);
  const Tgrid* g = sheet1();
  EXPECT_EQ(mainForm->mainGridGetCellEditorType(g, 1, 5).kind, Tcelleditor::color);
  const Tcelleditor symbols = mainForm->mainGridGetCellEditorType(g, 2, 5);
  EXPECT_EQ(symbols.kind, Tcelleditor::picklist);
  // The eight images close the list: "Image 1" is at index 17, and 17 + 8 = 25.
  ASSERT_EQ(symbols.items.size(), 25);
  EXPECT_EQ(symbols.items.mid(14, 4), (QStringList{"Fill inv. tri", "Fill diamond", "Label text", "Image 1"}));
  EXPECT_EQ(symbols.items.last(), "Image 8");
  const Tcelleditor types = mainForm->mainGridGetCellEditorType(g, 5, 1);
  EXPECT_EQ(types.kind, Tcelleditor::picklist);
  EXPECT_EQ(types.items, (QStringList{"-", "Group", "Ordinal", "Nominal", "Binary", "String", "Switch"}));
  // Besides ordinary data and name cells, this takes two corner cells: (1, 2) is in the colour
  // column but above the data rows, and (3, 1) is in the type row but left of the data columns.
  // Neither gets the special editor of its column or row.
  for (const auto& [c, r] : {std::pair{5, 5}, {3, 5}, {5, 2}, {1, 2}, {3, 1}})
    EXPECT_EQ(mainForm->mainGridGetCellEditorType(g, c, r).kind, Tcelleditor::text) << c << "," << r;
}

TEST_F(CellEditing, AColumnTypeSetsItsPictureAndSwitches) {
  Tgrid* g = sheet1();
  // The texts follow one another in the same column, so "-" after "String" also shows that an old
  // picture is removed. Type names are case-sensitive: "group" counts as no known type.
  const std::pair<const char*, bool> pictures[] = {{"Group", true}, {"Ordinal", true}, {"Nominal", true},
                                                   {"Binary", true}, {"String", true},  {"-", false},
                                                   {"group", false}, {"x", false}};
  for (const auto& [text, haspicture] : pictures) {
    type(5, 1, QString::fromLatin1(text));
    EXPECT_EQ(g->headerpicture(5).isNull(), !haspicture) << text;
    if (haspicture) {
      EXPECT_EQ(g->headerpicture(5), typepicture(QString::fromLatin1(text))) << text;
    }
    EXPECT_EQ(checkboxes(5), 0) << text;
  }

  // A value from before the change of type, to show that Switch replaces it instead of reading it
  // as on or off.
  g->setcell(6, 4, QStringLiteral("3"));
  type(6, 1, QStringLiteral("Switch"));
  EXPECT_EQ(g->headerpicture(6), typepicture(QStringLiteral("Switch")));
  // Rows 3 to 101, whether or not they held data.
  EXPECT_EQ(checkboxes(6), 99);
  EXPECT_TRUE(g->checkboxstate(6, 4));
  EXPECT_EQ(g->cells(6, 4), "1");  // emptied, then checked
  // Switched off directly in the grid, so that choosing Switch again has something to reset.
  g->setcheckboxstate(6, 10, false);
  type(6, 1, QStringLiteral("Switch"));  // again: every row on
  EXPECT_TRUE(g->checkboxstate(6, 10));
  type(6, 1, QStringLiteral("-"));
  EXPECT_EQ(checkboxes(6), 0);
  EXPECT_TRUE(g->headerpicture(6).isNull());
}

TEST_F(CellEditing, AChosenColourWritesItsName) {
  Tgrid* g = sheet1();
  TgridView* view = mainForm->mainGridView;
  mainForm->rowattributesCheck->setChecked(true);
  // The answers are used up in order, one for each colour dialog that the two edits below open.
  scope.dialogs.answercolor(QColor(255, 0, 0));
  scope.dialogs.answercolor(QColor(0x12, 0x34, 0x56));
  view->edit(view->viewindex(1, 5));
  EXPECT_EQ(g->cells(1, 5), "Red");
  EXPECT_EQ(g->cellcolor(1, 5), 0xFFFF0000u);
  view->edit(view->viewindex(1, 6));
  // A colour without a name is written as alpha, red, green and blue in hexadecimal; the alpha is
  // FF because the colour is opaque.
  EXPECT_EQ(g->cells(1, 6), "#FF123456");
  EXPECT_EQ(laststate().cellstring, "#FF123456");
}

TEST_F(CellEditing, EveryFinishedEditRecordsACellState) {
  Tgrid* g = sheet1();
  const std::size_t before = states();
  mainForm->doundo = false;  // not consulted
  type(7, 9, QStringLiteral("4.5"));
  EXPECT_EQ(states(), before + 1);
  EXPECT_FALSE(laststate().wholegrid);
  EXPECT_EQ(std::make_tuple(laststate().cellcol, laststate().cellrow, laststate().cellstring),
            std::make_tuple(7, 9, QStringLiteral("4.5")));
  // The index of the last row, one less than the 102 rows of the sheet.
  EXPECT_EQ(laststate().maxrow, 101);
  EXPECT_TRUE(mainForm->dirtyflag);
  mainForm->doundo = true;

  // A check-box click is an edit as well; undo takes it back.
  type(8, 1, QStringLiteral("Switch"));
  const TgridView* view = mainForm->mainGridView;
  view->model()->setData(view->viewindex(8, 5), Qt::Unchecked, Qt::CheckStateRole);
  // Three edits since the start: 4.5, the type and the click. Setting the type filled 99 cells
  // with check boxes and still counts as one state.
  EXPECT_EQ(states(), before + 3);
  EXPECT_EQ(laststate().cellstring, "0");
  mainForm->undo();
  EXPECT_TRUE(g->checkboxstate(8, 5));
}

TEST_F(CellEditing, APasteGrowsTheSheetWithDefaultsInOneUndoStep) {
  Tgrid* g = sheet1();
  const std::size_t before = states();
  // The last row of the sheet: of the three pasted lines the first fits and two need new rows, 102
  // and 103. The line break at the end of the text does not add a fourth.
  g->setselection({4, 101, 4, 101});
  QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\r\n3\t4\r\n5\t6\r\n"));
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemPasteClick")));
  EXPECT_EQ(g->rowcount(), 104);
  EXPECT_EQ(g->cells(5, 103), "6");
  for (int r : {102, 103}) {
    EXPECT_EQ(g->cells(1, r), "Black");
    EXPECT_EQ(g->cells(2, r), "Dot");
  }
  // A new row is named by its data row number, which is the grid row less 2.
  EXPECT_EQ(g->cells(3, 102), "100");
  EXPECT_EQ(g->cells(3, 103), "101");
  // Row 101 existed before, but it received pasted cells and so takes the same background as the
  // new rows.
  for (int r : {101, 102, 103}) EXPECT_EQ(g->cellcolor(1, r), 0xFFFAEBD7u) << r;
  EXPECT_EQ(g->cellcolor(1, 100), 0xFF000000u);  // an untouched row keeps its colour
  EXPECT_EQ(states(), before + 1);
  EXPECT_TRUE(laststate().wholegrid);
  // Both flags are raised for the length of a paste at most; one left set would carry over into
  // later edits.
  EXPECT_FALSE(mainForm->pasting);
  EXPECT_FALSE(g->updating());

  mainForm->undo();
  EXPECT_EQ(g->rowcount(), 102);
  // Undo takes back the pasted value in the old last row as well as the added rows.
  EXPECT_TRUE(g->cellempty(4, 101));
}

TEST_F(CellEditing, PastedColumnsTypesAndColours) {
  Tgrid* g = sheet1();
  // A new column beyond "Z" is named by its grid column number.
  g->setselection({29, 3, 29, 3});
  QGuiApplication::clipboard()->setText(QStringLiteral("a\tb"));
  mainForm->MenuItemPasteClick();
  // Column 29 was the last of 30, so the second value needs one new column. Names run from A in
  // column 4 to Z in column 29, which is why column 30 has no letter left.
  EXPECT_EQ(g->colcount(), 31);
  EXPECT_EQ(g->cells(30, 2), "30");
  EXPECT_EQ(g->cells(30, 1), "-");
  EXPECT_EQ(g->cells(29, 2), "Z");

  // Pasted types show their pictures but add no check boxes.
  g->setselection({5, 1, 5, 1});
  QGuiApplication::clipboard()->setText(QStringLiteral("Group\tSwitch\t-"));
  mainForm->pasteButtonClick();
  EXPECT_EQ(g->headerpicture(5), typepicture(QStringLiteral("Group")));
  EXPECT_EQ(g->headerpicture(6), typepicture(QStringLiteral("Switch")));
  EXPECT_TRUE(g->headerpicture(7).isNull());
  // Typing Switch into the same cell would have added 99 boxes; a paste stops at the picture.
  EXPECT_EQ(checkboxes(6), 0);

  // A pasted row colour is checked: one that names no colour becomes black.
  g->setselection({1, 5, 1, 5});
  QGuiApplication::clipboard()->setText(QStringLiteral("Red\r\nnocolour\r\n"));
  mainForm->MenuItemPasteClick();
  EXPECT_EQ(g->cellcolor(1, 5), 0xFFFF0000u);
  // The text is rewritten too, so that the cell and the colour drawn for it agree.
  EXPECT_EQ(g->cells(1, 6), "Black");
  EXPECT_EQ(g->cellcolor(1, 6), 0xFF000000u);
}

TEST_F(CellEditing, CutAndCopy) {
  Tgrid* g = sheet1();
  // Fills one diagonal of a two by two block and selects the block as left, top, right, bottom.
  // The two empty cells show whether a copy keeps their places.
  const auto fill = [g] {
    g->setcell(4, 3, QStringLiteral("1"));
    g->setcell(5, 4, QStringLiteral("2"));
    g->setselection({4, 3, 5, 4});
  };
  fill();
  // Counted after the cells are filled, so that a difference can come only from the commands.
  std::size_t before = states();
  mainForm->dirtyflag = false;
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemCopyClick")));
  // An empty cell still gets its tab, and the last row ends in a line break like the first.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "1\t\r\n\t2\r\n");
  EXPECT_FALSE(mainForm->dirtyflag);

  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemCutClick")));
  EXPECT_TRUE(g->cellempty(4, 3) && g->cellempty(5, 4));
  EXPECT_EQ(states(), before + 1);
  EXPECT_TRUE(laststate().wholegrid);

  // The tool bar's "Cut" records no state, but the document has changed.
  fill();
  before = states();
  mainForm->dirtyflag = false;
  mainForm->findChild<QPushButton*>(QStringLiteral("cutButton"))->click();
  EXPECT_TRUE(g->cellempty(5, 4));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "1\t\r\n\t2\r\n");
  EXPECT_EQ(states(), before);
  EXPECT_TRUE(mainForm->dirtyflag);
}

// A value typed into a cell without Enter, its editor still open, is what
// every command, read, write, save and close works with: each commits it
// first, as a finished edit that Undo can take back.
class TypedValue : public CellEditing {
 protected:
  // Types into data cell (4, 3), which holds 2, through the view: the
  // first key opens the editor, the others go to it.
  QLineEdit* typewithoutenter(const QString& text) {
    type(4, 3, QStringLiteral("2"));
    // The selection tells commands which cells to work on, while the view's current index decides
    // where keys go; both must point at the same cell.
    sheet1()->setselection({4, 3, 4, 3});
    TgridView* view = mainForm->mainGridView;
    view->setCurrentIndex(view->viewindex(4, 3));
    QTest::keyClick(view, text[0].toLatin1());
    auto* editor = openeditor();
    // The first key already stands in the editor and has replaced the old 2, so 300 needs just the
    // two zeros here. Without an editor the caller receives null and has to check for it.
    if (editor) QTest::keyClicks(editor, text.mid(1));
    return editor;
  }
  // The cell editor open in sheet 1 (closed ones go first).
  static QLineEdit* openeditor() {
    // A closed editor waits for deferred deletion and remains a child of the viewport until then;
    // without this call it would be found as if still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return mainForm->mainGridView->viewport()->findChild<QLineEdit*>();
  }
  test::Tfolder folder;
};

TEST_F(TypedValue, EveryWayToTheDocumentCommitsIt) {
  // Each route runs while the editor is open and returns the value it worked with, so a route that
  // skips the commit gives a result based on the old 2.
  const struct {
    const char* route;
    std::function<QString()> seen;  // what the route took as the cell's value
    const char* expected;
  } routes[] = {
      {"Save", [this] {
         mainForm->setdocumentpath(folder.file(QStringLiteral("typed.dat"), ""), true);
         runcommand(QStringLiteral("MenuSaveClick"));
         // The file is read back from disk, because the grid alone would not show what was
         // written.
         QFile file(mainForm->PathName);
         return file.open(QIODevice::ReadOnly) && file.readAll().contains("\t300") ? QStringLiteral("300")
                                                                                   : QStringLiteral("old");
       }, "300"},
      {"Log 10", [this] {
         // The logarithm of 300; computed from the uncommitted cell it would be that of 2, about
         // 0.301.
         runcommand(QStringLiteral("MenuItemLogtransClick"));
         return sheet1()->cells(4, 3);
       }, "2.47712125471966"},
      {"getcolumns", [] {
         // The list of columns counts from 0 but the values in a column from 1, so this is the
         // first value of the single selected cell.
         TcolumnsP columns;
         return mainForm->getcolumns(columns) ? QString::number(columns->columnlist[0]->vec[1]) : QString();
       }, "300"},
      {"getarray", [] {
         TmyarrayP arr;
         return mainForm->getarray(arr, false) ? QString::number(arr->arr[1][1]) : QString();
       }, "300"},
      {"tool-bar Copy", [] {
         mainForm->findChild<QPushButton*>(QStringLiteral("copyButton"))->click();
         return QGuiApplication::clipboard()->text().trimmed();
       }, "300"},
  };
  for (const auto& route : routes) {
    // Typing starts by setting the cell back to 2, so no route sees what the one before it left.
    ASSERT_TRUE(typewithoutenter(QStringLiteral("300"))) << route.route;
    EXPECT_EQ(sheet1()->cells(4, 3), "2") << route.route;  // still in the editor
    const QString seen = route.seen();
    EXPECT_EQ(seen, route.expected) << route.route;
    EXPECT_EQ(openeditor(), nullptr) << route.route;
    EXPECT_TRUE(scope.dialogs.errors().isEmpty()) << route.route;
  }
}

TEST_F(TypedValue, UndoTakesBackTheTyping) {
  typewithoutenter(QStringLiteral("300"));
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemUndoClick")));
  EXPECT_EQ(sheet1()->cells(4, 3), "2");
  // The 2 after undo could also come from typing that was simply dropped. Redo bringing back 300
  // proves that it was committed and recorded first.
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemRedoClick")));
  EXPECT_EQ(sheet1()->cells(4, 3), "300");
}

// Return ends an edit and moves to the cell below, Tab to the cell at the
// right and Shift+Tab to the left: a column of values is typed one after the
// other, each into its own cell.
TEST_F(TypedValue, ReturnMovesDownAndTabAcross) {
  TgridView* view = mainForm->mainGridView;
  view->setCurrentIndex(view->viewindex(4, 3));
  // The path is (4, 3), (4, 4), (4, 5), then right to (5, 5) and (6, 5), and back to (5, 5), where
  // z replaces x. The last Return goes down within column 5, to (5, 6), and not back to column 4.
  const std::pair<const char*, Qt::Key> typed[] = {{"1.5", Qt::Key_Return}, {"2", Qt::Key_Enter},
                                                   {"3", Qt::Key_Tab},      {"x", Qt::Key_Tab},
                                                   {"y", Qt::Key_Backtab},  {"z", Qt::Key_Return}};
  for (const auto& [text, key] : typed) {
    QTest::keyClick(view, text[0]);
    QLineEdit* editor = openeditor();
    ASSERT_TRUE(editor) << text;
    // For a text of one character this is the empty rest, and no further key is sent.
    QTest::keyClicks(editor, QString::fromLatin1(text + 1));
    QTest::keyClick(editor, key);
  }
  EXPECT_EQ(openeditor(), nullptr);
  const std::pair<std::pair<int, int>, const char*> cells[] = {
      {{4, 3}, "1.5"}, {{4, 4}, "2"}, {{4, 5}, "3"}, {{5, 5}, "z"}, {{6, 5}, "y"}};
  for (const auto& [cell, text] : cells)
    EXPECT_EQ(sheet1()->cells(cell.first, cell.second), text) << cell.first << ", " << cell.second;
  EXPECT_EQ(view->currentIndex(), view->viewindex(5, 6));
  EXPECT_EQ(sheet1()->cells(5, 6), "");
}

// Closing the window counts the typed value as an unsaved change.
TEST_F(TypedValue, ClosingAsksAboutIt) {
  mainForm->recorddocument();
  typewithoutenter(QStringLiteral("300"));
  // The answer must be waiting before close() asks. Refusing keeps the window open, which the
  // checks below need.
  scope.dialogs.answerno();
  EXPECT_FALSE(mainForm->close());
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")),
            QStringList{"There are unsaved changes. Do you really want to quit?"});
  // The commit comes before the question, so the value stays in the cell although closing was
  // refused.
  EXPECT_EQ(sheet1()->cells(4, 3), "300");
}

}  // namespace
}  // namespace vemra
