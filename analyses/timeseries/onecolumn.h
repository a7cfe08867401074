#pragma once
// The selection of the windows that test or smooth one series: exactly one
// column, its present values in row order.

#include <QString>

#include <cstdint>
#include <vector>

namespace vemra {

// The present values of the one selected column, missing cells dropped.
// False, with the error box shown, when the selection is refused, when it
// is not exactly one column ("One column must be selected"), or when it has
// fewer than `minimum` present values (the message `toofew`); `values` is
// then untouched.
bool fetchonecolumn(std::int32_t minimum, const QString& toofew, std::vector<double>& values);

}  // namespace vemra
