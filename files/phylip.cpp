// PHYLIP character matrices in the sequential layout: a first line with the
// number of taxa and of characters, then one line per taxon with its name in
// characters 1 to 10 and one state per character from character 11 on.

#include "phylip.h"

#include <QRegularExpression>

#include <limits>

#include <platform/fileerror.h>
#include <platform/grid.h>
#include <platform/textfile.h>
#include <sheet/sheetfill.h>
#include <sheet/sheetlayout.h>

namespace vemra {

namespace {
constexpr int namewidth = 10;
}  // namespace

int readphylip(const QString& path, Tgrid* grid) {
  const QStringList lines = readdatalines(path, false);
  const QStringList counts =
      lines.value(0).split(QRegularExpression(QStringLiteral("[ \t]+")), Qt::SkipEmptyParts);
  int taxa = 0, characters = 0;
  withline(
      [&] {
        taxa = strtoint(counts.value(0), 0, maxint, QStringLiteral("Number of taxa"));
        characters = strtoint(counts.value(1), 0, maxint, QStringLiteral("Number of characters"));
      },
      [] { return 1; });
  // A file that ends before its last taxon, or a line shorter than its
  // states, is not read.
  if (lines.size() - 1 < taxa) return 1;
  for (int i = 1; i <= taxa; ++i)
    if (lines[i].size() - namewidth < characters) return 1;

  Tsheetfill fill(grid);
  Tgrid* g = fill.grid();
  fill.setsize(taxa + firstdatarow, characters + firstdatacol);
  for (int j = 1; j <= characters; ++j) setnewcolumn(g, j + 3, QString::number(j));
  for (int i = 1; i <= taxa; ++i) {
    const QString& line = lines[i];
    const int r = i + 2;
    g->setcell(colorcol, r, QStringLiteral("Black"));
    g->setcell(symbolcol, r, QStringLiteral("Dot"));
    QString name = line.left(namewidth);
    while (name.endsWith(QLatin1Char(' '))) name.chop(1);
    g->setcell(namecol, r, name);
    for (int j = 1; j <= characters; ++j) g->setcell(j + 3, r, QString(line[j + namewidth - 1]));
  }
  return 0;
}

}  // namespace vemra
