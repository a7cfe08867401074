#pragma once
// The selection of the windows that take one series: exactly one column,
// its present values in row order (presentvalues, samplevalues.h) or its
// gap-filled, detrended values.

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// Why the selection cannot serve as one series, or an empty text: "One
// column must be selected" unless it is exactly one column, then the message
// `toofew` when the column has fewer than `minimum` cells, missing ones
// included.
QString onecolumnrefusal(const Tcolumns& columns, std::int32_t minimum, const QString& toofew);
// As onecolumnrefusal, counting the present values instead of the cells.
QString presentvaluesrefusal(const Tcolumns& columns, std::int32_t minimum, const QString& toofew);
// As onecolumnrefusal, also refusing (with `toofew`) a column without values.
QString evenseriesrefusal(const Tcolumns& columns, std::int32_t minimum, const QString& toofew);

// The column as an evenly spaced series vec[1..nall]: its gaps filled
// (interpolategaps) and the least-squares line against the positions 1..nall
// removed (detrendlinear); all 0 for values on a line within rounding
// (detrendwithoutresidue), so that 0.3 repeated has no power, as 0.5 has none.
TarrayD evenseries(const Tcolumn& column);

}  // namespace vemra
