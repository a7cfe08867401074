// FASTA sequence files: records of a header line ">" and the sequence's name,
// then sequence lines. Each record is a row, each site a column; "-" and "N"
// read as "?" (missing), letters in upper case. Blank lines are skipped. A
// file whose records hold no site (names alone, or nothing) is refused.
// Written, each cell is one site: a sheet with a cell that would not read back
// as one site is refused, and an empty cell before a row's last state is
// written "?" so that the sites after it keep their columns.

#include "fasta.h"

#include <platform/fileerror.h>
#include <platform/grid.h>
#include <platform/textfile.h>
#include <sheet/sheetfill.h>
#include <sheet/sheetlayout.h>

#include "charactercells.h"

namespace vemra {

bool isfasta(const QString& path) {
  return readhead(path, 1, false) == QLatin1String(">");
}

int readfasta(const QString& path, Tgrid* grid) {
  const QStringList lines = readdatalines(path, false);
  if (lines.isEmpty() || !lines[0].startsWith(QLatin1Char('>'))) return 2;
  const auto columnnumber = [](int c) { return QString::number(c); };
  Tsheetfill fill(grid, columnnumber);
  Tgrid* g = fill.grid();
  for (int c = firstdatacol; c < g->colcount(); ++c) setnewcolumn(g, c, columnnumber(c));
  int r = firstdatarow - 1, site = 0;
  bool sites = false;  // a site read
  for (const QString& line : lines) {
    if (line.startsWith(QLatin1Char('>'))) {
      fill.needrow(++r);
      setnewrow(g, r);
      const QString name = line.mid(1).trimmed();
      g->setcell(namecol, r, name);
      site = 0;
      continue;
    }
    const QString sequence = line.trimmed().toUpper();
    if (sequence.isEmpty()) continue;
    sites = true;
    fill.needcol(firstdatacol + site + static_cast<int>(sequence.size()) - 1);
    for (const QChar state : sequence) {
      const bool missing = state == QLatin1Char('-') || state == QLatin1Char('N');
      g->setcell(firstdatacol + site++, r, missing ? QStringLiteral("?") : QString(state));
    }
  }
  if (!sites) throw Tfileerror{QStringLiteral("No sequences in FASTA file")};
  return 0;
}

bool writefasta(const QString& path, const Tgrid* g) {
  int maxrow = 0, maxcol = 0;
  databounds(g, maxrow, maxcol);
  // A ">" at the beginning of a line begins a record.
  if (!writablestates(g, maxrow, maxcol, QStringLiteral("FASTA"), u">")) return true;
  QString text;
  for (int r = firstdatarow; r <= maxrow; ++r) {
    text.append(QLatin1Char('>')).append(g->cells(namecol, r)).append(QLatin1String("\r\n"));
    int last = maxcol;
    while (last >= firstdatacol && g->cellempty(last, r)) --last;
    for (int c = firstdatacol; c <= last; ++c) text.append(g->cellempty(c, r) ? QStringLiteral("?") : g->cells(c, r));
    text.append(QLatin1String("\r\n"));
  }
  return writedatafile(path, text);
}

}  // namespace vemra
