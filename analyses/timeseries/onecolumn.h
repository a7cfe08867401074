#pragma once
// The selection of the windows that take one series: exactly one column,
// its present values in row order or its gap-filled, detrended values.

#include <QString>

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// The present values of the one selected column, missing cells dropped.
// False, with the error box shown, when the selection is refused, when it
// is not exactly one column ("One column must be selected"), or when it has
// fewer than `minimum` present values (the message `toofew`); `values` is
// then untouched.
bool fetchonecolumn(std::int32_t minimum, const QString& toofew, std::vector<double>& values);

// The one selected column as an evenly spaced series vec[1..nall]: its gaps
// filled (interpolategaps) and the least-squares line against the positions
// 1..nall removed (detrendlinear). False, with the error box shown, as
// fetchonecolumn refuses, or when the column has fewer than `minimum` cells
// or no value (the message `toofew`); vec is then untouched.
bool fetchevenseries(std::int32_t minimum, const QString& toofew, TarrayD& vec);

// The selection when it is exactly one column ("One column must be
// selected") of at least `minimum` cells, missing ones included (the message
// `toofew`); nullptr after the refusal's error box.
TcolumnsP fetchonecolumncells(std::int32_t minimum, const QString& toofew);

}  // namespace vemra
