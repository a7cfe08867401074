// The sheet model: layout of a new sheet, repair after loading, number-text
// normalisation, the row switch, symbol names and the extent of the selection
// and of the used area. Grid coordinates are (column, row); the first data
// row is 3 and the first data column 4.

#include <QCheckBox>
#include <QTabWidget>

#include <files/changecommas.h>
#include <numerics/numbertext.h>
#include <platform/alphacolors.h>
#include <sheet/sheetlayout.h>

#include "mainUnit.h"

namespace vemra {

// Lays out blank sheets, repairs loaded ones and answers questions about which cells count. The
// text in the type row steers much of this: a "Switch" column holds check boxes, so its boxes are
// removed on a reset, it decides whether a row is on, and it is left out of the selected extent.
// initializeGrid and fixgrid both write between beginupdate and endupdate, and both fall back on
// the same defaults: Black, Dot, the row number and the type "-".
void TmainForm::initializeGrid(int sheet) {
  Tgrid* g = sheetgrid(sheet);
  g->beginupdate();
  g->setrowcount(newsheetrows);
  g->setcolcount(newsheetcols);
  // This must run before the clearing below, which wipes the type texts that tell where the check
  // boxes are.
  for (int c = firstdatacol; c < newsheetcols; ++c)
    if (g->cells(c, typerow) == QLatin1String("Switch"))
      for (int r = firstdatarow; r < newsheetrows; ++r) g->removecheckbox(c, r);
  g->clearcells(1, 1, newsheetcols - 1, newsheetrows - 1);
  for (int r = firstdatarow; r < newsheetrows; ++r) {
    const QString number = QString::number(r - 2);
    g->setcell(0, r, number);
    g->setcell(colorcol, r, QStringLiteral("Black"));
    g->setcell(symbolcol, r, QStringLiteral("Dot"));
    g->setcell(namecol, r, number);
    g->setcellcolor(colorcol, r, claBlack);
    g->setcellcolor(symbolcol, r, claAntiquewhite);
    g->setcellcolor(namecol, r, claAntiquewhite);
  }
  for (int c = firstdatacol; c < newsheetcols; ++c) {
    // Column 4 gives 65, "A", and column 5 gives "B"; "Z" is reached at column 29.
    const QString letter(QChar(c + 61));
    g->setcell(c, 0, letter);
    g->setcell(c, typerow, QStringLiteral("-"));
    g->setcell(c, namerow, letter);
    g->setcellcolor(c, typerow, claAntiquewhite);
    g->setcellcolor(c, namerow, claAntiquewhite);
    g->setheaderpicture(c, QImage());
  }
  g->setcell(colorcol, 0, QStringLiteral("Color"));
  g->setcell(symbolcol, 0, QStringLiteral("Symbol"));
  g->setcell(namecol, 0, QStringLiteral("Name"));
  g->setcell(0, typerow, QStringLiteral("Type"));
  g->setcell(0, namerow, QStringLiteral("Name"));
  // Zero height hides the attribute rows, and zero width the attribute columns below, which
  // matches the two boxes being unchecked.
  g->setrowheight(typerow, 0);
  g->setrowheight(namerow, 0);
  for (int c = colorcol; c <= namecol; ++c) g->setcolwidth(c, 0);
  g->setfixedrows(firstdatarow);
  g->setfixedcols(firstdatacol);
  rowattributesCheck->setChecked(false);
  columnattributesCheck->setChecked(false);
  g->setfocusedcell(1, 1);
  g->setselectionmode(Tselectionmode::cellrange);
  g->setselection({firstdatacol, firstdatarow, firstdatacol, firstdatarow});
  g->endupdate();
}

void TmainForm::fixgrid(int sheet) {
  Tgrid* g = sheetgrid(sheet);
  g->beginupdate();
  for (int r = firstdatarow; r < g->rowcount(); ++r) {
    TalphaColor color = claBlack;
    if (g->cellempty(colorcol, r) || !texttoalphacolor(g->cells(colorcol, r), color)) {
      g->setcell(colorcol, r, QStringLiteral("Black"));
      // The failed conversion had color by reference, so it is set again before it is used for the
      // cell.
      color = claBlack;
    }
    g->setcellcolor(colorcol, r, color);
    const QString symbol = g->cells(symbolcol, r);
    // validsymbol returns a known name unchanged, so a difference means the name is not in the
    // list.
    if (validsymbol(symbol) != symbol) g->setcell(symbolcol, r, QStringLiteral("Dot"));
    if (g->cellempty(namecol, r)) g->setcell(namecol, r, QString::number(r - 2));
  }
  for (int c = firstdatacol; c < g->colcount(); ++c)
    if (!columntypes().contains(g->cells(c, typerow))) g->setcell(c, typerow, QStringLiteral("-"));
  g->endupdate();
}

void TmainForm::changecommas(QString& s) { changecommas(s, localedecimalseparator()); }

// The qualifier is needed: the member name hides the namespace function, and an unqualified call
// would recurse without end.
void TmainForm::changecommas(QString& s, QChar separator) { vemra::changecommas(s, separator); }

// The leftmost Switch column of the current sheet decides and later ones are ignored. Without such
// a column every row is on.
bool TmainForm::rowswitchon(int row) const {
  const Tgrid* g = currentgrid();
  for (int c = firstdatacol; c < g->colcount(); ++c)
    if (g->cells(c, typerow) == QLatin1String("Switch")) return g->checkboxstate(c, row);
  return true;
}

QString TmainForm::validsymbol(const QString& s) {
  // The list's own text: the many rows of one symbol then share it.
  const qsizetype known = symbolnames().indexOf(s);
  return known >= 0 ? symbolnames()[known] : QStringLiteral("Dot");
}

// Returns the number of columns with a selected, filled cell. Filled cells selected at (5, 4) and
// (7, 9) give rows 4 to 9, columns 5 to 7 and the result 2, as column 6 adds nothing.
int TmainForm::boundselected(int sheet, int& toprow, int& botrow, int& leftcol, int& rightcol) const {
  const Tgrid* g = sheetgrid(sheet);
  // With nothing found these limits stay reversed, top above bottom, so a caller must check for a
  // result of 0 before using them.
  toprow = 2147483647;
  botrow = -2147483647;
  leftcol = 2147483647;
  rightcol = -2147483647;
  int count = 0;
  for (int c = firstdatacol; c < g->colcount(); ++c) {
    if (g->cells(c, typerow) == QLatin1String("Switch")) continue;
    bool found = false;
    for (int r = firstdatarow; r < g->rowcount(); ++r) {
      if (!g->isselected(c, r) || g->cellempty(c, r)) continue;
      toprow = std::min(toprow, r);
      botrow = std::max(botrow, r);
      leftcol = std::min(leftcol, c);
      rightcol = std::max(rightcol, c);
      found = true;
    }
    if (found) ++count;
  }
  return count;
}

void TmainForm::boundgrid(int sheet, int& maxrow, int& maxcol) const {
  databounds(sheetgrid(sheet), maxrow, maxcol);
}

// Undo and redo call this after writing the cell texts, because restorestate leaves the check
// boxes to it.
void TmainForm::followtypes(int sheet) { followcolumntypes(sheetgrid(sheet)); }

}  // namespace vemra
