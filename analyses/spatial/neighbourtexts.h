#pragma once
// The nearest-neighbour window's "Statistics" text in the program's markup,
// the numbers in the general format with 5 digits and the decimal separator
// the window took from the document.

#include <QChar>
#include <QString>

#include "neighbour.h"

namespace vemra {

QString neighbourtext(const Tneighbour& r, Tneighbouredge edge, QChar decimalseparator);

}  // namespace vemra
