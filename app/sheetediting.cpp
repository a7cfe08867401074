// Editing a sheet's cells: the editor of each cell (the colour picker for
// row colours, drop-down lists for symbols and column types, text for the
// rest) and what follows a finished edit: a column type sets the header
// picture and the "Switch" check boxes, a chosen colour writes its name, and
// every edit records a cell state and marks the document changed.

#include <platform/alphacolors.h>
#include <platform/gridview.h>
#include <sheet/sheetlayout.h>

#include "mainUnit.h"

namespace vemra {

namespace {
// A column takes the type in its "Type" cell: the type's header picture (none
// for "-" and other texts) and, for "Switch", an emptied data cell with a
// checked box in every data row; other types have no check boxes.
void applytype(Tgrid* g, int c) {
  const QString type = g->cells(c, typerow);
  const bool isswitch = type == QLatin1String("Switch");
  g->beginupdate();
  g->setheaderpicture(c, typepicture(type));
  for (int r = firstdatarow; r < g->rowcount(); ++r) {
    if (isswitch) {
      g->setcell(c, r, QString());
      g->addcheckbox(c, r, true);
    } else {
      g->removecheckbox(c, r);
    }
  }
  g->endupdate();
}
}  // namespace

Tcelleditor TmainForm::mainGridGetCellEditorType(const Tgrid*, int c, int r) const {
  if (c == colorcol && r >= firstdatarow) return {Tcelleditor::color, {}};
  if (c == symbolcol && r >= firstdatarow) return {Tcelleditor::picklist, symbolpicklist()};
  if (r == typerow && c >= firstdatacol) return {Tcelleditor::picklist, columntypes()};
  return {};
}

void TmainForm::mainGridCellEditDone(Tgrid* grid, int c, int r) {
  if (r == typerow && c >= firstdatacol) applytype(grid, c);
  if (c == colorcol && r >= firstdatarow) grid->setcell(c, r, alphacolortotext(grid->cellcolor(c, r)));
  undosavecell(sheetof(grid), c, r);
}

void TmainForm::mainGridCellsChanged() { dirtyflag = true; }

void TmainForm::endcellediting() {
  for (TgridView* view : {mainGridView, mainGrid2View})
    if (view) view->endediting();
}

}  // namespace vemra
