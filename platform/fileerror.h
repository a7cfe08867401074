#pragma once
// Reading a data file stops at the first value it cannot use: the reader
// throws Tfileerror, and the open command shows the message and leaves the
// document as it was before the open. A message about a value names the line
// it stands on, so that the open command can say which file and which line;
// the conversions below name the field that was expected and give the
// messages users know from number conversion.

#include <QString>

namespace vemra {

// The largest count or index a file may give where it sets no bound of its own.
inline constexpr int maxint = 2147483647;

struct Tfileerror {
  QString message;
  int line = 0;  // the line of the file the message is about, from 1; 0 for the whole file
  QString file = {};  // the file of that line, where it is not the one opened
};

// The message as the open command shows it: one about a line begins with the
// file's name and the line's number ("\"a.nex\", line 3: ...").
QString fileerrortext(const Tfileerror& error, const QString& openedpath);

// Runs read(); a Tfileerror it throws that names no line gets the line that
// line() gives when it is thrown (in file, where that is not the file opened).
template <class Tread, class Tline>
decltype(auto) withline(Tread&& read, Tline&& line, const QString& file = QString()) {
  try {
    return read();
  } catch (Tfileerror& error) {
    if (error.line == 0) {
      error.line = line();
      error.file = file;
    }
    throw;
  }
}

// The whole text (blanks around it allowed) as a 32-bit integer; otherwise
// Tfileerror "'text' is not a valid integer value".
int strtoint(const QString& text);
// The whole text as a number in the locale's format; otherwise Tfileerror
// "'text' is not a valid floating point value".
double strtofloat(const QString& text);
// strtoint of the field what, within low..high: Tfileerror "what missing"
// for an empty text, "what is not a valid integer value: 'text'" or "what
// out of range: text".
int strtoint(const QString& text, int low, int high, const QString& what);
// Tfileerror for a line of a file that cannot be used as it stands.
[[noreturn]] void badline(const QString& line);

}  // namespace vemra
