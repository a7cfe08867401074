// Find and replace in the current sheet, and renaming a sheet by a double
// click on its tab. "Find" goes down each column and on to the next column
// to the right, wrapping from the last column to the first, and remembers
// where to go on; "Replace" rewrites every matching selected cell at once.
// Both take the find text "empty" (in any letter case) for an empty cell.

#include <QCheckBox>
#include <QTabWidget>

#include <platform/dialogs.h>
#include <platform/finddialogs.h>
#include <platform/gridview.h>
#include <sheet/sheetlayout.h>
#include <kit/sheetwriter.h>

#include "mainUnit.h"

namespace vemra {

namespace {
bool emptykeyword(const QString& f) { return f.toUpper() == QLatin1String("EMPTY"); }

// Whether a cell's text s matches the find text f.
bool cellmatches(const QString& s, const QString& f, bool casesensitive, bool wholeword) {
  if (s.isEmpty() && emptykeyword(f)) return true;
  const QString text = casesensitive ? s : s.toUpper();
  const QString find = casesensitive ? f : f.toUpper();
  return wholeword ? text == find : text.contains(find);
}

// The new text of a cell for "Replace"; false when the cell is not rewritten.
bool replaced(const QString& s, const QString& f, const QString& t, bool casesensitive, bool wholeword,
              QString& result) {
  if (s.isEmpty() && emptykeyword(f)) {
    result = t;
    return true;
  }
  if (wholeword) {
    result = t;
    return casesensitive ? s == f : s.toUpper() == f.toUpper();
  }
  result = s;
  result.replace(f, t, casesensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
  return result != s;
}

const QString notfound = QStringLiteral("Not found");
}  // namespace

int TmainForm::firstfindcol() const { return rowattributesCheck->isChecked() ? 1 : firstdatacol; }

int TmainForm::firstfindrow() const { return columnattributesCheck->isChecked() ? 1 : firstdatarow; }

void TmainForm::MenuItemFindClick() {
  finddialog->show();
  finddialog->raise();
  finddialog->activateWindow();
}

void TmainForm::MenuItemReplaceClick() {
  replacedialog->show();
  replacedialog->raise();
  replacedialog->activateWindow();
}

void TmainForm::findDialogFind() {
  const QString f = finddialog->findtext();
  if (f.isEmpty()) return;
  const bool casesensitive = finddialog->casesensitive(), wholeword = finddialog->wholeword();
  Tgrid* g = currentgrid();
  const int firstcol = firstfindcol(), firstrow = firstfindrow();
  const int cols = g->colcount(), rows = g->rowcount();
  if (firstcol >= cols || firstrow >= rows) {
    dialogs().showerror(notfound);
    return;
  }
  // A start outside this sheet (rows or columns removed since, or the other
  // sheet is smaller) becomes its first cell, so the search ends where it
  // began.
  if (findstartcol < firstcol || findstartcol >= cols || findstartrow < firstrow || findstartrow >= rows) {
    findstartcol = firstcol;
    findstartrow = firstrow;
  }
  const auto advance = [&](int& c, int& r) {
    if (++r < rows) return;
    r = firstrow;
    if (++c >= cols) c = firstcol;
  };
  int c = findstartcol, r = findstartrow;
  while (!cellmatches(g->cells(c, r), f, casesensitive, wholeword)) {
    advance(c, r);
    if (c == findstartcol && r == findstartrow) {
      dialogs().showerror(notfound);
      return;
    }
  }
  g->beginupdate();
  g->setselectionmode(Tselectionmode::cellrange);
  g->setselection({c, r, c, r});
  g->setfocusedcell(c, r);
  g->endupdate();
  sheetview(currentsheet())->scrolltofirst(c, r);
  findstartcol = c;
  findstartrow = r;
  advance(findstartcol, findstartrow);
}

void TmainForm::replaceDialogReplace() {
  const QString f = replacedialog->findtext(), t = replacedialog->replacetext();
  if (f.isEmpty()) return;
  const bool casesensitive = replacedialog->casesensitive(), wholeword = replacedialog->wholeword();
  Tsheetwriter w(*this, currentsheet());
  const Tgrid* g = w.grid();
  int written = 0;
  for (int c = 0; c < g->colcount(); ++c) {
    if (!g->colselected(c)) continue;
    for (int r = 0; r < g->rowcount(); ++r) {
      QString result;
      if (!g->isselected(c, r) || !replaced(g->cells(c, r), f, t, casesensitive, wholeword, result)) continue;
      w.settext(c, r, result);
      ++written;
    }
  }
  if (written > 0)
    w.commit();
  else
    dialogs().showerror(notfound);
}

void TmainForm::renamesheet(int tab) {
  QString name;
  if (dialogs().inputquery(QStringLiteral("Rename sheet"), QStringLiteral("New sheet name:"), name) &&
      !name.isEmpty())
    sheetTabs->setTabText(tab, name);
}

void TmainForm::TabItem1DblClick() { renamesheet(0); }

void TmainForm::TabItem2DblClick() { renamesheet(1); }

}  // namespace vemra
