// Excel workbooks (.xls). Reading takes the first worksheet (through FreeXL)
// into a sheet, its first column and row placed where the import settings
// dialog says (the same layouts as the text-import window). Writing
// puts the current sheet with its attribute rows and columns (grid column 1
// and row 1 at the worksheet's A1) into a workbook of our own making, so that
// reading it with the layout "Colors, symbols, names, data" and "Types,
// names, data" gives the sheet back. Data cells that are numbers become
// number cells, every other cell a text cell; a number cell reads back as the
// shortest text of exactly its value (all 17 digits where they are needed, and
// "-0"). A file whose structure does not hold together is refused before the
// reader library sees it.

#include "excel.h"

#include <QFile>

#include <freexl.h>

#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/fileerror.h>
#include <platform/textfile.h>
#include <sheet/sheetfill.h>
#include <sheet/sheetlayout.h>

#include "xlscheck.h"
#include "xlswriter.h"

namespace vemra {

namespace {
// Closes a FreeXL handle however the reading ends.
class Tfreexl {
 public:
  ~Tfreexl() { freexl_close(handle); }
  const void* handle = nullptr;
};

[[noreturn]] void notreadable() {
  throw Tfileerror{QStringLiteral("Could not read the Excel file: it is not an .xls workbook or it is damaged")};
}

QString celltext(const FreeXL_CellValue& cell) {
  switch (cell.type) {
    case FREEXL_CELL_INT: return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: return exactfloattext(cell.value.double_value, 0, localedecimalseparator());
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return QString::fromUtf8(cell.value.text_value);
    default: return QString();
  }
}

// The text of a cell as written: "Switch" cells as "1" or "0".
QString exportedtext(const Tgrid* g, int c, int r) {
  if (r >= firstdatarow && c >= firstdatacol && g->cells(c, typerow) == QLatin1String("Switch"))
    return g->checkboxstate(c, r) ? QStringLiteral("1") : QStringLiteral("0");
  return g->cells(c, r);
}
}  // namespace

int readexcel(const QString& path, Tgrid* g, const Tcellplacement& placement) {
  int startcol = 0, startrow = 0;
  if (!placement(startcol, startrow)) return 1;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw Tfileerror{QStringLiteral("Could not open file")};
  if (!xlsstructureok(file.readAll())) notreadable();
  file.close();
  Tfreexl xls;
  if (freexl_open(QFile::encodeName(path).constData(), &xls.handle) != FREEXL_OK) notreadable();
  unsigned int sheets = 0, password = 0;
  if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0) notreadable();
  if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
    throw Tfileerror{QStringLiteral("Password-protected Excel files cannot be read")};
  unsigned int rows = 0;
  unsigned short cols = 0;
  if (freexl_select_active_worksheet(xls.handle, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(xls.handle, &rows, &cols) != FREEXL_OK)
    notreadable();
  {
    Tsheetfill fill(g, [](int c) { return QString::number(c - 3); });
    for (unsigned int r = 0; r < rows; ++r)
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue cell;
        if (freexl_get_cell_value(xls.handle, r, c, &cell) != FREEXL_OK) notreadable();
        const QString text = celltext(cell);
        if (!text.isEmpty()) fill.set(startcol + c, startrow + static_cast<int>(r), text);
      }
  }
  followcolumntypes(g);
  return 0;
}

bool writeexcel(const QString& path, const Tgrid* g) {
  int maxrow = 0, maxcol = 0;
  databounds(g, maxrow, maxcol);
  maxrow = std::max(maxrow, namerow);
  maxcol = std::max(maxcol, namecol);
  if (maxrow > Txlsworkbook::maxrows || maxcol > Txlsworkbook::maxcols) {
    dialogs().showerror(QStringLiteral("The sheet is too large for an Excel file (at most 65536 rows and 256 columns)"));
    return true;
  }
  const QChar separator = localedecimalseparator();
  Txlsworkbook book;
  for (int r = 1; r <= maxrow; ++r)
    for (int c = 1; c <= maxcol; ++c) {
      const QString text = exportedtext(g, c, r);
      if (text.isEmpty()) continue;
      double value = 0;
      if (r >= firstdatarow && c >= firstdatacol && g->cells(c, typerow) != QLatin1String("String") &&
          texttofloat(text, separator, value) && std::isfinite(value)) {
        book.number(r - 1, c - 1, value);
      } else if (text.size() > Txlsworkbook::maxtext) {
        dialogs().showerror(QStringLiteral("A cell text is too long for an Excel file (at most 32767 characters)"));
        return true;
      } else {
        book.text(r - 1, c - 1, text);
      }
    }
  QString error;
  if (writefilesafely(path, book.bytes(QStringLiteral("Sheet1")), error)) return false;
  dialogs().showerror(error);
  return true;
}

}  // namespace vemra
