#pragma once
// Reading a data file stops at the first value it cannot use: the reader
// throws Tfileerror, and the open command shows the message and leaves the
// document as it was before the open. The conversions below give the
// messages users know from number conversion.

#include <QString>

namespace vemra {

// The largest count or index a file may give where it sets no bound of its own.
inline constexpr int maxint = 2147483647;

struct Tfileerror {
  QString message;
};

// The whole text (blanks around it allowed) as a 32-bit integer; otherwise
// Tfileerror "'text' is not a valid integer value".
int strtoint(const QString& text);
// The whole text as a number in the locale's format; otherwise Tfileerror
// "'text' is not a valid floating point value".
double strtofloat(const QString& text);
// strtoint within low..high; a value outside gives Tfileerror
// "what out of range: text".
int strtoint(const QString& text, int low, int high, const QString& what);
// Tfileerror for a line of a file that cannot be used as it stands.
[[noreturn]] void badline(const QString& line);

}  // namespace vemra
