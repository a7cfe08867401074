/*
 * Checks the undo history of the sheets. A change is written to the grid first and recorded
 * afterwards, either as one cell or as the whole grid; undo and redo then move through these
 * states, the first of which is recorded at start-up. A cell state is rebuilt from the whole-grid
 * state before it plus the cell edits up to it. Refusals appear as error boxes, which the helpers
 * catch and return as text.
 */
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <sheet/sheetlayout.h>

#include "../support/programfixture.h"

namespace vemra {
namespace {

class Undo : public test::ProgramTest {
 protected:
  // A finished cell edit by the user.
  void type(int c, int r, const QString& text) {
    // Only the position is handed over, so the new text must be in the grid before the state is
    // recorded.
    sheet1()->setcell(c, r, text);
    mainForm->undosavecell(1, c, r);
  }
  // A command that rewrites the sheet and records it.
  void command(int c, int r, const QString& text, bool bound = false) {
    sheet1()->setcell(c, r, text);
    // With bound set, the state covers the used area instead of the whole grid.
    mainForm->undosave(bound);
  }
  // Undo or redo, returning the error shown (empty when none).
  QString undo() { return run(&TmainForm::undo); }
  QString redo() { return run(&TmainForm::redo); }

 private:
  QString run(void (TmainForm::*step)()) {
    // A scope per step keeps the errors of earlier steps out of the returned text.
    test::TdialogScope scope;
    (mainForm->*step)();
    return scope.dialogs.errors().join(QLatin1Char('|'));
  }
};

TEST_F(Undo, TypeUndoRedo) {
  type(4, 3, QStringLiteral("7"));
  EXPECT_TRUE(mainForm->dirtyflag);
  EXPECT_EQ(undo(), "");
  EXPECT_EQ(sheet1()->cells(4, 3), "");
  EXPECT_EQ(undo(), "Cannot undo");
  EXPECT_EQ(redo(), "");
  EXPECT_EQ(sheet1()->cells(4, 3), "7");
  EXPECT_EQ(redo(), "Cannot redo");
  EXPECT_TRUE(mainForm->doundo);
  // The Edit menu runs the same.
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemUndoClick")));
  EXPECT_EQ(sheet1()->cells(4, 3), "");
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemRedoClick")));
  EXPECT_EQ(sheet1()->cells(4, 3), "7");
}

TEST_F(Undo, AChangeComesBackWithTheCaptionOfItsTime) {
  mainForm->setWindowTitle(QStringLiteral("before.dat"));
  // The caption is stored with the state, so it must be set before the command that records it.
  command(4, 3, QStringLiteral("1"));
  mainForm->setWindowTitle(QStringLiteral("after.dat"));
  command(4, 3, QStringLiteral("2"));
  EXPECT_EQ(undo(), "");
  EXPECT_EQ(sheet1()->cells(4, 3), "1");
  EXPECT_EQ(mainForm->windowTitle(), "before.dat");
  EXPECT_EQ(redo(), "");
  EXPECT_EQ(mainForm->windowTitle(), "after.dat");
}

TEST_F(Undo, TenWholeGridStatesAreKept) {
  // With the start-up state this makes 13 states, of which the last ten, 3 to 12, remain. Nine
  // undos lead from 12 to 3; the next is refused and leaves the cell alone.
  for (int i = 1; i <= 12; ++i) command(4, 3, QString::number(i));
  for (int i = 11; i >= 3; --i) {
    EXPECT_EQ(undo(), "");
    EXPECT_EQ(sheet1()->cells(4, 3), QString::number(i));
  }
  EXPECT_EQ(undo(), "Cannot undo");
  EXPECT_EQ(sheet1()->cells(4, 3), "3");
}

TEST_F(Undo, CellStatesReplayOnTheirBase) {
  command(4, 3, QStringLiteral("w1"));
  type(5, 3, QStringLiteral("c1"));
  type(6, 3, QStringLiteral("c2"));
  command(4, 3, QStringLiteral("w2"));
  // Undoing w2 has to restore w1 and replay c1 and c2 on it; the next undo replays c1 alone.
  EXPECT_EQ(undo(), "");
  EXPECT_EQ(sheet1()->cells(4, 3), "w1");
  EXPECT_EQ(sheet1()->cells(5, 3), "c1");
  EXPECT_EQ(sheet1()->cells(6, 3), "c2");
  EXPECT_EQ(undo(), "");
  EXPECT_EQ(sheet1()->cells(6, 3), "");
  EXPECT_EQ(sheet1()->cells(5, 3), "c1");
  // A new change drops the redo states.
  type(7, 3, QStringLiteral("new"));
  EXPECT_EQ(redo(), "Cannot redo");
}

TEST_F(Undo, RowsAndColumnsComeAndGo) {
  Tgrid* g = sheet1();
  g->setcell(1, 5, QStringLiteral("Red"));
  g->setcell(2, 5, QStringLiteral("Star"));
  g->setcell(3, 5, QStringLiteral("s3"));
  g->setcell(10, typerow, QStringLiteral("Group"));
  g->setcell(10, 5, QStringLiteral("g"));
  mainForm->undosave(false);
  g->deleterows(5, 1);
  g->deletecols(10, 1);
  mainForm->undosave(false);
  // The setup wrote only texts, so the colour of "Red" and the picture of "Group" must come from
  // restoring them, along with the deleted row and column.
  EXPECT_EQ(undo(), "");
  EXPECT_EQ(g->rowcount(), 102);
  EXPECT_EQ(g->colcount(), 30);
  EXPECT_EQ(g->cells(1, 5), "Red");
  EXPECT_EQ(g->cellcolor(1, 5), 0xFFFF0000u);
  EXPECT_EQ(g->cells(2, 5), "Star");
  EXPECT_EQ(g->cells(3, 5), "s3");
  EXPECT_EQ(g->cells(10, typerow), "Group");
  EXPECT_FALSE(g->headerpicture(10).isNull());
  EXPECT_EQ(g->cells(10, 5), "g");

  g->setrowcount(150);
  mainForm->undosave(false);
  EXPECT_EQ(undo(), "");
  EXPECT_EQ(g->rowcount(), 102);
  EXPECT_EQ(redo(), "");
  EXPECT_EQ(g->rowcount(), 150);
}

TEST_F(Undo, AStateOfTheUsedAreaRestoresTheCellsBeyondItEmpty) {
  command(5, 4, QStringLiteral("inside"), true);
  type(12, 40, QStringLiteral("outside"));
  // The recorded area ends at column 5, row 4. Undo must empty cell (12, 40) beyond it, yet keep
  // the row label 40 - 2 = 38.
  EXPECT_EQ(undo(), "");
  EXPECT_EQ(sheet1()->cells(5, 4), "inside");
  EXPECT_EQ(sheet1()->cells(12, 40), "");
  EXPECT_EQ(sheet1()->cells(3, 40), "38");  // attributes beyond it stay
  EXPECT_EQ(redo(), "");
  EXPECT_EQ(sheet1()->cells(12, 40), "outside");
}

TEST_F(Undo, ALargeSheetNeverUndoesPastAChange) {
  // 2,000 rows are recorded: one Ctrl+Z undoes the one edit.
  Tgrid* g = sheet1();
  g->setrowcount(2003);
  for (int r = firstdatarow; r < 2003; ++r) g->setcell(4, r, QString::number(r));
  mainForm->undosave(false);
  type(4, 1000, QStringLiteral("edited"));
  EXPECT_EQ(undo(), "");
  EXPECT_EQ(g->rowcount(), 2003);
  EXPECT_EQ(g->cells(4, 1000), "1000");
  EXPECT_EQ(g->cells(4, 2002), "2002");

  // A sheet too large to record drops the older history instead.
  g->setcolcount(600);
  g->setcell(599, 2002, QStringLiteral("far"));
  // 600 columns by 2,003 rows make 1,201,800 cells. With this state not recorded, older ones would
  // take an undo back past the change, so undo is refused.
  mainForm->undosave(false);
  type(4, 5, QStringLiteral("edited"));
  EXPECT_EQ(undo(), "Cannot undo");
  EXPECT_EQ(g->cells(4, 5), "edited");
  EXPECT_EQ(g->cells(599, 2002), "far");
  EXPECT_EQ(redo(), "Cannot redo");
}

TEST_F(Undo, TypesBringTheirPicturesAndSwitches) {
  Tgrid* g = sheet1();
  type(5, typerow, QStringLiteral("Ordinal"));
  // Set after the state was recorded, so the later undo to that state has to derive the picture
  // from the word "Ordinal".
  g->setheaderpicture(5, typepicture(QStringLiteral("Ordinal")));
  g->setcell(6, typerow, QStringLiteral("Switch"));
  for (int r = firstdatarow; r < g->rowcount(); ++r) g->addcheckbox(6, r, r != 4);
  mainForm->undosave(false);
  type(6, typerow, QStringLiteral("-"));
  for (int r = firstdatarow; r < g->rowcount(); ++r) g->removecheckbox(6, r);

  EXPECT_EQ(undo(), "");  // back to the switch column
  EXPECT_TRUE(g->hascheckbox(6, 3));
  EXPECT_FALSE(g->checkboxstate(6, 4));
  EXPECT_TRUE(g->checkboxstate(6, 5));
  EXPECT_FALSE(g->headerpicture(6).isNull());
  EXPECT_EQ(undo(), "");  // before it
  EXPECT_FALSE(g->hascheckbox(6, 3));
  EXPECT_EQ(g->cells(6, typerow), "-");
  EXPECT_TRUE(g->headerpicture(6).isNull());
  EXPECT_EQ(g->headerpicture(5), typepicture(QStringLiteral("Ordinal")));
  EXPECT_EQ(undo(), "");
  EXPECT_TRUE(g->headerpicture(5).isNull());

  // Replaying a typed "Switch" switches every row on, as choosing it did.
  type(7, typerow, QStringLiteral("Switch"));
  // A later state is needed so that undo has to return to the typed "Switch" and rebuild its boxes
  // in rows 3 to 101.
  command(4, 3, QStringLiteral("1"));
  EXPECT_EQ(undo(), "");
  EXPECT_TRUE(g->checkboxstate(7, 3));
  EXPECT_TRUE(g->checkboxstate(7, 101));
}

}  // namespace
}  // namespace vemra
