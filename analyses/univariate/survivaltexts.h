#pragma once
// The text of the "Survival analysis" window, in the program's result markup,
// with the numbers written with the decimal separator the window took from
// the document.

#include <QChar>
#include <QString>

#include "survival.h"

namespace vemra {

// The result text: name, average time and average hazard of groups 1 and 2,
// then the three tests or their failure headings.
QString survivaltext(const Tsurvival& s, QChar decimalseparator);

}  // namespace vemra
