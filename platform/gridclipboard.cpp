#include "gridclipboard.h"

#include "grid.h"

namespace vemra {

namespace {
const QChar tab = QLatin1Char('\t');
const QChar quote = QLatin1Char('"');
const QChar cr = QLatin1Char('\r');
const QChar lf = QLatin1Char('\n');

QString clipcell(const QString& s) {
  const bool quoted = s.startsWith(quote) || s.contains(tab) || s.contains(cr) || s.contains(lf);
  if (!quoted) return s;
  QString doubled = s;
  doubled.replace(quote, QStringLiteral("\"\""));
  return quote + doubled + quote;
}

bool endsfield(const QString& text, qsizetype i) {
  return i >= text.size() || text[i] == tab || text[i] == cr || text[i] == lf;
}

// A quoted cell starting at text[i] (a quote): its text and the position
// after its closing quote, or false when the quotes do not close right
// before a TAB, a line end or the end of the text.
bool readquoted(const QString& text, qsizetype i, QString& cell, qsizetype& next) {
  QString out;
  for (qsizetype j = i + 1; j < text.size(); ++j) {
    if (text[j] != quote) {
      out += text[j];
    } else if (j + 1 < text.size() && text[j + 1] == quote) {
      out += quote;
      ++j;
    } else {
      if (!endsfield(text, j + 1)) return false;
      cell = out;
      next = j + 1;
      return true;
    }
  }
  return false;
}
}  // namespace

QString selectedcellstext(const Tgrid& grid) {
  QString out;
  for (int r = 0; r < grid.rowcount(); ++r) {
    if (!grid.rowselected(r)) continue;
    QStringList cells;
    for (int c = 0; c < grid.colcount(); ++c)
      if (grid.colselected(c)) cells.append(clipcell(grid.cells(c, r)));
    out += cells.join(tab) + QStringLiteral("\r\n");
  }
  return out;
}

std::vector<QStringList> cliptextcells(const QString& text) {
  std::vector<QStringList> rows;
  QStringList row;
  qsizetype i = 0;
  while (i < text.size()) {
    QString cell;
    qsizetype next = i;
    if (text[i] != quote || !readquoted(text, i, cell, next)) {
      while (!endsfield(text, next)) ++next;
      cell = text.mid(i, next - i);
    }
    row.append(cell);
    i = next;
    if (i >= text.size()) break;
    if (text[i] == tab) {
      ++i;
      if (i == text.size()) row.append(QString());
      continue;
    }
    // A line end: CR LF counts once.
    i += text[i] == cr && i + 1 < text.size() && text[i + 1] == lf ? 2 : 1;
    rows.push_back(row);
    row.clear();
  }
  if (!row.isEmpty()) rows.push_back(row);
  return rows;
}

}  // namespace vemra
