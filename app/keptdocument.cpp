/*
 * Sets a main window's document aside and can put it back. The constructor swaps the grids'
 * contents and moves the undo lists out of the window, but copies the settings and the forest;
 * restore() reverses this, handing the forest over, and is meant to run at most once per object.
 * Sheets are numbered 1 and 2, their kept entries 0 and 1.
 */
#include "keptdocument.h"

#include <QCheckBox>
#include <QTabWidget>

#include <utility>

#include <platform/gridview.h>

#include "mainUnit.h"

namespace vemra {

namespace {
// Returned by reference, so that callers can empty or replace the window's own list in place.
std::vector<undostateP>& undostates(TmainForm& main, int sheet) {
  return sheet == 1 ? main.undostatelist1 : main.undostatelist2;
}
int& undopointer(TmainForm& main, int sheet) { return sheet == 1 ? main.undopt1 : main.undopt2; }

// Copies tree by tree into a new list that the caller owns and must release with freetreelist().
Ttreelist* copyforest(const Ttreelist& forest) {
  auto* copy = new Ttreelist;
  for (const treeT* tree : forest) {
    treeP t = nullptr;
    copytree(tree, t);
    copy->append(t);
  }
  return copy;
}
}  // namespace

Tkeptdocument::Tkeptdocument(TmainForm& main)
    : rowattributes_(main.rowattributesCheck->isChecked()),
      columnattributes_(main.columnattributesCheck->isChecked()),
      path_(main.PathName),
      caption_(main.windowTitle()),
      pathisnative_(main.pathisnative),
      dirty_(main.dirtyflag),
      doundo_(main.doundo),
      decimalsep_(main.decimalsep),
      decimalsindex_(main.decimalsindex),
      symbitmaps_(main.symbitmaps),
      symbitmapnames_(main.symbitmapnames),
      landmarkpolygons_(main.landmarkpolygons),
      forest_(copyforest(*main.mainForest)) {
  for (int sheet : {1, 2}) {
    Tsheet& kept = sheets_[static_cast<std::size_t>(sheet - 1)];
    kept.name = main.sheetTabs->tabText(sheet - 1);
    // The scroll position is read before the swap, while the view still shows the document being
    // kept.
    kept.firstcol = main.sheetview(sheet)->firstvisiblecol();
    kept.firstrow = main.sheetview(sheet)->firstvisiblerow();
    kept.grid.swapcontents(*main.sheetgrid(sheet));
    // The window is left with an empty undo list and the pointer at -1.
    kept.undostates = std::exchange(undostates(main, sheet), {});
    kept.undopointer = std::exchange(undopointer(main, sheet), -1);
  }
}

// After restore() forest_ is null, since its trees then belong to the main window.
Tkeptdocument::~Tkeptdocument() { freetreelist(forest_); }

void Tkeptdocument::restore(TmainForm& main) {
  // The switches first: they size the attribute rows and columns of both
  // grids, whose kept contents then come back with their own sizes.
  main.rowattributesCheck->setChecked(rowattributes_);
  main.columnattributesCheck->setChecked(columnattributes_);
  for (int sheet : {1, 2}) {
    Tsheet& kept = sheets_[static_cast<std::size_t>(sheet - 1)];
    // The contents the window held until now end up in kept.grid and go away with this object.
    main.sheetgrid(sheet)->swapcontents(kept.grid);
    main.sheetTabs->setTabText(sheet - 1, kept.name);
    // Scrolling follows the swap, because the kept cell may not exist in the grid before it.
    main.sheetview(sheet)->scrolltofirst(kept.firstcol, kept.firstrow);
    undostates(main, sheet) = std::move(kept.undostates);
    undopointer(main, sheet) = kept.undopointer;
  }
  main.PathName = path_;
  main.setWindowTitle(caption_);
  main.pathisnative = pathisnative_;
  main.dirtyflag = dirty_;
  main.doundo = doundo_;
  main.decimalsep = decimalsep_;
  main.decimalsindex = decimalsindex_;
  main.symbitmaps = symbitmaps_;
  main.symbitmapnames = symbitmapnames_;
  main.landmarkpolygons = landmarkpolygons_;
  // The window's present forest is released before its pointer is overwritten; nulling forest_
  // keeps the destructor from freeing the trees handed over.
  freetreelist(main.mainForest);
  main.mainForest = std::exchange(forest_, nullptr);
}

}  // namespace vemra
