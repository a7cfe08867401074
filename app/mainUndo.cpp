// Undo and redo. Each sheet keeps a list of recorded states, each the sheet
// after a change: a copy of its cells (whole-grid state) or the new text of
// one edited cell (cell state). Undo rebuilds the sheet from the whole-grid
// state before the current one and replays the cell states after it; redo
// applies the next state. Opening a file starts both histories afresh, so
// that Undo never brings back another file's data under this file's path.

#include <platform/dialogs.h>
#include <platform/gridview.h>
#include <sheet/sheetfill.h>
#include <sheet/sheetlayout.h>

#include "mainUnit.h"

namespace vemra {

namespace {
// A whole-grid state holds at most as many cells as a 1000 x 1000 grid. A
// sheet whose state would hold more is not recorded, and its older history
// goes, so that Undo never returns past a change it did not record.
constexpr long long maxundocells = 1000LL * 1000;
constexpr int maxwholegridstates = 10;

// The header picture of a column type; any other text keeps the picture.
void settypepicture(Tgrid* g, int c, const QString& type) {
  if (columntypes().contains(type)) g->setheaderpicture(c, typepicture(type));
}
}  // namespace

void TmainForm::undosave(bool bound) { undosave(currentsheet(), bound); }

void TmainForm::recordchange(int sheet, bool bound) {
  dirtyflag = true;
  undosave(sheet, bound);
}

void TmainForm::undosave(int sheet, bool bound) {
  if (!doundo) return;
  const Tgrid* g = sheetgrid(sheet);
  int maxrow = g->rowcount() - 1, maxcol = g->colcount() - 1;
  if (bound) boundgrid(sheet, maxrow, maxcol);

  if (static_cast<long long>(maxrow) * maxcol > maxundocells) {
    dropundohistory(sheet);
    if (!first) dirtyflag = true;
    return;
  }

  auto state = std::make_unique<undostateT>();
  state->rowcount = g->rowcount();
  state->colcount = g->colcount();
  state->cursrow = sheetview(sheet)->firstvisiblerow();
  state->curscol = sheetview(sheet)->firstvisiblecol();
  state->formcaption = windowTitle();
  state->maxrow = maxrow;
  state->maxcol = maxcol;
  state->stringlistlist.reserve(static_cast<std::size_t>(std::max(maxrow, 0)));
  for (int r = 1; r <= maxrow; ++r) {
    QStringList row;
    row.reserve(maxcol);
    for (int c = 1; c <= maxcol; ++c) row.append(g->cells(c, r));
    state->stringlistlist.push_back(std::move(row));
  }
  appendundostate(sheet, std::move(state));

  std::vector<undostateP>& list = undolist(sheet);
  const auto wholegrids = std::count_if(list.begin(), list.end(),
                                        [](const undostateP& s) { return s->wholegrid; });
  if (wholegrids > maxwholegridstates) {
    // Remove from the front up to and including the first whole-grid state.
    auto end = std::find_if(list.begin(), list.end(), [](const undostateP& s) { return s->wholegrid; });
    for (auto it = list.begin(); it <= end; ++it) dispose_undostate(*it);
    list.erase(list.begin(), end + 1);
    undopointer(sheet) = static_cast<int>(list.size()) - 1;
  }
  if (!first) dirtyflag = true;
}

void TmainForm::undosavecell(int sheet, int c, int r) {
  const Tgrid* g = sheetgrid(sheet);
  auto state = std::make_unique<undostateT>();
  state->wholegrid = false;
  state->rowcount = g->rowcount();
  state->colcount = g->colcount();
  state->cursrow = sheetview(sheet)->firstvisiblerow();
  state->curscol = sheetview(sheet)->firstvisiblecol();
  state->cellrow = r;
  state->cellcol = c;
  state->cellstring = g->cells(c, r);
  state->maxrow = g->rowcount() - 1;
  state->maxcol = g->colcount() - 1;
  state->formcaption = windowTitle();
  appendundostate(sheet, std::move(state));
  dirtyflag = true;
}

// Drops the redo states and makes the new state the current one.
void TmainForm::appendundostate(int sheet, undostateP state) {
  std::vector<undostateP>& list = undolist(sheet);
  int& pointer = undopointer(sheet);
  while (static_cast<int>(list.size()) > pointer + 1) {
    dispose_undostate(list.back());
    list.pop_back();
  }
  list.push_back(std::move(state));
  pointer = static_cast<int>(list.size()) - 1;
}

void TmainForm::dispose_undostate(undostateP& state) { state.reset(); }

void TmainForm::dropundohistory(int sheet) {
  std::vector<undostateP>& list = undolist(sheet);
  for (undostateP& s : list) dispose_undostate(s);
  list.clear();
  undopointer(sheet) = -1;
}

void TmainForm::undo() {
  const int sheet = currentsheet();
  const std::vector<undostateP>& list = undolist(sheet);
  const int p = undopointer(sheet);
  int k = p - 1;
  while (k >= 0 && !list[k]->wholegrid) --k;
  if (k < 0) {
    dialogs().showerror(QStringLiteral("Cannot undo"));
    return;
  }
  Tgrid* g = sheetgrid(sheet);
  doundo = false;
  g->beginupdate();
  restorestate(sheet, *list[k]);
  for (int i = k + 1; i < p; ++i) replaycell(sheet, *list[i]);
  followtypes(sheet);
  g->endupdate();
  undopointer(sheet) = p - 1;
  doundo = true;
  dirtyflag = true;
}

void TmainForm::redo() {
  const int sheet = currentsheet();
  const std::vector<undostateP>& list = undolist(sheet);
  const int p = undopointer(sheet);
  if (p >= static_cast<int>(list.size()) - 1) {
    dialogs().showerror(QStringLiteral("Cannot redo"));
    return;
  }
  Tgrid* g = sheetgrid(sheet);
  const undostateT& s = *list[p + 1];
  doundo = false;
  g->beginupdate();
  if (s.wholegrid) {
    restorestate(sheet, s);
  } else {
    g->setrowcount(s.rowcount);
    g->setcolcount(s.colcount);
    sheetview(sheet)->scrolltofirst(s.curscol, s.cursrow);
    setWindowTitle(s.formcaption);
    replaycell(sheet, s);
  }
  followtypes(sheet);
  g->endupdate();
  undopointer(sheet) = p + 1;
  doundo = true;
  dirtyflag = true;
}

// Rebuilds a sheet from a whole-grid state. Check boxes follow afterwards
// (followtypes).
void TmainForm::restorestate(int sheet, const undostateT& w) {
  Tgrid* g = sheetgrid(sheet);
  const int r0 = g->rowcount(), c0 = g->colcount();
  g->setrowcount(w.rowcount);
  g->setcolcount(w.colcount);
  sheetview(sheet)->scrolltofirst(w.curscol, w.cursrow);
  setWindowTitle(w.formcaption);
  for (int r = 1; r <= w.maxrow; ++r) {
    const QStringList& row = w.stringlistlist[static_cast<std::size_t>(r - 1)];
    for (int c = 1; c <= w.maxcol; ++c) {
      if (r == typerow && c >= firstdatacol) settypepicture(g, c, row[c - 1]);
      g->setcell(c, r, row[c - 1]);
    }
  }
  for (int r = firstdatarow; r <= w.maxrow; ++r) setrowcolor(g, r);
  // A state of the used area only: the data cells beyond it were empty.
  const int lastrow = w.rowcount - 1, lastcol = w.colcount - 1;
  g->clearcells(std::max(w.maxcol + 1, firstdatacol), firstdatarow, lastcol, lastrow);
  g->clearcells(firstdatacol, std::max(w.maxrow + 1, firstdatarow), lastcol, lastrow);
  // Rows and columns the restore added beyond the saved area.
  for (int r = std::max({r0, w.maxrow + 1, firstdatarow}); r <= lastrow; ++r)
    setdefaultrow(g, r, QString::number(r));
  for (int c = std::max({c0, w.maxcol + 1, firstdatacol}); c <= lastcol; ++c)
    setnewcolumn(g, c, QString::number(c));
}

// Writes the text of a cell state. A column that becomes "Switch" gets a
// checked box in every data row, as choosing the type did.
void TmainForm::replaycell(int sheet, const undostateT& s) {
  Tgrid* g = sheetgrid(sheet);
  const int c = s.cellcol, r = s.cellrow;
  if (c >= g->colcount()) g->setcolcount(std::max(s.colcount, c + 1));
  if (r >= g->rowcount()) g->setrowcount(std::max(s.rowcount, r + 1));
  if (r == typerow && c >= firstdatacol) {
    settypepicture(g, c, s.cellstring);
    if (s.cellstring == QLatin1String("Switch") && g->cells(c, r) != QLatin1String("Switch"))
      for (int row = firstdatarow; row < g->rowcount(); ++row) g->addcheckbox(c, row, true);
  }
  g->setcell(c, r, s.cellstring);
  if (c == colorcol && r >= firstdatarow) setrowcolor(g, r);
}

}  // namespace vemra
