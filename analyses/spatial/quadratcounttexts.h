#pragma once
// The quadrat count window's seven-line result text in the program's markup
// ("NA" for undefined values), the numbers in the general format with 6
// digits and the decimal separator the window took from the document.

#include <QChar>
#include <QString>

#include "quadratcount.h"

namespace vemra {

QString quadratcounttext(const Tquadratcount& q, QChar decimalseparator);

}  // namespace vemra
