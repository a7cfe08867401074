#pragma once
// The result texts of the range confidence window, in result markup with
// numbers through myfloat (5, 2): one "80% conf: (lo, hi)" line per level
// under the oldest occurrence, the youngest occurrence and, for
// Strauss-Sadler, the total range.

#include <QString>

#include "rangeconf.h"

namespace vemra {

QString strausssadlertext(const Trangeconfidence& c);
QString solowtext(const Trangeconfidence& c);

}  // namespace vemra
