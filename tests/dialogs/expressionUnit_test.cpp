#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include <dialogs/expressionUnit.h>
#include <numerics/random.h>

#include "sheetdialogtesting.h"

namespace vemra {
namespace {

const char* const expressionhandler = "MenuItemExprClick";
const QString matherrorwarning = QStringLiteral("There were math errors, cells marked with \"Error\"");

class ExpressionWindow : public test::SheetDialogTest {
 protected:
  TexpressionForm* open() { return SheetDialogTest::open<TexpressionForm>(expressionhandler); }
  // Opens the window and computes the expression over the selection.
  TexpressionForm* compute(const QString& expression) {
    TexpressionForm* form = open();
    EXPECT_TRUE(form);
    if (!form) return nullptr;
    form->expressionEdit->setText(expression);
    form->computeButton->click();
    return form;
  }
  // The columns' data rows as put writes them, selected from row 3 down.
  void columns(const QStringList& rows) {
    putdata(rows);
    select(4, 3, 3 + static_cast<int>(rows.front().count(QLatin1Char('|'))) + 1, 2 + static_cast<int>(rows.size()));
  }
};

// The edge cases of the window on one to three columns: each writes its
// results as one undo step, leaves missing cells alone and shows nothing.
TEST_F(ExpressionWindow, ResultsAsOneUndoStep) {
  struct Tcase {
    QStringList rows;
    const char* expression;
    QStringList expected;
  };
  const Tcase cases[] = {
      {{"1", "", "3"}, "x*2", {"2", "", "6"}},
      {{"1", "2", "3"}, "integral", {"1", "3", "6"}},
      {{"5", "7"}, "u", {"0", "5"}},
      {{"5", "7"}, "d", {"7", "0"}},
      {{"1|1|1"}, "j", {"1|2|3"}},
      {{"5", "?", "7"}, "u+d", {"?", "?", "?"}},  // a missing neighbour gives "?"
      {{"1", "2"}, "x*0,5 + i", {"1.5", "3"}},    // "," is read as "."
      {{"1", "2", "3"}, "(x - mean) / stdev", {"-1", "0", "1"}},
      {{"3", "1", "2", "10"}, "median + iqr + n + sum + min + max", {"40.5", "40.5", "40.5", "40.5"}},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.expression);
    mainForm->initializeGrid(1);
    columns(c.rows);
    const Tdocument before = saved();
    scope.dialogs.clear();
    compute(QString::fromUtf8(c.expression));
    const int width = static_cast<int>(c.rows.front().count(QLatin1Char('|'))) + 1;
    EXPECT_EQ(takedata(width, static_cast<int>(c.rows.size())), c.expected);
    EXPECT_TRUE(scope.dialogs.shown().empty());
    EXPECT_TRUE(mainForm->dirtyflag);
    const QStringList after = sheet();
    EXPECT_EQ(undo(), before.sheet);
    EXPECT_EQ(redo(), after);
  }
}

// Math errors mark their cells and give one warning; the run is recorded.
// A rejected number is a math error at every cell with one box of its own.
// The cases of one test stay within the whole-sheet undo states kept.
using Tmatherrorcase = std::tuple<const char*, QStringList, QStringList>;

class ExpressionMathErrors : public ExpressionWindow {
 protected:
  void expectmarked(const std::vector<Tmatherrorcase>& cases) {
    for (const auto& [expression, expected, kinds] : cases) {
      SCOPED_TRACE(expression);
      mainForm->initializeGrid(1);
      columns({"1", "2", "3"});
      const Tdocument before = saved();
      scope.dialogs.clear();
      TexpressionForm* form = compute(QString::fromUtf8(expression));
      EXPECT_EQ(takedata(1, 3), expected);
      QStringList shown;
      for (const test::Tshown& s : scope.dialogs.shown()) shown.append(s.kind);
      EXPECT_EQ(shown, kinds);
      EXPECT_EQ(scope.dialogs.texts(QStringLiteral("warning")), QStringList{matherrorwarning});
      if (kinds.size() == 2) {
        EXPECT_EQ(scope.dialogs.errors(), QStringList{"Invalid number - aborting"});
      }
      EXPECT_EQ(states(), before.pointer1 + 1);
      EXPECT_TRUE(mainForm->dirtyflag);
      EXPECT_EQ(form->history.back(), expression);
    }
  }
};

TEST_F(ExpressionMathErrors, MarkTheirCells) {
  expectmarked({
      {"1/(x-x)", {"Error", "Error", "Error"}, {"warning"}},
      {"1/(x-2)", {"-1", "Error", "1"}, {"warning"}},
      {"x+2e+", {"Error", "Error", "Error"}, {"error", "warning"}},
  });
}

// Results beyond the 1E144 that every analysis takes are marked as an
// overflow is (5^300 is 4.9E209); 1E144 itself is written.
TEST_F(ExpressionMathErrors, ResultsBeyondTheSheetsRange) {
  expectmarked({
      {"(x+4)^300", {"Error", "Error", "Error"}, {"warning"}},
      {"(x-1)*1e144", {"0", "1E144", "Error"}, {"warning"}},
  });
}

// A syntax error shows its box once and leaves the document as it was, even
// after a math error in the same parse (ln(0)+; 1/x+ where x is 0), and adds
// no history entry; so does a refused selection, with its own message: an
// empty column says that it holds no data.
TEST_F(ExpressionWindow, RefusalsWriteNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "Expected expression - aborting"},
      {"ln(0)+", "Expected expression - aborting"},
      {"1/x+", "Expected expression - aborting"},
      {"2e+", "Expected expression - aborting"},
      {"sin x", "Expected opening parenthesis - aborting"},
      {"(x", "Expected operator or closing parenthesis. - aborting"},
      {"x x", "Expected operator - aborting"},
      {"(((((((((((((x)))))))))))))", "Parser stack overflow - aborting"},
  };
  for (const auto& [expression, message] : cases) {
    SCOPED_TRACE(expression);
    mainForm->initializeGrid(1);
    columns({"0", "1", "2"});
    const Tdocument before = saved();
    scope.dialogs.clear();
    TexpressionForm* form = compute(QString::fromUtf8(expression));
    EXPECT_EQ(scope.dialogs.errors(), QStringList{message});
    EXPECT_EQ(scope.dialogs.shown().size(), 1u);
    EXPECT_EQ(document(), before);
    EXPECT_TRUE(form->history.isEmpty());
  }
  const std::pair<int, const char*> selections[] = {
      {10, "The selected column holds no data"},
      {11, "The selected columns hold no data"},
  };
  for (const auto& [right, message] : selections) {
    select(10, 3, right, 5);  // empty cells
    const Tdocument before = document();
    scope.dialogs.clear();
    TexpressionForm* form = compute(QStringLiteral("x"));
    EXPECT_EQ(scope.dialogs.errors(), QStringList{message});
    EXPECT_EQ(document(), before);
    EXPECT_TRUE(form->history.isEmpty());
  }
  // An empty column beside one with data is left out: the other is computed.
  select(4, 3, 10, 5);
  scope.dialogs.clear();
  compute(QStringLiteral("x+1"));
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(takedata(1, 3), (QStringList{"1", "2", "3"}));
}

