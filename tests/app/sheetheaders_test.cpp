/*
 * Drives the main window with simulated mouse input and its own controls, then checks how the grid
 * of sheet 1, and in places sheet 2, answers. The fixture turns grid coordinates into pixel
 * positions on the header or cell viewports, and the clicks go to those viewports as a user's
 * would. Inside a test the steps build on each other: the selection mode one click leaves behind
 * decides what the next click does, so they cannot be reordered freely.
 */
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QMimeData>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <platform/gridview.h>

#include "../support/programfixture.h"

namespace vemra {
namespace {

// The program with its main window shown, clicking into sheet 1.
class SheetMouse : public test::ProgramTest {
 protected:
  // The header positions are read from the live layout, so the window gets a fixed size, is shown
  // and has its events processed before a test asks for a point.
  void SetUp() override {
    ProgramTest::SetUp();
    mainForm->resize(900, 600);
    mainForm->show();
    QApplication::processEvents();
  }
  TgridView* view() const { return mainForm->mainGridView; }
  // The header counts sections from the first column the view shows, so the grid column is reduced
  // by coloffset() first. The point is the middle of the section in viewport coordinates, away
  // from the section borders.
  QPoint columnheader(int c) const {
    const QHeaderView* h = view()->horizontalHeader();
    const int s = c - view()->gridmodel()->coloffset();
    return {h->sectionViewportPosition(s) + h->sectionSize(s) / 2, h->height() / 2};
  }
  // The same mapping for rows: with the offset of 1 that the drag test relies on, grid row 3 is
  // section 2.
  QPoint rowheader(int r) const {
    const QHeaderView* h = view()->verticalHeader();
    const int s = r - view()->gridmodel()->rowoffset();
    return {h->width() / 2, h->sectionViewportPosition(s) + h->sectionSize(s) / 2};
  }
  void clickcolumnheader(int c) { QTest::mouseClick(view()->horizontalHeader()->viewport(), Qt::LeftButton, {}, columnheader(c)); }
  void clickrowheader(int r) { QTest::mouseClick(view()->verticalHeader()->viewport(), Qt::LeftButton, {}, rowheader(r)); }
  // Goes through the model index, so it takes grid coordinates like the header helpers. The cell
  // must be scrolled into view, or the point lies outside the viewport.
  void clickcell(int c, int r) {
    const QPoint at = view()->visualRect(view()->viewindex(c, r)).center();
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
  }
  Tgridrect selection() const { return sheet1()->selection(); }
  test::TdialogScope scope;
};

TEST_F(SheetMouse, HeaderClicksSelectWholeColumnsAndRows) {
  Tgrid* g = sheet1();
  clickcolumnheader(6);  // "C", from a cell range
  EXPECT_EQ(g->selectionmode(), Tselectionmode::disjunctcolumns);
  EXPECT_TRUE(g->columnpicked(6));
  // A picked column is selected over its full height, from header row 0 to the last row, 101. The
  // neighbouring column checked next must stay out.
  EXPECT_TRUE(g->isselected(6, 0) && g->isselected(6, 2) && g->isselected(6, 101));
  EXPECT_FALSE(g->isselected(5, 50));

  clickcell(5, 5);  // a data cell: back to a single cell
  EXPECT_EQ(g->selectionmode(), Tselectionmode::cellrange);
  EXPECT_EQ(selection().left, 5);
  EXPECT_EQ(selection().bottom, 5);
  EXPECT_FALSE(g->isselected(6, 50));

  // Neither click carries a modifier key: in disjunctcolumns mode a plain click adds to the picked
  // columns. Column 6 between them stays unselected, so the two picks are not joined into a range,
  // and its own pick from before the cell click is gone.
  clickcolumnheader(5);  // "B", then "D" picked as well
  clickcolumnheader(7);
  EXPECT_TRUE(g->columnpicked(5) && g->columnpicked(7));
  EXPECT_FALSE(g->isselected(6, 10));

  // Rows and columns are not picked together: a click on the other kind of header changes the mode
  // and drops the earlier picks.
  clickrowheader(7);  // data row 5 while columns are picked
  EXPECT_EQ(g->selectionmode(), Tselectionmode::disjunctrows);
  EXPECT_TRUE(g->rowpicked(7));
  EXPECT_FALSE(g->columnpicked(5));
  EXPECT_TRUE(g->isselected(0, 7) && g->isselected(29, 7));
  EXPECT_FALSE(g->isselected(5, 8));

  clickcolumnheader(4);  // a column header while rows are picked
  EXPECT_EQ(g->selectionmode(), Tselectionmode::disjunctcolumns);
  EXPECT_TRUE(g->columnpicked(4));
  EXPECT_FALSE(g->rowpicked(7));
}

TEST_F(SheetMouse, DoubleClicksOnHeadersShowAndHideTheAttributes) {
  Tgrid* g = sheet1();
  // The double click lands on sheet 1 only, yet both sheets must follow. With the attributes
  // shown, rows 1 and 2 are 20 high and one row stays fixed; hidden, they have height 0 and three
  // rows are fixed. findstartrow moves along with the fixed rows, 1 or 3.
  QTest::mouseDClick(view()->horizontalHeader()->viewport(), Qt::LeftButton, {}, columnheader(6));
  EXPECT_TRUE(mainForm->columnattributesCheck->isChecked());
  for (Tgrid* sheet : {mainForm->mainGrid, mainForm->mainGrid2}) {
    EXPECT_EQ(sheet->rowheight(1), 20);
    EXPECT_EQ(sheet->rowheight(2), 20);
    EXPECT_EQ(sheet->fixedrows(), 1);
  }
  EXPECT_EQ(mainForm->findstartrow, 1);
  QTest::mouseDClick(view()->horizontalHeader()->viewport(), Qt::LeftButton, {}, columnheader(6));
  EXPECT_FALSE(mainForm->columnattributesCheck->isChecked());
  EXPECT_EQ(g->rowheight(2), 0);
  EXPECT_EQ(g->fixedrows(), 3);
  EXPECT_EQ(mainForm->findstartrow, 3);

  // The row attributes work alike with columns 1 to 3: shown, they are 100 wide with one fixed
  // column; hidden, 0 wide with four, and findstartcol follows.
  QTest::mouseDClick(view()->verticalHeader()->viewport(), Qt::LeftButton, {}, rowheader(5));
  EXPECT_TRUE(mainForm->rowattributesCheck->isChecked());
  for (Tgrid* sheet : {mainForm->mainGrid, mainForm->mainGrid2}) {
    EXPECT_EQ(sheet->colwidth(1), 100);
    EXPECT_EQ(sheet->colwidth(3), 100);
    EXPECT_EQ(sheet->fixedcols(), 1);
  }
  EXPECT_EQ(mainForm->findstartcol, 1);
  mainForm->mainGridFixedCellDblClick(g, 0, 0);  // the corner belongs to column 0
  EXPECT_FALSE(mainForm->rowattributesCheck->isChecked());
  EXPECT_EQ(g->colwidth(2), 0);
  EXPECT_EQ(g->fixedcols(), 4);
  EXPECT_EQ(mainForm->findstartcol, 4);
}

TEST_F(SheetMouse, DragModeLeavesHeadersToDraggingUntilACellIsClicked) {
  Tgrid* g = sheet1();
  // The radio button acts on both sheets: selection is switched off and the views take up
  // dragging.
  mainForm->dragRadio->setChecked(true);
  for (int sheet : {1, 2}) {
    EXPECT_EQ(mainForm->sheetgrid(sheet)->selectionmode(), Tselectionmode::none);
    EXPECT_TRUE(mainForm->sheetview(sheet)->dragging());
  }
  clickcolumnheader(6);
  EXPECT_EQ(g->selectionmode(), Tselectionmode::none);
  EXPECT_FALSE(g->isselected(6, 10));
  // A click on a cell brings back cellrange although dragRadio is not touched, and after it a
  // header click picks its column again.
  clickcell(6, 10);
  EXPECT_EQ(g->selectionmode(), Tselectionmode::cellrange);
  EXPECT_TRUE(g->isselected(6, 10));
  clickcolumnheader(7);
  EXPECT_TRUE(g->columnpicked(7));

  // Data rows and columns move; the attribute rows and columns do not.
  for (int r = 3; r < 6; ++r) g->setcell(4, r, QString::number(r));
  QHeaderView* rows = view()->verticalHeader();
  // moveSection takes visual positions, hence the lookups. Rows 3, 4, 5 hold "3", "4", "5" and
  // afterwards "4", "5", "3": the rows between move up by one.
  rows->moveSection(rows->visualIndex(2), rows->visualIndex(4));  // grid row 3 to row 5
  QApplication::processEvents();
  EXPECT_EQ(g->cells(4, 5), "3");
  EXPECT_EQ(g->cells(4, 3), "4");
  EXPECT_EQ(g->cells(3, 5), "1");  // the whole row moved, its name too
  // Values on both sides of each limit: row 1 is refused and row 2 allowed, column 3 is refused
  // and column 4 allowed.
  for (const auto& [row, allowed] : {std::pair{0, false}, {1, false}, {2, true}, {3, true}, {101, true}})
    EXPECT_EQ(TmainForm::mainGridCanDragRow(row), allowed) << row;
  for (const auto& [col, allowed] : {std::pair{0, false}, {3, false}, {4, true}, {29, true}})
    EXPECT_EQ(TmainForm::mainGridCanDragColumn(col), allowed) << col;

  mainForm->selectRadio->setChecked(true);
  for (int sheet : {1, 2}) {
    EXPECT_EQ(mainForm->sheetgrid(sheet)->selectionmode(), Tselectionmode::disjunctcolumns);
    EXPECT_FALSE(mainForm->sheetview(sheet)->dragging());
  }
}

TEST_F(SheetMouse, ViewControlsAndSelectAll) {
  Tgrid* g = sheet1();
  g->setcell(5, 1, QStringLiteral("Switch"));
  // The edit handler is called by hand, as after typing the type into row 1, before the column's
  // checkboxes are set.
  mainForm->mainGridCellEditDone(g, 5, 1);
  g->setcheckboxstate(5, 4, false);
  g->setcheckboxstate(5, 6, false);
  // Hiding goes by the states at the moment the box is ticked: rows 4 and 6 are unchecked by then,
  // row 5 is not.
  mainForm->hideuncheckedCheck->setChecked(true);
  EXPECT_EQ(g->rowheight(4), 0);
  EXPECT_EQ(g->rowheight(6), 0);
  EXPECT_EQ(g->rowheight(5), 20);
  g->setcheckboxstate(5, 4, true);  // switching later hides or shows nothing
  g->setcheckboxstate(5, 7, false);
  EXPECT_EQ(g->rowheight(7), 20);
  mainForm->hideuncheckedCheck->setChecked(false);
  EXPECT_EQ(g->rowheight(4), 20);
  EXPECT_EQ(g->rowheight(6), 20);

  mainForm->bandsCheck->setChecked(true);
  EXPECT_TRUE(mainForm->mainGridView->alternatingRowColors());
  EXPECT_TRUE(mainForm->mainGrid2View->alternatingRowColors());

  // Starts from a picked column, so that selecting all also has to leave disjunctcolumns mode. The
  // range begins at 1, 1 and leaves out header row 0 and column 0.
  clickcolumnheader(6);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemSelallClick")));
  EXPECT_EQ(g->selectionmode(), Tselectionmode::cellrange);
  EXPECT_EQ(g->focusedcol(), 1);
  EXPECT_EQ(g->focusedrow(), 1);
  const Tgridrect all = selection();
  EXPECT_EQ(std::make_tuple(all.left, all.top, all.right, all.bottom), std::make_tuple(1, 1, 29, 101));
}

TEST_F(SheetMouse, ADroppedFileOpensTheFirstOfThem) {
  QTemporaryDir dir;
  const QString first = dir.filePath(QStringLiteral("first.dat"));
  sheet1()->setcell(4, 3, QStringLiteral("12.5"));
  // writeVemra returns true on failure. The sheet is emptied afterwards, so "12.5" can only come
  // back from the file, and dirtyflag is cleared so that the sheet counts as unchanged when the
  // drop replaces it.
  ASSERT_FALSE(mainForm->writeVemra(first));
  mainForm->initializeGrid(1);
  mainForm->dirtyflag = false;
  QMimeData files;
  // The second file is never written; only its name is in the list.
  files.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(dir.filePath(QStringLiteral("second.dat")))});
  // The events are sent straight to the viewport, without a real drag. Copy and move are both
  // offered, and the view must settle on move.
  QDragEnterEvent over(QPoint(60, 60), Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, {});
  QCoreApplication::sendEvent(view()->viewport(), &over);
  EXPECT_TRUE(over.isAccepted());
  EXPECT_EQ(over.dropAction(), Qt::MoveAction);
  QDropEvent drop(QPointF(60, 60), Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, {});
  QCoreApplication::sendEvent(view()->viewport(), &drop);
  QApplication::processEvents();
  EXPECT_EQ(mainForm->PathName, first);
  EXPECT_EQ(sheet1()->cells(4, 3), "12.5");
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
