#pragma once
// The sheet's number grammar: optional blanks, an optional sign, digits with at
// most one decimal separator (at least one digit), optionally "E" with an
// optional sign and at least one digit, optional blanks; or one of the words
// "NAN", "INF", "+INF", "-INF". No thousands separators, no hexadecimal, no
// other words. The decimal separator is passed in, so parsing never depends on
// a global locale setting.

#include <QChar>
#include <QString>

#include <cstdint>
#include <string_view>

namespace vemra {

// The longest cell text that is parsed as a number; longer texts are invalid.
inline constexpr int maxnumbertextlength = 200;

// True and the value when the whole text is a number in the grammar above.
bool texttofloat(const QString& text, QChar decimalseparator, double& value);
// The same on a text of ASCII bytes (decimalseparator ASCII as well).
bool texttofloat(std::string_view text, char decimalseparator, double& value);
// texttofloat restricted to finite numbers: the words and a number too large
// for a double are refused. What a number typed into an edit box may be.
bool texttofinite(const QString& text, QChar decimalseparator, double& value);

// The decimal separator of the user's locale (QLocale's default).
QChar localedecimalseparator();

// A number typed into an edit box or a number box: texttofinite with either
// a period or a comma as the decimal separator, whatever the locale and the
// document's setting, so that a box reads every number it shows and every
// number typed in either form. The grammar has no thousands separators, so a
// single mark is never ambiguous; a text with both marks is no number.
bool editnumber(const QString& text, double& value);
// A whole number typed into an edit box: optional blanks, an optional sign
// and decimal digits, within the 32-bit range.
bool editinteger(const QString& text, std::int32_t& value);

// The general number format: x rounded to `precision` significant digits
// (taken as 2 to 17; halves rounded up, from the number's 18-digit decimal
// form), trailing zeros dropped, no thousands separators. With E the decimal
// exponent of 0.d1d2... x 10^E, fixed notation when -3 <= E <= precision,
// else d1[.d2...]E[-]n with n = |E - 1| padded with leading zeros to `digits`
// digits when `digits` is 4 or less. Zero gives "0", not-a-number "NAN".
// An infinity, the result of a computation that overflowed the range of a
// double, is given by the bound it passed: "> 1E308" and "< -1E308" (the
// exponent laid out as above).
QString generalfloattext(double x, int precision, int digits, QChar decimalseparator);
// The text of a number that goes into a sheet cell or a file, where it must
// read back: generalfloattext, but the words "INF", "-INF" and "NAN" of the
// number grammar for the values that are not finite.
QString cellfloattext(double x, int precision, int digits, QChar decimalseparator);
// generalfloattext, or "N/A" for a value that is not finite (one that the
// data leave undefined).
QString definedfloattext(double x, int precision, int digits, QChar decimalseparator);

// The significant digits of the numbers the program writes into sheet cells.
inline constexpr int cellprecision = 15;

// The shortest text that reads back as exactly x, for numbers that go into a
// file or come out of one: the general format with 15 significant digits
// (the same text as with generalfloattext) when that is exact, else with as
// many as the exact form needs (16 or 17). Negative zero is "-0"; the values
// that are not finite are the words "INF", "-INF" and "NAN".
QString exactfloattext(double x, int digits, QChar decimalseparator);

// The fixed-point format: x rounded half up to `decimals` decimals, but to no
// more than `precision` significant digits, written with exactly `decimals`
// decimals and no thousands separators; a number with more than `precision`
// digits before the decimal separator is written in the general format, an
// infinity or not-a-number as its word ("INF", "-INF", "NAN"). A result of
// zero carries no sign.
QString fixedfloattext(double x, int precision, int decimals, QChar decimalseparator);

// The text of a number that the program writes into a sheet cell: the general
// format with up to 15 significant digits and the locale's decimal separator.
QString floattostr(double x);

}  // namespace vemra