// Each value goes back to its own row: a switched-off row is neither read
// nor written, a column may start lower down, and %name reads the other
// column in the value's own row as it now stands.
TEST_F(ExpressionWindow, RowsAndColumnReferences) {
  grid()->setcell(4, namerow, QStringLiteral("A"));
  grid()->setcell(5, namerow, QStringLiteral("B"));
  put(4, 3, {"1|", "2|", "3|10", "4|20"});
  switchcolumn(6, {4});
  select(4, 3, 5, 6);
  compute(QStringLiteral("x + %a + i/10"));
  // A: values 1, 3, 4 in rows 3, 5, 6; B: 10, 20 in rows 5, 6, reading A's
  // new cells.
  EXPECT_EQ(take(4, 3, 2, 4), (QStringList{"2.1|", "2|", "6.2|16.3", "8.3|28.5"}));
  EXPECT_TRUE(scope.dialogs.shown().empty());

  // A reference to no column gives 0, to a text cell a math error, to an
  // empty cell the missing value.
  mainForm->initializeGrid(1);
  grid()->setcell(5, namerow, QStringLiteral("Label"));
  put(4, 3, {"1|x", "2|", "3|?"});
  select(4, 3, 4, 5);
  compute(QStringLiteral("x + %label + %nothing"));
  EXPECT_EQ(takedata(1, 3), (QStringList{"Error", "?", "?"}));
}

