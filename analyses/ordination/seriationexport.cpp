/*
 * Builds the SVG text of a seriation piece by piece on a pitch of 20 units: the header, then each
 * column's line and name, then each row's line, name and squares. The squares come after the lines
 * and so cover the crossings.
 */
#include "seriationexport.h"

#include <QString>

#include <cstdint>

#include <graph/docformat.h>

namespace vemra {

QByteArray seriationsvg(const Tseriation& s) {
  const std::int32_t C = s.N + 1, R = s.M + 1;
  const QString eol = QStringLiteral("\r\n");
  auto line = [&](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke-width=\"1\" stroke=\"black\" />")
               .arg(x1)
               .arg(y1)
               .arg(x2)
               .arg(y2) +
           eol;
  };
  // The position is ready-made attribute text and goes in as it is; only the name is escaped. The
  // name is joined on rather than passed to arg(), so a %1 inside it stays literal.
  auto text = [&](const QString& position, const QString& name) {
    return QStringLiteral("<text ") + position +
           QStringLiteral(" font-size=\"12\" fill=\"black\" font-family=\"Arial\" text-anchor=\"end\">") +
           svgattr(name) + QStringLiteral("</text>") + eol;
  };
  // For 3 columns and 2 rows, C = 4 and R = 3 give a viewBox of 280 by 140.
  QString t = QStringLiteral(
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" "
                  "xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"0 0 %1 %2\" width=\"100%\" "
                  "height=\"100%\">")
                  .arg(C * 20 + 200)
                  .arg(R * 20 + 80) +
              eol;
  for (std::int32_t c = 1; c < C; ++c) {
    t += line(20 * c + 200, 100, 20 * c + 200, R * 20 + 80);
    t += text(QStringLiteral("transform=\"translate(%1,96),rotate(90)\"").arg(20 * c + 197), s.colnames.value(c - 1));
  }
  for (std::int32_t r = 1; r < R; ++r) {
    t += line(210, 20 * r + 90, C * 20 + 190, 20 * r + 90);
    t += text(QStringLiteral("x=\"200\" y=\"%1\"").arg(20 * r + 95), s.rownames.value(r - 1));
    // Column 1 and row 1 cross at (220, 110); the square starts at (212, 102) and, being 16 wide,
    // is centred there.
    for (std::int32_t c = 1; c < C; ++c)
      if (s.serdata[r][c] > 0)
        t += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"16\" height=\"16\" fill=\"black\" stroke=\"none\" />")
                 .arg(20 * c + 192)
                 .arg(20 * r + 82) +
             eol;
  }
  t += QStringLiteral("</svg>") + eol;
  return t.toUtf8();
}

}  // namespace vemra
