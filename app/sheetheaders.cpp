// How the sheets answer the mouse and the tool bar: clicks and double clicks
// on headers and cells, which rows and columns may be dragged, files dropped
// on a sheet, and the tool-bar groups "Show", "Click mode" and "View" with
// "Select all" and "Recover windows". Both sheets share the handlers; each
// acts on the grid that raised the event.

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>

#include <platform/gridview.h>
#include <sheet/sheetlayout.h>

#include "mainUnit.h"

namespace vemra {

namespace {
// Ends any editing and selects one whole row (or column) in the disjunct-rows
// (disjunct-columns) mode, header and attribute cells included. Selecting
// does not scroll the sheet.
void selectwhole(TgridView* view, bool row, int index) {
  Tgrid* g = view->grid();
  view->endediting();
  g->beginupdate();
  g->setselectionmode(row ? Tselectionmode::disjunctrows : Tselectionmode::disjunctcolumns);
  if (row) {
    g->pickrow(index, true);
    // The rectangle reads left, top, right, bottom. Row 5 of a sheet with 8 columns gives {0, 5,
    // 7, 5}, so it starts at the header cell in column 0.
    g->setselection({0, index, g->colcount() - 1, index});
  } else {
    g->pickcolumn(index, true);
    g->setselection({index, 0, index, g->rowcount() - 1});
  }
  g->endupdate();
}

bool columnmode(Tselectionmode mode) {
  return mode == Tselectionmode::columnrange || mode == Tselectionmode::disjunctcolumns;
}

bool rowmode(Tselectionmode mode) {
  return mode == Tselectionmode::rowrange || mode == Tselectionmode::disjunctrows;
}
}  // namespace

// Ties one view to the handlers of this form. The lambdas capture the view's grid as a plain
// pointer, which is how handlers shared by both sheets know their sheet, so the grid must outlive
// these connections. Call it once for each view: a second call would connect the lambdas again and
// run each handler twice per event.
void TmainForm::connectsheet(TgridView* view) {
  Tgrid* g = view->grid();
  view->gridmodel()->displaytext = [this, g](int c, int r) { return mainGridGetCellData(g, c, r); };
  view->cellafterdraw = [this, g](QPainter& canvas, int c, int r, const QRect& cellrect) {
    mainGridCellAfterDraw(g, c, r, canvas, cellrect);
  };
  view->celleditor = [this, g](int c, int r) { return mainGridGetCellEditorType(g, c, r); };
  view->candragrow = &TmainForm::mainGridCanDragRow;
  view->candragcol = &TmainForm::mainGridCanDragColumn;
  view->pastegrows = true;
  connect(view, &TgridView::fixedcellclicked, this, [this, g](int c, int r) { mainGridFixedCellClick(g, c, r); });
  connect(view, &TgridView::cellclicked, this, [this, g](int c, int r) { mainGridCellClick(g, c, r); });
  connect(view, &TgridView::fixedcelldoubleclicked, this,
          [this, g](int c, int r) { mainGridFixedCellDblClick(g, c, r); });
  connect(view->gridmodel(), &TgridModel::celledited, this, [this, g](int c, int r) { mainGridCellEditDone(g, c, r); });
  connect(view, &TgridView::cellschanged, this, &TmainForm::mainGridCellsChanged);
  // The three paste signals work as a set. The first beforepastecell opens a grid update and sets
  // the pasting flag, later ones find the flag set and open no further update, and pasted saves
  // the undo state and closes the update. Without the last connection the update would stay open.
  connect(view, &TgridView::beforepastecell, this,
          [this, g](int c, int r) { mainGridClipboardBeforePasteCell(g, c, r); });
  connect(view, &TgridView::afterpastecell, this,
          [this, g](int c, int r, const QString& text) { mainGridClipboardAfterPasteCell(g, c, r, text); });
  connect(view, &TgridView::pasted, this, [this, g] { mainGridClipboardPaste(g); });
  // The file opens once the drop has ended, so that its questions do not
  // run inside the drag and drop.
  connect(view, &TgridView::filesdropped, this, &TmainForm::mainGridDragDrop, Qt::QueuedConnection);
}

// The toggled signal also fires when code changes a box, so the header double clicks, which toggle
// the attribute boxes, end up in the same handlers as a click on the box itself.
void TmainForm::connecttoolbar() {
  connect(rowattributesCheck, &QCheckBox::toggled, this, &TmainForm::rowAttribCheckChange);
  connect(columnattributesCheck, &QCheckBox::toggled, this, &TmainForm::colAttribCheckChange);
  connect(selectRadio, &QRadioButton::toggled, this, &TmainForm::selectRadioChange);
  connect(dragRadio, &QRadioButton::toggled, this, &TmainForm::dragRadioChange);
  connect(bandsCheck, &QCheckBox::toggled, this, &TmainForm::bandCheckChange);
  connect(binaryCheck, &QCheckBox::toggled, this, &TmainForm::squareCheckChange);
  connect(hideuncheckedCheck, &QCheckBox::toggled, this, &TmainForm::hideCheckChange);
}

// Acts in cell-range mode alone; header clicks in the row and column modes are left to
// mainGridCellClick. The corner cell (0, 0) meets neither condition.
void TmainForm::mainGridFixedCellClick(Tgrid* grid, int c, int r) {
  if (grid->selectionmode() != Tselectionmode::cellrange) return;
  if (c == 0 && r >= 1)
    selectwhole(viewof(grid), true, r);
  else if (r == 0 && c >= 1)
    selectwhole(viewof(grid), false, c);
}

void TmainForm::mainGridCellClick(Tgrid* grid, int c, int r) {
  if (c >= 1 && r >= 1 && grid->selectionmode() != Tselectionmode::cellrange) {
    grid->beginupdate();
    grid->setselectionmode(Tselectionmode::cellrange);
    grid->setselection({c, r, c, r});
    grid->setfocusedcell(c, r);
    grid->endupdate();
  }
  // Read again because the block above may just have changed it. A header click matters here only
  // when it crosses over: a row header while columns are selected, or a column header while rows
  // are. A row header clicked in a row mode changes nothing here.
  const Tselectionmode mode = grid->selectionmode();
  if (c == 0 && r >= 1 && columnmode(mode))
    selectwhole(viewof(grid), true, r);
  else if (r == 0 && c >= 1 && rowmode(mode))
    selectwhole(viewof(grid), false, c);
}

// Column 0 is tested first, so a double click on the corner cell toggles the row attributes.
void TmainForm::mainGridFixedCellDblClick(Tgrid*, int c, int r) {
  if (c == 0)
    rowattributesCheck->toggle();
  else if (r == 0)
    columnattributesCheck->toggle();
}

bool TmainForm::mainGridCanDragRow(int r) { return r >= 2; }

bool TmainForm::mainGridCanDragColumn(int c) { return c >= firstdatacol; }

void TmainForm::mainGridDragDrop(const QStringList& files) {
  if (!files.isEmpty()) openfile(files.first());
}

// Hidden attribute columns stay in the grid with width 0, so column indices never shift. While
// hidden they also count as fixed, which makes firstdatacol the first column that is not fixed,
// and findstartcol follows that boundary. Showing them again sets a width of 100, whatever it was
// before.
void TmainForm::rowAttribCheckChange() {
  const bool shown = rowattributesCheck->isChecked();
  for (Tgrid* g : {mainGrid, mainGrid2}) {
    g->beginupdate();
    for (int c = colorcol; c <= namecol; ++c) g->setcolwidth(c, shown ? 100 : 0);
    g->setfixedcols(shown ? 1 : firstdatacol);
    g->endupdate();
  }
  findstartcol = shown ? 1 : firstdatacol;
}

void TmainForm::colAttribCheckChange() {
  const bool shown = columnattributesCheck->isChecked();
  for (Tgrid* g : {mainGrid, mainGrid2}) {
    g->beginupdate();
    for (int r = typerow; r <= namerow; ++r) g->setrowheight(r, shown ? g->defaultrowheight() : 0);
    g->setfixedrows(shown ? 1 : firstdatarow);
    g->endupdate();
  }
  findstartrow = shown ? 1 : firstdatarow;
}

// Switching between the radio buttons fires toggled for the one going off as well as the one going
// on. Without the check, the button being left would apply its mode too.
void TmainForm::selectRadioChange() {
  if (!selectRadio->isChecked()) return;
  for (int sheet : {1, 2}) {
    sheetgrid(sheet)->setselectionmode(Tselectionmode::disjunctcolumns);
    sheetview(sheet)->setdragging(false);
  }
}

void TmainForm::dragRadioChange() {
  if (!dragRadio->isChecked()) return;
  for (int sheet : {1, 2}) {
    sheetview(sheet)->setdragging(true);
    sheetgrid(sheet)->setselectionmode(Tselectionmode::none);
  }
}

void TmainForm::bandCheckChange() {
  for (int sheet : {1, 2}) sheetview(sheet)->setbands(bandsCheck->isChecked());
}

// A redraw is enough, since mainGridCellAfterDraw looks at the box each time it draws a cell.
void TmainForm::squareCheckChange() { redrawsheets(); }

// Rows switched off at this moment get height 0; later switching does not
// hide or show rows until the box changes again.
void TmainForm::hideCheckChange() {
  // Only the current sheet's rows change, while the attribute and band boxes act on both sheets.
  Tgrid* g = currentgrid();
  const bool hide = hideuncheckedCheck->isChecked();
  g->beginupdate();
  for (int r = firstdatarow; r < g->rowcount(); ++r)
    g->setrowheight(r, hide && !rowswitchon(r) ? 0 : g->defaultrowheight());
  g->endupdate();
}

// The selection leaves out the header row and header column but takes in the attribute cells, even
// when they are hidden. A grid of 10 columns and 20 rows gives {1, 1, 9, 19}.
void TmainForm::selectallButtonClick() {
  Tgrid* g = currentgrid();
  g->beginupdate();
  g->setfocusedcell(1, 1);
  g->setselectionmode(Tselectionmode::cellrange);
  g->setselection({1, 1, g->colcount() - 1, g->rowcount() - 1});
  g->endupdate();
  sheetview(currentsheet())->scrolltofirst(1, 1);
}

void TmainForm::MenuItemSelallClick() { selectallButtonClick(); }

void TmainForm::recoverButtonClick() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != this && window->isVisible()) window->raise();
}

}  // namespace vemra
