#pragma once
// The result text of the risk and odds ratios window.

#include <QChar>
#include <QString>

#include "riskodds.h"

namespace vemra {

// The fourteen lines of the result text: interval limits with 4 significant
// digits, the other values with 5, "N/A" for undefined values.
QString riskoddstext(const Triskodds& r, QChar decimalseparator);

}  // namespace vemra
