#pragma once
// The result text of the error propagation window.

#include <QChar>
#include <QString>

#include "propagate.h"

namespace vemra {

// The result text: the value in the plain number format of the locale, the
// variance and the standard deviation at 5 digits, "N/A" where not a number.
QString propagatetext(const Tpropagated& r, QChar decimalseparator);

}  // namespace vemra
