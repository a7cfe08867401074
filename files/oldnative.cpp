// The older native data file, before the two-sheet layout: line 1 holds "."
// and the column names, every further line a row name and the row's cells.
// Cells are separated by runs of blanks and TABs; a cell that begins with a
// double quote runs to the next TAB and is unquoted; a cell that begins with
// "." is empty. Names may carry a code after "_": a column type digit
// ("_1_Length") or a row symbol and colour number ("_12_Sample1").

#include "oldnative.h"

#include <array>

#include <platform/textfile.h>
#include <sheet/sheetfill.h>
#include <sheet/sheetlayout.h>

namespace vemra {

namespace {
// Column type of the codes "_0" to "_4".
const std::array<const char*, 5> codetypes{"-", "Ordinal", "Nominal", "Binary", "String"};

// Row symbol and colour of the codes 0 to 15.
struct Tsymbolcode {
  const char* symbol;
  const char* color;
};
const std::array<Tsymbolcode, 16> symbolcodes{{{"Dot", "Black"},
                                               {"Plus", "Red"},
                                               {"Square", "Blue"},
                                               {"X", "Green"},
                                               {"Triangle", "Aqua"},
                                               {"O", "Purple"},
                                               {"Diamond", "Lime"},
                                               {"Dash", "Olive"},
                                               {"Bar", "Maroon"},
                                               {"Fill square", "Fuchsia"},
                                               {"Star", "Navy"},
                                               {"Oval", "Teal"},
                                               {"Fill triang", "Yellow"},
                                               {"Inv. triang", "Gray"},
                                               {"Fill inv. tri", "SkyBlue"},
                                               {"Fill diamond", "Silver"}}};
constexpr int maxcodedname = 256;


// A cell text as stored: without trailing blanks and TABs, unquoted.
QString cleancell(QString text) {
  while (!text.isEmpty() && isblankortab(text.back())) text.chop(1);
  if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
    return text.mid(1, text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
  return text;
}

// The cells of a line as they stand: runs of blanks and TABs separate them; a
// cell that begins with a double quote runs to the next TAB.
QStringList splitcells(const QString& line) {
  QStringList cells;
  const qsizetype n = line.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (isblankortab(line[i])) continue;
    const qsizetype start = i;
    if (line[i] == QLatin1Char('"'))
      while (i < n && line[i] != QLatin1Char('\t')) ++i;
    else
      while (i < n && !isblankortab(line[i])) ++i;
    cells.append(line.mid(start, i - start));
  }
  return cells;
}

bool isdigit(const QString& s, int i) { return i < s.size() && s[i].isDigit() && s[i].unicode() < 128; }

// A column name: "_" and a type digit sets the column's type (digits 5 to 9
// give none) and the name starts at the fourth character.
QString columnname(Tgrid* g, int c, const QString& text) {
  if (!text.startsWith(QLatin1Char('_')) || !isdigit(text, 1)) return text;
  const int code = text[1].digitValue();
  if (code < static_cast<int>(codetypes.size())) {
    const QString type = QString::fromLatin1(codetypes[static_cast<std::size_t>(code)]);
    g->setcell(c, typerow, type);
    g->setheaderpicture(c, typepicture(type));
  }
  return text.mid(3);
}

// A row name: "_" and a code of one or two digits sets the row's symbol and
// colour (codes above 15 leave them); the name follows the code and a
// separator character.
QString rowname(Tgrid* g, int r, const QString& text) {
  if (!text.startsWith(QLatin1Char('_')) || !isdigit(text, 1)) return text;
  const bool twodigits = isdigit(text, 2);
  const int code = twodigits ? text.mid(1, 2).toInt() : text[1].digitValue();
  if (code < static_cast<int>(symbolcodes.size())) {
    g->setcell(symbolcol, r, QString::fromLatin1(symbolcodes[static_cast<std::size_t>(code)].symbol));
    g->setcell(colorcol, r, QString::fromLatin1(symbolcodes[static_cast<std::size_t>(code)].color));
  }
  return text.mid(twodigits ? 4 : 3, maxcodedname);
}
}  // namespace

bool isoldnative(const QString& path) {
  return readhead(path, 8, true).startsWith(QLatin1Char('.'));
}

int readoldnative(const QString& path, Tgrid* g) {
  const QStringList lines = readdatalines(path, true);
  Tsheetfill fill(g);
  fill.setsize(static_cast<int>(lines.size()) + 2, g->colcount());
  for (int i = 0; i < lines.size(); ++i) {
    const int r = i + 2;
    const QStringList cells = splitcells(lines[i]);
    for (int k = 0; k < cells.size(); ++k) {
      const int c = k + 3;
      fill.needcol(c);
      if (r == namerow && k == 0) continue;  // the format's marker "."
      QString text = cells[k].startsWith(QLatin1Char('.')) ? QString() : cells[k];
      if (r == namerow)
        text = columnname(g, c, text);
      else if (k == 0)
        text = rowname(g, r, text);
      g->setcell(c, r, cleancell(text));
    }
  }
  return 0;
}

}  // namespace vemra
