#pragma once
// The result texts of the two-sample circular tests and the circular
// correlation in the program's markup: names pass through markupname, the
// numbers are in the general format with 5 digits and the decimal separator
// the window took from the document, an undefined number reads "NA".

#include <QChar>
#include <QString>

#include "circtwo.h"

namespace vemra {

QString circtwotext(const Tcirctwo& r, const QString& name1, const QString& name2, QChar decimalseparator);
QString circcorrtext(const Tcirccorr& r, const QString& name1, const QString& name2, QChar decimalseparator);

}  // namespace vemra
