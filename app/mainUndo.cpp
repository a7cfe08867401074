// Recording of undo states: after each change of a sheet, a copy of its cells
// becomes the sheet's new current state.

#include <platform/gridview.h>

#include "mainUnit.h"

namespace vemra {

namespace {
constexpr int maxundogridsize = 1000;  // rows and columns of a recordable grid
constexpr int maxwholegridstates = 10;

int firstvisiblerow(const TgridView* view) {
  const int r = view->rowAt(0);
  return r < 0 ? 0 : r + view->gridmodel()->rowoffset();
}

int firstvisiblecol(const TgridView* view) {
  const int c = view->columnAt(0);
  return c < 0 ? 0 : c + view->gridmodel()->coloffset();
}
}  // namespace

void TmainForm::undosave(bool bound) {
  const int sheet = currentsheet();
  const Tgrid* g = sheetgrid(sheet);
  if (!doundo || g->rowcount() > maxundogridsize || g->colcount() > maxundogridsize) return;

  auto state = std::make_unique<undostateT>();
  state->rowcount = g->rowcount();
  state->colcount = g->colcount();
  state->cursrow = firstvisiblerow(sheetview(sheet));
  state->curscol = firstvisiblecol(sheetview(sheet));
  state->formcaption = windowTitle();
  if (bound) {
    boundgrid(sheet, state->maxrow, state->maxcol);
  } else {
    state->maxrow = g->rowcount() - 1;
    state->maxcol = g->colcount() - 1;
  }
  state->stringlistlist.reserve(static_cast<std::size_t>(std::max(state->maxrow, 0)));
  for (int r = 1; r <= state->maxrow; ++r) {
    QStringList row;
    row.reserve(state->maxcol);
    for (int c = 1; c <= state->maxcol; ++c) row.append(g->cells(c, r));
    state->stringlistlist.push_back(std::move(row));
  }

  std::vector<undostateP>& list = undolist(sheet);
  int& pointer = undopointer(sheet);
  while (static_cast<int>(list.size()) > pointer + 1) {
    dispose_undostate(list.back());
    list.pop_back();
  }
  list.push_back(std::move(state));

  const auto wholegrids = std::count_if(list.begin(), list.end(),
                                        [](const undostateP& s) { return s->wholegrid; });
  if (wholegrids > maxwholegridstates) {
    // Remove from the front up to and including the first whole-grid state.
    auto end = std::find_if(list.begin(), list.end(), [](const undostateP& s) { return s->wholegrid; });
    for (auto it = list.begin(); it <= end; ++it) dispose_undostate(*it);
    list.erase(list.begin(), end + 1);
  }
  pointer = static_cast<int>(list.size()) - 1;
  if (!first) dirtyflag = true;
}

void TmainForm::dispose_undostate(undostateP& state) { state.reset(); }

}  // namespace vemra
