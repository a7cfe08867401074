/*
 * Turns the text of a table into rows with a fixed number of cells and back again, an empty cell
 * travelling as a dot.
 */
#include "unitarytables.h"

#include "platform/cp1252.h"

namespace vemra {

Ttablerows parsetabletext(const QByteArray& bytes, int columns) {
  QString text = fromcp1252(bytes);
  // CR LF has to go first: replacing lone CRs before it would make two line ends of each pair and
  // put an empty row after every line.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  Ttablerows rows;
  for (const QString& line : lines) {
    QStringList tokens;
    if (line.contains(QLatin1Char('\t'))) {
      tokens = line.split(QLatin1Char('\t'));
      for (QString& t : tokens) t = t.trimmed();
      // The TAB that ends a saved row's last cell opens no further cell.
      if (line.endsWith(QLatin1Char('\t'))) tokens.removeLast();
    } else {
      // A run of blanks counts as one separator here, so only a dot can hold the place of an empty
      // cell.
      tokens = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    QStringList cells;
    for (int c = 0; c < columns; ++c) {
      const QString t = c < tokens.size() ? tokens[c] : QString();
      cells << (t.startsWith(QLatin1Char('.')) ? QString() : t);
    }
    rows.push_back(cells);
  }
  return rows;
}

QString tabletext(const Ttablerows& rows, int columns) {
  std::size_t last = 0;
  // last ends one past the last filled row, so empty rows between filled ones are kept.
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (!tablecell(rows, r, 0).isEmpty() || !tablecell(rows, r, 1).isEmpty()) last = r + 1;
  QString text;
  for (std::size_t r = 0; r < last; ++r) {
    for (int c = 0; c < columns; ++c) {
      const QString cell = tablecell(rows, r, c);
      text += (cell.isEmpty() ? QStringLiteral(".") : cell) + QLatin1Char('\t');
    }
    text += QStringLiteral("\r\n");
  }
  return text;
}

}  // namespace vemra
