#pragma once
// What the plot windows take from the sheet's rows for the values of a
// column: each value's row name, symbol, colour and group label come from the
// value's own sheet row, whatever rows the column starts and ends on; and the
// check that the columns drawn together as x, y (and further) columns hold
// values of the same rows.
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

// True when the two columns hold values of the same sheet rows: the same
// first row and the same number of values.
bool samerows(const Tcolumn& a, const Tcolumn& b);
// The first group k (from 1) of `width` consecutive columns, columns
// width (k - 1) + 1 to width k, whose columns do not all hold values of the
// same rows; 0 when every group does. A last incomplete group is not looked at.
std::int32_t firstunalignedgroup(const Tcolumns& columns, int width);

}  // namespace vemra
