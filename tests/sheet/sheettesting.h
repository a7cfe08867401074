#pragma once
// Fixtures for the tests of the commands that rewrite a sheet: cells written
// and read as rows of '|'-separated texts, a "Switch" column, the whole
// sheet as text, and undo and redo with the errors they show.

#include <gtest/gtest.h>

#include <kit/commands.h>
#include <sheet/sheetlayout.h>

#include "../support/programfixture.h"

namespace vemra::test {

class SheetCommandTest : public ProgramTest {
 protected:
  Tgrid* grid() const { return mainForm->currentgrid(); }

  // Writes each row's '|'-separated texts from cell (c0, r0) rightwards.
  void put(int c0, int r0, const QStringList& rows) const {
    for (int i = 0; i < rows.size(); ++i) {
      const QStringList cells = rows[i].split(QLatin1Char('|'));
      for (int j = 0; j < cells.size(); ++j) grid()->setcell(c0 + j, r0 + i, cells[j]);
    }
  }
  // The texts of cols x rows cells from (c0, r0), one '|'-joined row each.
  QStringList take(int c0, int r0, int cols, int rows) const {
    QStringList out;
    for (int r = r0; r < r0 + rows; ++r) {
      QStringList cells;
      for (int c = c0; c < c0 + cols; ++c) cells.append(grid()->cells(c, r));
      out.append(cells.join(QLatin1Char('|')));
    }
    return out;
  }
  // Data rows, columns 4 and right, as put writes them (from grid row 3).
  void putdata(const QStringList& rows) const { put(firstdatacol, firstdatarow, rows); }
  QStringList takedata(int cols, int rows) const { return take(firstdatacol, firstdatarow, cols, rows); }

  void settype(int c, const QString& type) const {
    grid()->setcell(c, typerow, type);
    mainForm->followtypes(mainForm->currentsheet());
  }
  // Makes column c the row switch, every data row on but the grid rows given.
  void switchcolumn(int c, std::initializer_list<int> offrows) const {
    settype(c, QStringLiteral("Switch"));
    for (int r = firstdatarow; r < grid()->rowcount(); ++r) grid()->setcheckboxstate(c, r, true);
    for (int r : offrows) grid()->setcheckboxstate(c, r, false);
  }

  void select(int left, int top, int right, int bottom) const {
    grid()->setselectionmode(Tselectionmode::cellrange);
    grid()->setselection({left, top, right, bottom});
  }

  void run(const char* handler) const { ASSERT_TRUE(runcommand(QString::fromLatin1(handler))) << handler; }

  // Every cell but the header row and column (what undo states hold), with
  // the sheet's size.
  QStringList sheet() const {
    QStringList rows = take(1, 1, grid()->colcount() - 1, grid()->rowcount() - 1);
    rows.prepend(QStringLiteral("%1 x %2").arg(grid()->colcount()).arg(grid()->rowcount()));
    return rows;
  }
  // The index of the current undo state of sheet 1: it grows by one with
  // each state recorded.
  int states() const { return mainForm->undopt1; }

  // Undo and redo return the sheets they leave.
  QStringList undo() {
    mainForm->undo();
    return sheet();
  }
  QStringList redo() {
    mainForm->redo();
    return sheet();
  }
  // Records the sheet as the test made it, runs a command that must change
  // it, and checks that it marks the
  // document changed and that undo and redo go back and forth over it.
  void runandundo(const char* handler) {
    mainForm->undosave(false);  // the sheet as the test made it
    const QStringList before = sheet();
    mainForm->dirtyflag = false;
    run(handler);
    EXPECT_TRUE(mainForm->dirtyflag) << handler;
    EXPECT_TRUE(mainForm->doundo) << handler;
    const QStringList after = sheet();
    // Whole sheets are long: a failure names the command only.
    EXPECT_TRUE(after != before) << handler << " changed nothing";
    EXPECT_TRUE(undo() == before) << handler << ": undo does not restore the sheet";
    EXPECT_TRUE(redo() == after) << handler << ": redo does not restore the result";
  }

  TdialogScope scope;
};

}  // namespace vemra::test
