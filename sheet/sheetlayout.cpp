/*
 * Supplies the name lists of a sheet and keeps what its cells show in step with their text. The
 * attribute cells are the source: setrowcolor() derives a colour from the "Color" text, and
 * followcolumntypes() derives pictures and check boxes from the "Type" row, so both have to run
 * again after those texts change.
 */
#include "sheetlayout.h"

#include <algorithm>

#include <platform/alphacolors.h>
#include <platform/grid.h>

namespace vemra {

const QStringList& columntypes() {
  static const QStringList types{"-", "Group", "Ordinal", "Nominal", "Binary", "String", "Switch"};
  return types;
}

const QStringList& symbolnames() {
  static const QStringList names{
      "Dot",     "Plus",    "Square",  "Fill square", "X",           "O",           "Diamond",
      "Star",    "Triangle", "Dash",   "Bar",         "Oval",        "Fill triang", "Inv. triang",
      "Fill inv. tri", "Fill diamond", "Image 1", "Image 2", "Image 3", "Image 4", "Image 5",
      "Image 6", "Image 7", "Image 8", "Label text"};
  return names;
}

const QStringList& symbolpicklist() {
  static const QStringList items = [] {
    // Filtering leaves the 16 drawn symbols in their own order; the label and the 8 images are
    // then appended, which makes 25 again.
    QStringList list;
    for (const QString& name : symbolnames())
      if (name != QLatin1String("Label text") && !name.startsWith(QLatin1String("Image "))) list.append(name);
    list.append(QStringLiteral("Label text"));
    for (int i = 1; i <= 8; ++i) list.append(QStringLiteral("Image %1").arg(i));
    return list;
  }();
  return items;
}

void setdefaultrow(Tgrid* g, int r, const QString& name) {
  g->setcell(colorcol, r, QStringLiteral("Black"));
  g->setcellcolor(colorcol, r, claBlack);
  g->setcell(symbolcol, r, QStringLiteral("Dot"));
  g->setcell(namecol, r, name);
}

void setrowcolor(Tgrid* g, int r) {
  TalphaColor color = claBlack;
  if (!texttoalphacolor(g->cells(colorcol, r), color)) color = claBlack;
  g->setcellcolor(colorcol, r, color);
}

void databounds(const Tgrid* g, int& maxrow, int& maxcol) {
  maxrow = 0;
  maxcol = 0;
  for (int c = firstdatacol; c < g->colcount(); ++c)
    for (int r = firstdatarow; r < g->rowcount(); ++r)
      if (!g->cellempty(c, r)) {
        // The two maxima are independent: filled cells at column 5, row 10 and column 9, row 4
        // give row 10 and column 9, though that cell itself may be empty.
        maxrow = std::max(maxrow, r);
        maxcol = std::max(maxcol, c);
      }
}

void followcolumntypes(Tgrid* g) {
  g->beginupdate();
  for (int c = firstdatacol; c < g->colcount(); ++c) {
    const QString type = g->cells(c, typerow);
    // A text that is not a known type leaves the header picture as it was, while its check boxes
    // are still removed below.
    if (columntypes().contains(type)) g->setheaderpicture(c, typepicture(type));
    const bool isswitch = type == QLatin1String("Switch");
    for (int r = firstdatarow; r < g->rowcount(); ++r) {
      if (!isswitch) {
        g->removecheckbox(c, r);
      } else if (!g->hascheckbox(c, r)) {
        // Only cells without a box get here, so running this again keeps the state of existing
        // boxes.
        const QString text = g->cells(c, r);
        g->addcheckbox(c, r, text == QLatin1String("1") || text == g->checktext());
      }
    }
  }
  g->endupdate();
}

}  // namespace vemra
