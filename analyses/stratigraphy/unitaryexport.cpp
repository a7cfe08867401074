/*
 * Builds the UA table as SVG text on a grid of 20 units, with a column for each taxon and a row
 * for each UA. The taxon lines and names are written first, then row by row the UA line, its
 * number and the cell marks. SVG paints in the order written, so the marks cover the grid lines.
 */
#include "unitaryexport.h"

#include "stratexport.h"

namespace vemra {

QString uatablesvg(const QStringList& headings, const TarrayII& codes, std::int32_t numuas, bool discontinuities) {
  const auto taxa = static_cast<std::int32_t>(headings.size());
  // The last cell ends 2 units inside the frame: 2 taxa and 3 UAs give 150 by 160, with that
  // cell's far corner at 148, 158.
  const std::int32_t w = 20 * (taxa + 3) + 50, h = 20 * (numuas + 1) + 80;
  const QString crlf = QStringLiteral("\r\n");
  QString s = QStringLiteral(
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" "
                  "xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"0 0 %1 %2\" width=\"100%\" "
                  "height=\"100%\">")
                  .arg(w)
                  .arg(h) +
              crlf;
  const auto line = [&](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const QString& width) {
    s += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke-width=\"%5\" stroke=\"black\" />")
             .arg(x1)
             .arg(y1)
             .arg(x2)
             .arg(y2)
             .arg(width) +
         crlf;
  };
  for (std::int32_t k = 1; k <= taxa; ++k) {
    line(20 * k + 100, 100, 20 * k + 100, h, QStringLiteral("0.5"));
    // The heading goes in with the last arg, so a %1 inside a taxon name is not taken for a place
    // marker.
    s += QStringLiteral(
             "<text transform=\"translate(%1,96),rotate(90)\" font-size=\"12\" fill=\"black\" "
             "font-family=\"Arial\" text-anchor=\"end\">%2</text>")
             .arg(20 * k + 97)
             .arg(TextToHTML(headings[k - 1])) +
         crlf;
  }
  for (std::int32_t i = 1; i <= numuas; ++i) {
    // Row 1 is at the top, so the highest UA is drawn first.
    const std::int32_t u = numuas - i + 1;
    line(110, 20 * i + 90, w, 20 * i + 90, QStringLiteral("0.5"));
    s += QStringLiteral("<text x=\"85\" y=\"%1\" font-size=\"16\" fill=\"black\" font-family=\"Arial\">%2</text>")
             .arg(20 * i + 95)
             .arg(u) +
         crlf;
    for (std::int32_t k = 1; k <= taxa; ++k) {
      const std::int32_t code = codes[u][k];
      // Top left corner of a 16 by 16 mark centred where the lines at x = 20k + 100 and y = 20i +
      // 90 cross.
      const std::int32_t x = 20 * k + 92, y = 20 * i + 82;
      if (code == 3 && discontinuities) {
        line(x, y, x + 16, y + 16, QStringLiteral("1"));
        line(x + 16, y, x, y + 16, QStringLiteral("1"));
      } else if (code == 1 || code == 2 || code == 3) {
        s += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"16\" height=\"16\" fill=\"%3\" stroke=\"none\" />")
                 .arg(x)
                 .arg(y)
                 .arg(code == 1 ? QStringLiteral("gray") : QStringLiteral("black")) +
             crlf;
      }
    }
  }
  s += QStringLiteral("</svg>") + crlf;
  return s;
}

}  // namespace vemra
