/*
 * Converts between Windows-1252 bytes and QString through one table for 0x80 to 0x9F, which the
 * reverse lookup is built from. An undefined byte maps to the control character of its own number
 * in both directions, so bytes that are read and written again come back unchanged.
 */
#include "cp1252.h"

#include <QHash>

namespace vemra {

namespace {
// Characters of the bytes 0x80 to 0x9F; 0 marks the five undefined bytes.
constexpr char16_t high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

const QHash<char16_t, char>& reverse() {
  static const QHash<char16_t, char> table = [] {
    QHash<char16_t, char> t;
    // Byte 0x80 is entered under U+20AC, the undefined 0x81 under U+0081.
    for (int i = 0; i < 32; ++i)
      t.insert(high[i] ? high[i] : static_cast<char16_t>(0x80 + i), static_cast<char>(0x80 + i));
    return t;
  }();
  return table;
}

bool encode(QChar c, char& byte) {
  const char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
    byte = static_cast<char>(u);
    return true;
  }
  const auto it = reverse().constFind(u);
  if (it == reverse().constEnd()) return false;
  byte = *it;
  return true;
}
}  // namespace

QString fromcp1252(const QByteArray& bytes) {
  QString s;
  s.resize(bytes.size());
  QChar* out = s.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    out[i] = (b >= 0x80 && b <= 0x9F && high[b - 0x80]) ? QChar(high[b - 0x80]) : QChar(b);
  }
  return s;
}

// Works per UTF-16 unit: a character outside the basic plane becomes two replacements and counts
// twice. The count is added to *lost, so the caller sets its start and can sum over several texts.
QByteArray tocp1252(const QString& text, char replacement, int* lost) {
  QByteArray bytes;
  bytes.resize(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    char b;
    if (!encode(text[i], b)) {
      b = replacement;
      if (lost) ++*lost;
    }
    bytes[i] = b;
  }
  return bytes;
}

bool incp1252(QChar c) {
  char b;
  return encode(c, b);
}

}  // namespace vemra
