// The "Text (*.txt)" export: the data area of the current sheet as
// fixed-width text in UTF-16 (little-endian, with byte-order mark), lines
// ending CR LF. Each column is as wide as the longest text of its grid column
// (attribute and header rows counted) plus one blank; a cell text holding
// line breaks goes on over extra lines at its column's position. The export
// has no reader. The "Rich text (*.rtf)" entry of the save dialog has no
// writer behind it.

#include "text.h"

#include <QStringEncoder>

#include <algorithm>
#include <vector>

#include <platform/dialogs.h>
#include <platform/textfile.h>
#include <sheet/sheetlayout.h>

namespace vemra {

namespace {
QStringList celllines(const QString& text) {
  return text.isEmpty() ? QStringList{QString()} : splittextlines(text);
}

std::vector<qsizetype> columnwidths(const Tgrid* g) {
  std::vector<qsizetype> widths;
  for (int c = firstdatacol; c < g->colcount(); ++c) {
    qsizetype width = 0;
    for (int r = 0; r < g->rowcount(); ++r)
      for (const QString& line : celllines(g->cells(c, r))) width = std::max(width, line.size());
    widths.push_back(width + 1);
  }
  return widths;
}

QString fixedwidthtext(const Tgrid* g) {
  const std::vector<qsizetype> widths = columnwidths(g);
  QString out;
  std::vector<QStringList> row;
  for (int r = firstdatarow; r < g->rowcount(); ++r) {
    row.clear();
    qsizetype height = 1;
    for (int c = firstdatacol; c < g->colcount(); ++c) {
      row.push_back(celllines(g->cells(c, r)));
      height = std::max(height, row.back().size());
    }
    for (qsizetype line = 0; line < height; ++line) {
      for (std::size_t k = 0; k < row.size(); ++k)
        out.append(row[k].value(line).leftJustified(widths[k], QLatin1Char(' ')));
      out.append(QLatin1String("\r\n"));
    }
  }
  return out;
}
}  // namespace

bool writetext(const QString& path, const Tgrid* g) {
  QStringEncoder encode(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
  const QByteArray bytes = encode(fixedwidthtext(g));
  QString error;
  if (writefilesafely(path, bytes, error)) return false;
  dialogs().showerror(error);
  return true;
}

bool writertf(const QString&) {
  dialogs().showmessage(QStringLiteral("Rich text files cannot be written. No file was saved."));
  return true;
}

}  // namespace vemra
