// A libFuzzer target for the two table files of the unitary associations
// window: the first input byte picks the table (hard superpositions, two
// cells a row, or marker beds, three), the rest is the file. Its rows are
// read as that table's records, the marker beds placed among a fixed set of
// sample levels, and the rows written back as a table file, which must read
// back to the same rows.

#include <cstdint>
#include <cstdlib>

#include <analyses/stratigraphy/unitarytables.h>
#include <platform/cp1252.h>

namespace {
using namespace vemra;

// Two sections: a1 above a2 in the first, b1 above b2 in the second.
Tlevellist unitaryfuzzlevels() {
  Tlevellist levels;
  const char* labels[] = {"a1", "a2", "b1", "b2"};
  for (int i = 0; i < 4; ++i) {
    levelT level;
    level.section = i / 2 + 1;
    level.level = i % 2 + 1;
    level.levelabel = QString::fromLatin1(labels[i]);
    levels.push_back(level);
  }
  return levels;
}

// The rows a saved table keeps, as they read back: those up to the last with
// a first or second cell, each cell trimmed, since a saved line splits at
// TABs (a cell of white space other than blanks, such as a vertical tab,
// reads back empty, and one starting with it and ".", too).
Ttablerows savedrows(Ttablerows rows) {
  while (!rows.empty() && rows.back()[0].isEmpty() && rows.back()[1].isEmpty()) rows.pop_back();
  for (QStringList& row : rows)
    for (QString& cell : row) {
      cell = cell.trimmed();
      if (cell.startsWith(QLatin1Char('.'))) cell.clear();
    }
  return rows;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int columns = data[0] % 2 == 0 ? 2 : 3;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  const Ttablerows rows = parsetabletext(bytes, columns);
  for (const QStringList& row : rows)
    if (row.size() != columns) std::abort();
  if (columns == 2) {
    readhardsuperpositions(rows);
  } else if (std::optional<std::vector<markerT>> markers = setupmarkers(rows)) {
    static const Tlevellist levels = unitaryfuzzlevels();
    makemarkerlinklist(*markers, levels);
  }
  if (parsetabletext(tocp1252(tabletext(rows, columns)), columns) != savedrows(rows)) std::abort();
  return 0;
}
