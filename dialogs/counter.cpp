/*
 * Maps panel numbers, typed characters, cell texts and counts to what the counter window shows or
 * plays, keeping no state between calls.
 */
#include "counter.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <numerics/numbertext.h>
#include <numerics/truncate.h>

namespace vemra {

QString pluscaption(int j) {
  if (j >= 1 && j <= 9) return QStringLiteral("+ ") + QChar(u'0' + j);
  if (j == 10) return QStringLiteral("+ 0");
  // 11 gives 65, "A"; 36 gives 90, "Z".
  if (j >= 11 && j <= 36) return QStringLiteral("+ ") + QChar(j + 54);
  return QStringLiteral("+");
}

int keypanel(const QString& text) {
  if (text.size() != 1) return 0;
  const char16_t c = text[0].unicode();
  if (c >= u'1' && c <= u'9') return c - u'0';
  if (c == u'0') return 10;
  // "a" is 97 and gives 11.
  if (c >= u'a' && c <= u'z') return c - 86;
  return 0;
}

int counterfrequency(int index) {
  const double hz = 440 * std::pow(2.0, index / 12.0);
  // Capped as a double, before the conversion to int could overflow.
  return static_cast<int>(truncate(std::min(hz, static_cast<double>(INT_MAX))));
}

std::int64_t cellcount(const QString& text) {
  double value = 0;
  if (!texttofinite(text, localedecimalseparator(), value)) return 0;
  if (std::trunc(value) < INT32_MIN || std::trunc(value) > INT32_MAX) return 0;
  return truncate(value);
}

int countershare(std::int64_t count, std::int64_t total) {
  if (total == 0) return 0;
  const double share = static_cast<double>(count) * 100 / static_cast<double>(total);
  // Counts 3 and -1 total 2: their shares 150 and -50 become 100 and 0.
  return static_cast<int>(truncate(std::clamp(share, 0.0, 100.0)));
}

}  // namespace vemra
