#pragma once
// The result text of the count ratio window.

#include <QChar>
#include <QString>

#include "countratio.h"

namespace vemra {

// The result text: r and the limits with 5 significant digits, N as an
// integer; the bootstrap limits "N/A" when they could not be drawn.
QString countratiotext(const Tcountratio& r, QChar decimalseparator);

}  // namespace vemra
