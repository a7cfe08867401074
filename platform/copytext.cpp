#include "copytext.h"

#include "grid.h"
#include "markupentities.h"

namespace vemra {

QString gridtotext(const Tgrid& grid) {
  QString text;
  const int last = grid.colcount() - 1;
  for (int r = 0; r < grid.rowcount(); ++r)
    for (int c = 0; c <= last; ++c) {
      text += grid.cells(c, r);
      text += c == last ? QStringLiteral("\r\n") : QStringLiteral("\t");
    }
  return text;
}

QString htmltotext(const QString& html) {
  QString out;
  const qsizetype n = html.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (html[i] != QLatin1Char('<')) {
      out += html[i];
      continue;
    }
    // The character after "<" belongs to the tag even when it is ">".
    const qsizetype close = i + 1 < n ? html.indexOf(QLatin1Char('>'), i + 2) : -1;
    if (close < 0) break;  // an unclosed tag: the rest is tag text
    const QStringView tag = QStringView(html).mid(i, close - i + 1);
    if (tag == QLatin1String("<br>"))
      out += QStringLiteral("\r\n");
    else if (tag.startsWith(QLatin1String("<ind")))
      out += QLatin1Char('\t');
    i = close;
  }
  return decodeentities(out);
}

}  // namespace vemra
