#pragma once
// What the plot windows take from the sheet's rows for the values of a
// column: each value's row name, symbol, colour and group label come from the
// value's own sheet row, whatever rows the column starts and ends on. The
// columns drawn together are lined up row by row by `lineuprows` of
// numerics/records.h.
//
//   const Trowattributes rows = rowattributes(*columns, column);
//   plotsymbols(g, x, y, 1, rows.symbols, rows.names, rows.colors, flip);
//   plothulls(g, x, y, rows.groups, columns->numgroups1, rows.colors, flip);

#include <QStringList>

#include <numerics/records.h>

namespace vemra {

// The attributes of the values 1..nall of one column.
struct Trowattributes {
  QStringList names;    // value k at entry k - 1
  QStringList symbols;  // value k at entry k - 1
  TarrayCol colors;     // [1..nall]
  // [1..nall] label number in the first group column, missinggroup for "?",
  // 0 for a row beyond the group column.
  TarrayI groups;
};

// The attributes of a column's values, read through the column's grid rows
// from the record that holds its rows (for a column split by groups, the
// record it was split from). A row that the record does not hold (it never
// happens for its own columns) has no name, the symbol "Dot" and black.
Trowattributes rowattributes(const Tcolumns& rows, const Tcolumn& column);

}  // namespace vemra
