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

// The general number format: x rounded to precision significant digits
// (precision taken as 2 to 17), trailing zeros dropped; fixed notation unless
// the decimal exponent E of x = 0.d1d2... x 10^E is above precision or below
// -3, then d1[.d2...]E[-]n with the exponent n = |E - 1| padded with zeros to
// digits places (when digits is 4 or less). Zero gives "0", infinities "INF"
// and "-INF", not-a-number "NAN".
QString formatgeneral(double x, int precision, int digits, QChar decimalseparator);

// The decimal separator of the user's locale (QLocale's default).
QChar localedecimalseparator();

}  // namespace vemra
