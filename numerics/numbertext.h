#pragma once
// The sheet's number grammar: optional blanks, an optional sign, digits with at
// most one decimal separator (at least one digit), optionally "E" with an
// optional sign and at least one digit, optional blanks; or one of the words
// "NAN", "INF", "+INF", "-INF". No thousands separators, no hexadecimal, no
// other words. The decimal separator is passed in, so parsing never depends on
// a global locale setting.

#include <QChar>
#include <QString>

namespace vemra {

// The longest cell text that is parsed as a number; longer texts are invalid.
inline constexpr int maxnumbertextlength = 200;

// True and the value when the whole text is a number in the grammar above.
bool texttofloat(const QString& text, QChar decimalseparator, double& value);

// The decimal separator of the user's locale (QLocale's default).
QChar localedecimalseparator();

}  // namespace vemra
