#pragma once
// The fetch of the windows that take one series: the selection checked by
// the refusals of onecolumn.h, a refusal shown as an error box.

#include <QString>

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// The present values of the one selected column, in row order. False,
// with the error box shown, when the selection is refused (presentvalues-
// refusal); `values` is then untouched.
bool fetchonecolumn(std::int32_t minimum, const QString& toofew, std::vector<double>& values);

// The one selected column as an evenly spaced series (evenseries). False,
// with the error box shown, when the selection is refused
// (evenseriesrefusal); vec is then untouched.
bool fetchevenseries(std::int32_t minimum, const QString& toofew, TarrayD& vec);

// The selection when onecolumnrefusal accepts it; nullptr after the
// refusal's error box.
TcolumnsP fetchonecolumncells(std::int32_t minimum, const QString& toofew);

}  // namespace vemra
