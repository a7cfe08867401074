#pragma once
// The quadrat richness window's result text in the program's markup, the
// numbers in the general format with 6 digits and the decimal separator the
// window took from the document.

#include <QChar>
#include <QString>

#include "quadrat.h"

namespace vemra {

QString quadrattext(const Tquadratrichness& r, QChar decimalseparator);

}  // namespace vemra
