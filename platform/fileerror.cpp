/*
 * Turns field texts into numbers or throws Tfileerror with a message that quotes the text, and
 * formats such an error for display. The conversions leave the line at 0, because they do not know
 * it; withline can add it on the way up.
 */
#include "fileerror.h"

#include <QFileInfo>

#include <numerics/numbertext.h>

namespace vemra {

namespace {
constexpr qsizetype longestvalue = 24, longestline = 60;

// A text from a file as a message shows it: a long one (a long word, a tree
// line) cut to its beginning.
QString shortened(const QString& text, qsizetype longest) {
  // With a limit of 24, a text of 30 characters shows its first 24 and three dots.
  return text.size() > longest ? text.left(longest) + QLatin1String("...") : text;
}

QString quoted(const QString& text) { return QLatin1Char('\'') + shortened(text, longestvalue) + QLatin1Char('\''); }

// Base 10 is fixed, so "0x10" fails, as does a number beyond 32 bits.
bool toint(const QString& text, int& value) {
  bool ok = false;
  value = text.trimmed().toInt(&ok, 10);
  return ok;
}
}  // namespace

QString fileerrortext(const Tfileerror& error, const QString& openedpath) {
  if (error.line <= 0) return error.message;
  const QString name = QFileInfo(error.file.isEmpty() ? openedpath : error.file).fileName();
  // The arg with several texts fills all places in one pass, so a "%1" inside the file name or
  // message stays as it is.
  return QStringLiteral("\"%1\", line %2: %3").arg(name, QString::number(error.line), error.message);
}

int strtoint(const QString& text) {
  int value = 0;
  if (!toint(text, value)) throw Tfileerror{quoted(text) + QStringLiteral(" is not a valid integer value")};
  return value;
}

int strtoint(const QString& text, int low, int high, const QString& what) {
  int value = 0;
  // Tested before the conversion, which would report an empty field as invalid instead of missing.
  if (text.trimmed().isEmpty()) throw Tfileerror{what + QStringLiteral(" missing")};
  if (!toint(text, value))
    throw Tfileerror{what + QStringLiteral(" is not a valid integer value: ") + quoted(text)};
  // Both bounds are allowed: for 1 to 5, 5 passes and 6 is out of range.
  if (value < low || value > high)
    throw Tfileerror{QStringLiteral("%1 out of range: %2").arg(what, text.trimmed())};
  return value;
}

double strtofloat(const QString& text) {
  double value = 0;
  if (!texttofloat(text, localedecimalseparator(), value))
    throw Tfileerror{quoted(text) + QStringLiteral(" is not a valid floating point value")};
  return value;
}

void badline(const QString& line) {
  throw Tfileerror{QStringLiteral("Invalid line in file: ") + shortened(line, longestline)};
}

}  // namespace vemra
