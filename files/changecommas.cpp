/*
 * Rewrites a cell's text in place; upper-casing comes first so that "a" matches "A" and becomes
 * "1".
 */
#include "changecommas.h"

namespace vemra {

void changecommas(QString& s, QChar separator) {
  s = s.trimmed().toUpper();
  if (separator == QLatin1Char(','))
    s.replace(QLatin1Char('.'), QLatin1Char(','));
  else
    s.replace(QLatin1Char(','), QLatin1Char('.'));
  // The whole text must match: "AC" stays "AC".
  if (s == QLatin1String("A")) s = QStringLiteral("1");
  else if (s == QLatin1String("T") || s == QLatin1String("U")) s = QStringLiteral("2");
  else if (s == QLatin1String("C")) s = QStringLiteral("3");
  else if (s == QLatin1String("G")) s = QStringLiteral("4");
}

}  // namespace vemra
