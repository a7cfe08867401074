/*
 * Translates colours to text and back through one table, built from Qt's colour names on first use
 * and shared by all three public functions. A colour in the table is written by name, any other as
 * # and eight hex digits with alpha first. Both forms are read back to the same value.
 */
#include "alphacolors.h"

#include <QColor>
#include <QHash>

#include <utility>
#include <vector>

namespace vemra {

namespace {
struct Tcolortable {
  QStringList names;                            // written form, alphabetical
  std::vector<TalphaColor> values;              // parallel to names
  QHash<QString, TalphaColor> bylowername;      // lower-case name -> colour
  QHash<TalphaColor, QString> byvalue;          // first name of each colour
};

// The standard web (SVG/CSS) colour names, as Qt knows them; "transparent" is
// not a colour name of the sheet.
const Tcolortable& table() {
  static const Tcolortable t = [] {
    Tcolortable tt;
    for (const QString& lower : QColor::colorNames()) {
      if (lower == QLatin1String("transparent")) continue;
      const TalphaColor value = QColor::fromString(lower).rgba();
      const QString written = lower.left(1).toUpper() + lower.mid(1);
      tt.names.append(written);
      tt.values.push_back(value);
      tt.bylowername.insert(lower, value);
      // Two names can share a value, as aqua and cyan do; both are read, but only the one met
      // first is written.
      if (!tt.byvalue.contains(value)) tt.byvalue.insert(value, written);
    }
    return tt;
  }();
  return t;
}

bool ishex(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
         (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}
}  // namespace

QString alphacolortotext(TalphaColor color) {
  const auto it = table().byvalue.constFind(color);
  if (it != table().byvalue.constEnd()) return *it;
  // Named colours are opaque, so 0xFFFF0000 gives Red but 0x80FF0000 gives #80FF0000.
  return QStringLiteral("#%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

bool texttoalphacolor(const QString& text, TalphaColor& color) {
  const QString t = text.trimmed();
  if (t.size() == 9 && t[0] == QLatin1Char('#')) {
    // Digits are checked beforehand because toUInt returns 0 on failure, which would pass for a
    // colour; color stays untouched when false is returned.
    for (int i = 1; i < 9; ++i)
      if (!ishex(t[i])) return false;
    color = t.mid(1).toUInt(nullptr, 16);
    return true;
  }
  const auto it = table().bylowername.constFind(t.toLower());
  if (it == table().bylowername.constEnd()) return false;
  color = *it;
  return true;
}

const QStringList& alphacolornames() { return table().names; }

}  // namespace vemra
