#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <stdexcept>

#include <kit/sheetwriter.h>
#include <platform/alphacolors.h>

#include "../sheet/sheettesting.h"

namespace vemra {
namespace {

class Sheetwriter : public test::SheetCommandTest {
 protected:
  // Column A holds 1..4 in grid rows 3..6; column B is the row switch with
  // grid row 4 switched off; A's four rows are selected.
  TmyarrayP switchedselection() {
    putdata({"1", "2", "3", "4"});
    switchcolumn(5, {4});
    select(4, 3, 4, 6);
    TmyarrayP a;
    EXPECT_TRUE(mainForm->getarray(a, false));
    return a;
  }
};

TEST_F(Sheetwriter, ValuesGoToTheirOwnRowsAndSwitchedOffRowsStayAlone) {
  const TmyarrayP a = switchedselection();
  ASSERT_TRUE(a);
  ASSERT_EQ(a->numrows, 3);
  TarrayDD values(4, 2);
  values[1][1] = 1.0 / 7;
  values[2][1] = missingvalue;
  values[3][1] = -12345678;
  TcolumnsP columns;
  ASSERT_TRUE(mainForm->getcolumns(columns));
  {
    Tsheetwriter w(*mainForm, 1);
    EXPECT_TRUE(grid()->updating());
    EXPECT_FALSE(mainForm->doundo);
    w.setformat(6, 2);
    w.setnumbers(*a, values);
    w.settext(*columns->columnlist[0], 3, QStringLiteral("last"));
    w.commit();
  }
  EXPECT_FALSE(grid()->updating());
  EXPECT_TRUE(mainForm->doundo);
  // Row 4 (switched off) keeps its 2; -12345678 has more digits than 6.
  EXPECT_EQ(takedata(1, 4), (QStringList{"0.142857", "2", "?", "last"}));
  EXPECT_EQ(sheetnumbertext(-12345678, 6, 2), "-1.23457E07");
  EXPECT_EQ(sheetnumbertext(0.1 + 0.2), "0.3");
}

// A "Color" text colours its cell, as the colour editor does; the cell of
// a text that names no colour turns black.
TEST_F(Sheetwriter, ColourCellsFollowTheirText) {
  Tsheetwriter w(*mainForm, 1);
  w.settext(colorcol, 3, QStringLiteral("Red"));
  w.settext(colorcol, 4, QStringLiteral("#FF0000FF"));
  w.settext(colorcol, 5, QStringLiteral("no colour"));
  EXPECT_EQ(grid()->cellcolor(colorcol, 3), claRed);
  EXPECT_EQ(grid()->cellcolor(colorcol, 4), 0xFF0000FFu);
  EXPECT_EQ(grid()->cellcolor(colorcol, 5), claBlack);
}

// The writer is pinned to the sheet the selection came from: the user has
// switched to sheet 2 before the write, yet sheet 1 is written and gets
// the one undo state, which undo and redo on sheet 1 go back and forth over.
TEST_F(Sheetwriter, AfterATabSwitchOnlyTheWrittenSheetGetsAState) {
  const TmyarrayP a = switchedselection();
  mainForm->undosave(false);
  const QStringList before = sheet();
  const int states1 = mainForm->undopt1, states2 = mainForm->undopt2;
  mainForm->dirtyflag = false;
  mainForm->setcurrentsheet(2);
  {
    Tsheetwriter w(*mainForm, 1);
    TarrayDD values(4, 2);
    values.fill(5);
    w.setnumbers(*a, values);
    w.commit();
  }
  EXPECT_TRUE(mainForm->dirtyflag);
  EXPECT_EQ(mainForm->undopt1, states1 + 1);
  EXPECT_EQ(mainForm->undopt2, states2);
  EXPECT_TRUE(mainForm->mainGrid2->cellempty(4, 3));
  mainForm->setcurrentsheet(1);
  const QStringList after = sheet();
  EXPECT_EQ(takedata(1, 4), (QStringList{"5", "2", "5", "5"}));
  EXPECT_EQ(undo(), before);
  EXPECT_EQ(redo(), after);
}

TEST_F(Sheetwriter, NoChangeNoState) {
  putdata({"1", "2"});
  mainForm->dirtyflag = false;
  const int recorded = states();
  {
    Tsheetwriter w(*mainForm, 1);
    w.settext(4, 3, QStringLiteral("1"));
    w.setnumber(4, 4, 2);
    w.setrowcount(grid()->rowcount());
    w.commit();
  }
  EXPECT_EQ(states(), recorded);
  EXPECT_FALSE(mainForm->dirtyflag);
  // Nor without commit, whatever was written.
  {
    Tsheetwriter w(*mainForm, 1);
    w.settext(4, 3, QStringLiteral("9"));
  }
  EXPECT_EQ(states(), recorded);
  EXPECT_FALSE(mainForm->dirtyflag);
}

TEST_F(Sheetwriter, AnExceptionEndsTheUpdateAndRestoresRecording) {
  const int recorded = states();
  try {
    Tsheetwriter w(*mainForm, 1);
    w.settext(4, 3, QStringLiteral("1"));
    throw std::runtime_error("failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(grid()->updating());
  EXPECT_TRUE(mainForm->doundo);
  EXPECT_EQ(states(), recorded);
}

// Rows added are switched on; new-row attributes are written on request.
TEST_F(Sheetwriter, AddedRowsAreSwitchedOnAndTakeTheNewRowAttributes) {
  switchcolumn(5, {});
  const int rows = grid()->rowcount();
  const int recorded = states();
  {
    Tsheetwriter w(*mainForm, 1);
    w.setrowcount(rows + 2);
    w.setnewrow(rows);
    w.insertrows(firstdatarow, 1);
    w.commit();
  }
  EXPECT_EQ(states(), recorded + 1);
  EXPECT_EQ(grid()->rowcount(), rows + 3);
  for (int r : {firstdatarow, rows + 1, rows + 2}) EXPECT_TRUE(grid()->checkboxstate(5, r)) << r;
  EXPECT_EQ(take(1, rows + 1, 3, 2), (QStringList{QStringLiteral("Black|Dot|%1").arg(rows - 2), "||"}));
  EXPECT_EQ(grid()->cellcolor(colorcol, rows + 1), claBlack);
}

// A dialog that writes when it closes.
class TwritingDialog : public QWidget {
 public:
  TwritingDialog() { closewithdocument(this); }

 protected:
  void closeEvent(QCloseEvent* event) override {
    Tsheetwriter w(*mainForm, 1);
    w.settext(4, 3, QStringLiteral("counted"));
    w.commit();
    event->accept();
  }
};

// "New" closes the writing dialogs first: the change made on closing is in
// the document that the unsaved-changes question is about.
TEST_F(Sheetwriter, ReplacingTheDocumentClosesTheDialogsBeforeTheQuestion) {
  QPointer<QWidget> dialog = new TwritingDialog;
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
  mainForm->dirtyflag = false;
  scope.dialogs.answerno();
  run("MenuNewClick");
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")),
            QStringList{"There are unsaved changes. Do you really want to delete all?"});
  EXPECT_EQ(grid()->cells(4, 3), "counted");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dialog.isNull());
}

}  // namespace
}  // namespace vemra
