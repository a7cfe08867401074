#pragma once
// The (x, y) pairs of the curve-fit windows: two selected columns of the same
// sheet rows, and their complete pairs with the sheet row of each.

#include <QString>

#include <numerics/records.h>

namespace vemra {

// "Two columns not selected" unless exactly two columns; "Column counts must
// be equal" unless both hold values of the same sheet rows (same first row
// and count, so that x and y of one pair come from one row); else empty.
QString curvepairrefusal(const Tcolumns& columns);

struct Tcurvepairs {
  std::int32_t n = 0;  // pairs with neither value missing
  TarrayD x, y;        // [1..n] in sheet order
  TarrayI rows;        // [1..n] the value number (1..nall) of each pair
};

// The complete pairs of two columns of the same rows.
Tcurvepairs completecurvepairs(const Tcolumn& x, const Tcolumn& y);

// The checks of a curve-fit window's selection, in order: curvepairrefusal,
// at least `minimum` complete pairs ("At least 3 value pairs must be given"),
// x not all equal ("All x values are identical"). Empty when accepted, pairs
// then holding the complete pairs.
QString curvepairselection(const Tcolumns& columns, std::int32_t minimum, Tcurvepairs& pairs);

// The column's values at the rows of the selection's extent: value k is that
// of the extent's row k, missing where the column holds none. Two columns
// that start or end on different rows (a blank first or last cell) line up
// row by row.
Tcolumn columnatrows(const Tcolumns& columns, const Tcolumn& column);
// Every column of the record lined up with the extent's rows.
void lineuprows(Tcolumns& columns);

// The checks of the smoothing and spiral windows' selection, which pair x
// and y row by row: "Two columns must be selected" unless exactly two, then
// `toofew` with fewer than `minimum` rows that hold both values. Empty when
// accepted, pairs then holding the complete pairs of the lined-up columns
// (rows numbered as the extent's rows).
QString twocolumnpairs(const Tcolumns& columns, std::int32_t minimum, const QString& toofew, Tcurvepairs& pairs);

}  // namespace vemra
