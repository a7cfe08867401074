/*
 * Turns the entities of a text back into characters. decodeentities goes from one "&" to the next,
 * hands what stands before a nearby ";" to entitycharacter, and copies the "&" as it is when that
 * answers -1. Decoded characters go straight to the output and are not read again.
 */
#include "markupentities.h"

#include <QChar>

#include <algorithm>

namespace vemra {

namespace {

// The longest entity read, "&#x10FFFF;" and "&nbsp;" among them.
constexpr qsizetype longestentity = 12;

// The character of an entity's name (what stands between "&" and ";"), or
// -1 for a name that is not an entity.
char32_t entitycharacter(QStringView name) {
  static constexpr struct {
    const char* name;
    char32_t character;
  } named[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
  for (const auto& n : named)
    if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) return n.character;
  if (name.size() < 2 || name[0] != QLatin1Char('#')) return char32_t(-1);
  const bool hex = name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X');
  const QStringView digits = name.mid(hex ? 2 : 1);
  // The digits are checked here because toUInt alone would skip spaces around them; so "&# 65;"
  // stays as written.
  bool ok = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [hex](QChar d) {
    const char16_t u = d.unicode(), lower = u | 0x20;
    return (u >= '0' && u <= '9') || (hex && lower >= 'a' && lower <= 'f');
  });
  const uint code = ok ? digits.toUInt(&ok, hex ? 16 : 10) : 0;
  const bool valid = ok && code > 0 && code <= 0x10FFFF && !QChar::isSurrogate(code);
  return valid ? char32_t(code) : char32_t(-1);
}

}  // namespace

QString decodeentities(QStringView text) {
  QString out;
  out.reserve(text.size());
  qsizetype pos = 0;
  while (pos < text.size()) {
    const qsizetype amp = text.indexOf(QLatin1Char('&'), pos);
    if (amp < 0) break;
    out += text.mid(pos, amp - pos);
    // Counted from the "&": "&#65;" gives 4, so the name is the 3 characters "#65" and reading
    // goes on 5 characters further.
    const qsizetype semicolon = text.mid(amp, longestentity).indexOf(QLatin1Char(';'));
    const char32_t c = semicolon > 1 ? entitycharacter(text.mid(amp + 1, semicolon - 1)) : char32_t(-1);
    if (c == char32_t(-1)) {
      out += QLatin1Char('&');
      // Only the "&" is passed, so "&&lt;" still gives "&<".
      pos = amp + 1;
      continue;
    }
    out += QString::fromUcs4(&c, 1);
    pos = amp + semicolon + 1;
  }
  out += text.mid(pos);
  return out;
}

}  // namespace vemra
