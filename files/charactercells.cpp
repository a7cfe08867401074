/*
 * Checks the data cells row by row before a file is written and stops at the first unsuitable one,
 * so the user sees one message.
 */
#include "charactercells.h"

#include <platform/dialogs.h>
#include <platform/grid.h>
#include <sheet/sheetlayout.h>

namespace vemra {

namespace {
bool writablestate(const QString& text, QStringView refused) {
  if (text.isEmpty()) return true;
  // size() counts UTF-16 units, so a character stored as a surrogate pair counts as two and is
  // refused.
  return text.size() == 1 && !text[0].isSpace() && !refused.contains(text[0]);
}
}  // namespace

bool writablestates(const Tgrid* g, int maxrow, int maxcol, const QString& format, QStringView refused) {
  // A sheet without data rows or columns skips the loops and passes.
  for (int r = firstdatarow; r <= maxrow; ++r)
    for (int c = firstdatacol; c <= maxcol; ++c)
      if (!writablestate(g->cells(c, r), refused)) {
        dialogs().showerror(QStringLiteral("The cell of row %1, column %2 cannot be written to a %3 file (one character per cell)")
                                .arg(g->cells(namecol, r), g->cells(c, namerow), format));
        return false;
      }
  return true;
}

}  // namespace vemra
