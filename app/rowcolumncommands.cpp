// The Edit menu's commands that change the shape or order of the current
// sheet: "Fill ...", "Insert more rows ...", "Insert more columns ...",
// "Remove", and in "Rearrange" the sorts and "Transpose". Each records the
// sheet after the change as an undo state and marks the document changed.

#include <QCheckBox>

#include <algorithm>

#include <numerics/numbertext.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/fileerror.h>
#include <platform/gridview.h>
#include <sheet/sheetfill.h>
#include <sheet/sheetlayout.h>
#include <kit/sheetwriter.h>

#include "mainUnit.h"

namespace vemra {

namespace {
// Asks for a count in an input box. False when the box is cancelled or left
// empty, and after the conversion message when the text is not an integer.
bool askcount(const QString& caption, const QString& prompt, int& count) {
  QString text = QStringLiteral("1");
  if (!dialogs().inputquery(caption, prompt, text) || text.isEmpty()) return false;
  try {
    count = strtoint(text);
  } catch (const Tfileerror& e) {
    dialogs().showerror(e.message);
    return false;
  }
  return true;
}
}  // namespace

// Writes the value into every selected cell, header and attribute cells
// included; a written "Type" cell sets its column's picture and check boxes.
void TmainForm::MenuItemFillClick() {
  QString value;
  if (!dialogs().inputquery(QStringLiteral("Fill selected area"), QStringLiteral("Value:"), value) ||
      value.isEmpty())
    return;
  const int sheet = currentsheet();
  Tsheetwriter w(*this, sheet, false);
  const Tgrid* g = w.grid();
  bool typewritten = false;
  for (int c = 0; c < g->colcount(); ++c) {
    if (!g->colselected(c)) continue;
    for (int r = 0; r < g->rowcount(); ++r)
      if (g->isselected(c, r)) {
        w.settext(c, r, value);
        typewritten = typewritten || (r == typerow && c >= firstdatacol);
      }
  }
  if (typewritten) followtypes(sheet);
  w.commit();
}

// Inserts empty rows before the selection's top data row (after the last
// row when that is selected). They take the colour and symbol of the row
// above, are named "r" and their data row number, and are switched on.
void TmainForm::MenuItemInsertrowsClick() {
  int n = 0;
  if (!askcount(QStringLiteral("Insert more rows"), QStringLiteral("Number of rows:"), n) || n < 1) return;
  Tsheetwriter w(*this, currentsheet(), false);
  Tgrid* g = w.grid();
  int p = std::clamp(g->selection().top, firstdatarow, g->rowcount());
  if (p == g->rowcount() - 1) ++p;
  w.insertrows(p, n);
  const bool first = p == firstdatarow;
  for (int q = p; q < p + n; ++q) {
    g->setcell(colorcol, q, first ? QStringLiteral("Black") : g->cells(colorcol, p - 1));
    g->setcell(symbolcol, q, first ? QStringLiteral("Dot") : g->cells(symbolcol, p - 1));
    g->setcell(namecol, q, QStringLiteral("r%1").arg(q - 2));
    for (int c = colorcol; c <= namecol; ++c) g->setcellcolor(c, q, claAntiquewhite);
  }
  w.commit();
}

// Inserts empty columns of type "-" before the selection's left data column,
// named "c" and their data column number.
void TmainForm::MenuItemInsertcolsClick() {
  int n = 0;
  if (!askcount(QStringLiteral("Insert more columns"), QStringLiteral("Number of columns:"), n) || n < 1)
    return;
  Tsheetwriter w(*this, currentsheet(), false);
  Tgrid* g = w.grid();
  const int p = std::clamp(g->selection().left, firstdatacol, g->colcount());
  w.insertcols(p, n);
  for (int q = p; q < p + n; ++q) {
    setnewcolumn(g, q, QStringLiteral("c%1").arg(q - 3));
    g->setcellcolor(q, typerow, claAntiquewhite);
    g->setcellcolor(q, namerow, claAntiquewhite);
  }
  w.commit();
}

// Deletes the whole data rows or data columns picked by header clicks; a
// range of cells is not removed. Every mode records an undo state.
void TmainForm::MenuItemRemoveClick() {
  Tsheetwriter w(*this, currentsheet(), false);
  Tgrid* g = w.grid();
  const Tgridrect s = g->selection();
  if (g->selectionmode() == Tselectionmode::disjunctrows) {
    std::vector<char> marked(static_cast<std::size_t>(g->rowcount()), 0);
    for (int r = std::max(s.top, firstdatarow); r <= s.bottom && r < g->rowcount(); ++r) marked[r] = g->rowselected(r);
    g->deleterows(marked);
  } else if (g->selectionmode() == Tselectionmode::disjunctcolumns) {
    std::vector<char> marked(static_cast<std::size_t>(g->colcount()), 0);
    for (int c = std::max(s.left, firstdatacol); c <= s.right && c < g->colcount(); ++c) marked[c] = g->colselected(c);
    g->deletecols(marked);
  }
  w.markchanged();
  w.commit();
}

void TmainForm::sortascMenuItemClick() { sortsheet(false); }

void TmainForm::MenuItemSortdescClick() { sortsheet(true); }

// Sorts the data rows by the leftmost selected data column holding a value,
// or by the "Name" column when the row attributes are shown and the
// selection covers it. Only data rows move, so the attribute rows stay on
// top whatever the key column holds; rows with a blank key go last. The
// sheet is recorded before and after the sort, so that the sort can be
// undone and redone.
void TmainForm::sortsheet(bool descending) {
  const int sheet = currentsheet();
  Tgrid* g = sheetgrid(sheet);
  int toprow = 0, botrow = 0, leftcol = 0, rightcol = 0;
  int count = boundselected(sheet, toprow, botrow, leftcol, rightcol);
  int key = leftcol;
  const Tgridrect s = g->selection();
  const bool coversname = g->selectionmode() == Tselectionmode::disjunctcolumns
                              ? g->columnpicked(namecol)
                              : s.left <= namecol && s.right >= namecol;
  if (rowattributesCheck->isChecked() && coversname) {
    key = namecol;
    count = std::max(count, 1);
  }
  if (count == 0) {
    dialogs().showerror(QStringLiteral("No sort columns selected"));
    return;
  }
  undosave(false);
  Tsheetwriter w(*this, sheet, false);
  const QChar separator = localedecimalseparator();
  g->sortrows(std::max(key, namecol), firstdatarow, g->rowcount() - 1, descending,
              [separator](const QString& text) { return TmainForm::mainGridSortKey(text, separator); });
  w.markchanged();
  w.commit();
}

// Swaps rows and columns of the used area, names included: old cell (c, r)
// goes to (r + 1, c - 1). The sheet keeps one empty row and column beyond the
// block; every column becomes "-" and every row black dots.
void TmainForm::MenuItemTransposeClick() {
  const int sheet = currentsheet();
  Tgrid* g = sheetgrid(sheet);
  int maxrow = 0, maxcol = 0;
  boundgrid(sheet, maxrow, maxcol);
  if (maxrow < firstdatarow || maxcol < firstdatacol) return;
  Tsheetwriter w(*this, sheet, false);
  std::vector<QStringList> block;
  for (int r = namerow; r <= maxrow; ++r) {
    QStringList row;
    for (int c = namecol; c <= maxcol; ++c) row.append(g->cells(c, r));
    block.push_back(std::move(row));
  }
  g->setrowcount(maxcol + 1);
  g->setcolcount(maxrow + 3);
  for (int r = namerow; r <= maxrow; ++r)
    for (int c = namecol; c <= maxcol; ++c) g->setcell(r + 1, c - 1, block[r - namerow][c - namecol]);
  const int lastrow = g->rowcount() - 1, lastcol = g->colcount() - 1;
  for (int c = firstdatacol; c <= lastcol; ++c) {
    g->setheaderpicture(c, QImage());
    g->setcell(c, typerow, QStringLiteral("-"));
    g->setcell(c, lastrow, QString());
  }
  for (int r = firstdatarow; r <= lastrow; ++r) {
    setdefaultrow(g, r, g->cells(namecol, r));  // keeps the name
    g->setcell(lastcol, r, QString());
  }
  g->setcell(namecol, lastrow, QString::number(lastrow - 2));
  followtypes(sheet);
  sheetview(sheet)->scrolltofirst(1, 1);
  w.markchanged();
  w.commit();
}

}  // namespace vemra
