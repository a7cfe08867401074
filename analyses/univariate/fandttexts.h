#pragma once
// The result text of the window "F and t tests from entered parameters".

#include <QChar>
#include <QString>

namespace vemra {

struct Tfandt;

// The lines of F, t and the unequal variance t, each with its p (precision
// 5, digits 2, the given decimal separator), or the refusal as one line.
QString fandttext(const Tfandt& r, QChar decimalseparator);

}  // namespace vemra
