#include "fileerror.h"

#include <numerics/numbertext.h>

namespace vemra {

int strtoint(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok, 10);
  if (!ok) throw Tfileerror{QStringLiteral("'%1' is not a valid integer value").arg(text)};
  return value;
}

int strtoint(const QString& text, int low, int high, const QString& what) {
  const int value = strtoint(text);
  if (value < low || value > high)
    throw Tfileerror{QStringLiteral("%1 out of range: %2").arg(what, text.trimmed())};
  return value;
}

double strtofloat(const QString& text) {
  double value = 0;
  if (!texttofloat(text, localedecimalseparator(), value))
    throw Tfileerror{QStringLiteral("'%1' is not a valid floating point value").arg(text)};
  return value;
}

void badline(const QString& line) {
  throw Tfileerror{QStringLiteral("Invalid line in file: %1").arg(line)};
}

}  // namespace vemra
