/*
 * Escapes text in one pass over its code points, so an inserted ampersand is not escaped again.
 */
#include "texttohtml.h"

#include <QList>

namespace vemra {

QString TextToHTML(const QString& text) {
  QString out;
  out.reserve(text.size());
  // toUcs4 joins surrogate pairs, so U+1F600 gives one reference, number 128512.
  for (const char32_t c : text.toUcs4()) {
    if (c == U'&') out += QStringLiteral("&amp;");
    else if (c == U'<') out += QStringLiteral("&lt;");
    else if (c == U'>') out += QStringLiteral("&gt;");
    else if (c < 128) out += QChar(static_cast<char16_t>(c));
    else out += QStringLiteral("&#%1;").arg(static_cast<unsigned>(c));
  }
  return out;
}

}  // namespace vemra
