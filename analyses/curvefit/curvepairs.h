#pragma once
// The (x, y) pairs of the curve-fit windows: two selected columns lined up
// row by row (lineuprows), and their complete pairs with the row of each.

#include <QString>

#include <numerics/records.h>

namespace vemra {

struct Tcurvepairs {
  std::int32_t n = 0;  // pairs with neither value missing
  TarrayD x, y;        // [1..n] in sheet order
  TarrayI rows;        // [1..n] the value number (1..nall) of each pair
};

// The complete pairs of two columns lined up row by row.
Tcurvepairs completecurvepairs(const Tcolumn& x, const Tcolumn& y);

// The checks of a curve-fit window's selection, lined up row by row, in
// order: exactly two columns ("Two columns not selected"), at least `minimum`
// complete pairs ("At least 3 value pairs must be given"), x not all equal
// within rounding ("All x values are identical": 0.3 beside 0.1 + 0.2 are
// equal, as 2 beside 2 are; equalwithinrounding). Empty when accepted, pairs
// then holding the complete pairs.
QString curvepairselection(const Tcolumns& columns, std::int32_t minimum, Tcurvepairs& pairs);

// The checks of the smoothing and spiral windows' selection, lined up row by
// row: "Two columns must be selected" unless exactly two, then `toofew` with
// fewer than `minimum` rows that hold both values. Empty when accepted, pairs
// then holding the complete pairs.
QString twocolumnpairs(const Tcolumns& columns, std::int32_t minimum, const QString& toofew, Tcurvepairs& pairs);

}  // namespace vemra
