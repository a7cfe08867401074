// The clipboard commands of the sheets ("Cut", "Copy", "Paste" in the Edit
// menu and on the tool bar) and what a paste does cell by cell: every row and
// column it touches gets its default attributes, a pasted type sets the
// column's header picture, a pasted row colour is checked, and the whole
// paste is one grid update that ends with one undo state.

#include <platform/alphacolors.h>
#include <platform/gridview.h>
#include <sheet/sheetlayout.h>
#include <kit/sheetwriter.h>

#include "mainUnit.h"

namespace vemra {

namespace {
void setifempty(Tgrid* g, int c, int r, const QString& text) {
  if (g->cellempty(c, r)) g->setcell(c, r, text);
}
}  // namespace

void TmainForm::mainGridClipboardBeforePasteCell(Tgrid* grid, int, int) {
  viewof(grid)->endediting();
  if (pasting) return;
  grid->beginupdate();
  pasting = true;
}

void TmainForm::mainGridClipboardAfterPasteCell(Tgrid* grid, int c, int r, const QString& text) {
  setifempty(grid, colorcol, r, QStringLiteral("Black"));
  setifempty(grid, symbolcol, r, QStringLiteral("Dot"));
  setifempty(grid, namecol, r, QString::number(r - 2));
  setifempty(grid, c, typerow, QStringLiteral("-"));
  setifempty(grid, c, namerow, QString::number(c));  // the grid column number, not a letter
  // A pasted type shows its picture; its check boxes stay as they are.
  if (r == typerow && c >= firstdatacol) grid->setheaderpicture(c, typepicture(text));
  for (int attribute = colorcol; attribute <= namecol; ++attribute)
    grid->setcellcolor(attribute, r, claAntiquewhite);
  grid->setcellcolor(c, typerow, claAntiquewhite);
  grid->setcellcolor(c, namerow, claAntiquewhite);
  if (c == colorcol && r >= firstdatarow) {
    TalphaColor color = claBlack;
    if (!texttoalphacolor(grid->cells(c, r), color)) {
      grid->setcell(c, r, QStringLiteral("Black"));
      color = claBlack;
    }
    grid->setcellcolor(c, r, color);
  }
}

void TmainForm::mainGridClipboardPaste(Tgrid* grid) {
  undosave(sheetof(grid), false);
  if (pasting) grid->endupdate();
  pasting = false;
}

void TmainForm::MenuItemCutClick() {
  Tsheetwriter w(*this, currentsheet(), false);
  sheetview(w.sheet())->cuttoclipboard();
  w.markchanged();
  w.commit();
}

// Cuts without an undo state. The grid reports the emptied cells as changed
// (mainGridCellsChanged), so the document counts as changed and closing warns.
void TmainForm::cutButtonClick() { sheetview(currentsheet())->cuttoclipboard(); }

void TmainForm::MenuItemCopyClick() { sheetview(currentsheet())->copytoclipboard(); }

void TmainForm::copyButtonClick() { MenuItemCopyClick(); }

void TmainForm::MenuItemPasteClick() { sheetview(currentsheet())->pastefromclipboard(); }

void TmainForm::pasteButtonClick() { MenuItemPasteClick(); }

}  // namespace vemra