// "String" columns are skipped: not evaluated, not written, not counted for
// j, l and r; l and r come from the selection as fetched.
// A column whose name is more than letters, digits and "_" is referenced by
// its quoted name, as the Columns list inserts it. Unquoted, "%Length-2"
// reads the column "Length" and subtracts 2.
TEST_F(ExpressionWindow, QuotedReferencesNameAnyColumn) {
  grid()->setcell(5, namerow, QStringLiteral("Length"));
  grid()->setcell(6, namerow, QStringLiteral("Length-2"));
  grid()->setcell(7, namerow, QStringLiteral("Length (mm)"));
  put(4, 3, {"1|10|100|1000"});
  TexpressionForm* form = open();
  ASSERT_TRUE(form);
  form->expressionEdit->clear();
  for (int k = 1; k <= 3; ++k) form->colListBoxItemClick(form->colListBox->item(k));
  EXPECT_EQ(form->expressionEdit->text(), "%Length%\"Length-2\"%\"Length (mm)\"");
  select(4, 3, 4, 3);
  form->expressionEdit->setText(QStringLiteral("%\"Length-2\" + %\"Length (mm)\" + %length-2"));
  form->computeButton->click();
  EXPECT_EQ(takedata(4, 1), QStringList{"1108|10|100|1000"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The Columns list shows its longest reference whole, closing quote and all,
// without scrolling sideways.
TEST_F(ExpressionWindow, ColumnsListShowsItsLongestReferenceWhole) {
  grid()->setcell(4, namerow, QStringLiteral("Length (mm)"));
  TexpressionForm* form = open();
  ASSERT_TRUE(form);
  QApplication::processEvents();
  QListWidget* list = form->colListBox;
  EXPECT_EQ(list->item(0)->text(), "%\"Length (mm)\"");
  EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
}

// At the window's least size every list still shows its longest item
// whole ("mean (of current column)" was cut): the lists scroll only down.
TEST_F(ExpressionWindow, ListsShowTheirItemsWholeAtTheLeastSize) {
  TexpressionForm* form = open();
  ASSERT_TRUE(form);
  form->resize(1, 1);
  QApplication::processEvents();
  for (QListWidget* list : {form->colListBox, form->valListBox, form->funListBox, form->opsListBox}) {
    SCOPED_TRACE(list->item(0)->text().toStdString());
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
  }
}

TEST_F(ExpressionWindow, StringColumnsAreSkipped) {
  put(4, 3, {"1|p|5", "2|q|6", "|r|7"});
  settype(5, QStringLiteral("String"));
  select(4, 3, 6, 5);
  compute(QStringLiteral("j*100 + l*10 + r"));
  EXPECT_EQ(take(4, 3, 3, 3), (QStringList{"105|p|210", "106|q|220", "|r|200"}));
}

// The sheet is the one current when Compute fetches the selection: opened
// on sheet 1, computed on sheet 2, only sheet 2 changes, and its column
// references read sheet 2.
TEST_F(ExpressionWindow, TheSheetOfTheSelection) {
  put(4, 3, {"1|100"});
  grid()->setcell(5, namerow, QStringLiteral("B"));
  select(4, 3, 4, 3);
  const QStringList sheet1 = sheet();
  TexpressionForm* form = open();
  ASSERT_TRUE(form);
  mainForm->setcurrentsheet(2);
  put(4, 3, {"2|7"});
  grid()->setcell(5, namerow, QStringLiteral("B"));
  select(4, 3, 4, 3);
  form->expressionEdit->setText(QStringLiteral("x + %b"));
  form->computeButton->click();
  EXPECT_EQ(form->sheet, 2);
  EXPECT_EQ(takedata(2, 1), QStringList{"9|7"});
  EXPECT_EQ(mainForm->undopt2, 1);
  mainForm->setcurrentsheet(1);
  EXPECT_EQ(sheet(), sheet1);
}

TEST_F(ExpressionWindow, ListsInsertAtTheCaret) {
  grid()->setcell(4, namerow, QStringLiteral("Weight"));
  grid()->setcell(5, namerow, QStringLiteral("my col"));
  TexpressionForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Evaluate expression");
  ASSERT_EQ(form->colListBox->count(), grid()->colcount() - 4);
  EXPECT_EQ(form->colListBox->item(0)->text(), "%Weight");
  EXPECT_EQ(form->colListBox->item(1)->text(), "%\"my col\"");
  EXPECT_EQ(form->valListBox->count(), 19);
  EXPECT_EQ(form->funListBox->count(), 13);
  EXPECT_EQ(form->opsListBox->item(5)->text(), "mod");

  const auto item = [](QListWidget* list, const char* text) {
    return list->findItems(QString::fromUtf8(text), Qt::MatchExactly).value(0);
  };
  form->expressionEdit->setText(QStringLiteral("x"));
  form->valListBoxItemClick(item(form->valListBox, "mean (of current column)"));
  form->opsListBoxItemClick(item(form->opsListBox, "*"));
  form->valListBoxItemClick(item(form->valListBox, "pi"));
  EXPECT_EQ(form->expressionEdit->text(), "xmean*pi");
  form->expressionEdit->setCursorPosition(1);
  form->funListBoxItemClick(item(form->funListBox, "abs ()"));
  EXPECT_EQ(form->expressionEdit->text(), "xabs ()mean*pi");
  EXPECT_EQ(form->expressionEdit->cursorPosition(), form->expressionEdit->text().size());
  form->expressionEdit->clear();
  form->colListBoxItemClick(form->colListBox->item(0));
  EXPECT_EQ(form->expressionEdit->text(), "%Weight");
}

// The arrow keys walk the history; closing hides the window, which keeps
// its expression and history for the next time it is opened.
TEST_F(ExpressionWindow, HistoryOnTheArrowKeys) {
  columns({"1"});
  TexpressionForm* form = open();
  ASSERT_TRUE(form);
  QTest::keyClick(form->expressionEdit, Qt::Key_Up);
  QTest::keyClick(form->expressionEdit, Qt::Key_Down);
  EXPECT_EQ(form->historypos, 0);
  EXPECT_EQ(form->expressionEdit->text(), "");
  for (const char* e : {"x+1", "x+1", "x*2"}) {
    form->expressionEdit->setText(QString::fromUtf8(e));
    form->computeButton->click();
  }
  EXPECT_EQ(form->history, (QStringList{"x+1", "x+1", "x*2"}));
  EXPECT_EQ(form->historypos, 2);
  QStringList seen;
  for (Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}) {
    QTest::keyClick(form->expressionEdit, key);
    seen.append(form->expressionEdit->text());
  }
  EXPECT_EQ(seen, (QStringList{"x+1", "x+1", "x+1", "x+1", "x*2", "", ""}));

  form->expressionEdit->setText(QStringLiteral("sqrt(x)"));
  form->closeButton->click();
  flush();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(open(), form);
  EXPECT_EQ(form->expressionEdit->text(), "sqrt(x)");
  EXPECT_EQ(form->history.size(), 3);
}

}  // namespace
}  // namespace vemra
