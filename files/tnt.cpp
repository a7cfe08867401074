// TNT character matrices: the "xread" command, a title word, the number of
// characters and of taxa, then each taxon's name and its states as one word
// (one character per state, "-" read as "?"). Comments are in curly braces.

#include "tnt.h"

#include <algorithm>
#include <limits>

#include <platform/fileerror.h>
#include <platform/grid.h>
#include <platform/textfile.h>
#include <sheet/sheetfill.h>
#include <sheet/sheetlayout.h>

#include "tokens.h"

namespace vemra {

namespace {
constexpr QStringView tntseparators(u"\t\n\r ");
}  // namespace

bool istnt(const QString& path) {
  return splittextlines(readhead(path, 64, false)).value(0).startsWith(QLatin1String("xread"));
}

int readtnt(const QString& path, Tgrid* grid) {
  const QString text = readdatatext(path, false);
  Tnexusfile file(text);
  QString token;
  readtoken(file, tntseparators, true, token);
  if (token != QLatin1String("xread")) return 2;
  readtoken(file, tntseparators, true, token);  // the title
  // The counts cannot ask for more cells than the file has characters; one
  // that the text ends before is missing.
  const int limit = static_cast<int>(std::min<qsizetype>(text.size(), std::numeric_limits<int>::max()));
  const auto count = [&](const char* what) {
    const bool more = readtoken(file, tntseparators, true, token);
    return strtoint(more ? token : QString(), 0, limit, QString::fromLatin1(what));
  };
  int characters = 0, taxa = 0;
  withline(
      [&] {
        characters = count("Number of characters");
        taxa = count("Number of taxa");
        if (qint64{characters} * taxa > limit) throw Tfileerror{QStringLiteral("Matrix size out of range in TNT file")};
      },
      [&] { return file.line(); });

  Tsheetfill fill(grid);
  Tgrid* g = fill.grid();
  for (int c = firstdatacol; c < g->colcount(); ++c) setnewcolumn(g, c, QString::number(c));
  fill.setsize(taxa + firstdatarow, characters + firstdatacol);
  for (int j = 1; j <= characters; ++j) setnewcolumn(g, j + 3, QString::number(j));
  for (int k = 1; k <= taxa; ++k) {
    const int r = k + 2;
    g->setcell(colorcol, r, QStringLiteral("Black"));
    g->setcell(symbolcol, r, QStringLiteral("Dot"));
    readtoken(file, tntseparators, true, token);
    g->setcell(namecol, r, token);
    readtoken(file, tntseparators, true, token);
    for (int j = 1; j <= std::min<qsizetype>(token.size(), characters); ++j) {
      const QChar state = token[j - 1];
      g->setcell(j + 3, r, state == QLatin1Char('-') ? QStringLiteral("?") : QString(state));
    }
  }
  return 0;
}

}  // namespace vemra
