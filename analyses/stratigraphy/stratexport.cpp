/*
 * Collects a chart drawing as the body of an SVG or PDF document and wraps it into a complete
 * file. The drawing calls branch on the format set at construction and append their text through
 * put(), so body_ holds encoded bytes in drawing order and later pieces paint over earlier ones.
 * In PDF the pieces share one content stream whose graphics state carries over, so a piece sets
 * the colours it needs and keeps transparency between q and Q. document() leaves body_ unchanged
 * and takes what has been drawn so far.
 */
#include "stratexport.h"

#include <cmath>

#include <graph/docformat.h>
#include <graph/documents.h>
#include <platform/cp1252.h>

namespace vemra {

namespace {
// Characters written as numeric character references besides "&", "<", ">".
bool stratreferenced(char32_t c) {
  if (c >= 1024 && c <= 1119) return true;
  // This range is settled here: 233 (é) becomes a reference, while 223 (ß) returns false and stays
  // a single Windows-1252 byte.
  if (c >= 192 && c <= 255) return c != 208 && c != 215 && c != 222 && c != 223 && c != 240 && c != 247 && c != 254;
  // The size test must come first, since the cast to 16 bits would turn a character beyond 0xFFFF
  // into a different one.
  return c > 0xFFFF || !incp1252(QChar(static_cast<char16_t>(c)));
}

QString stratnumber(double v) { return floattext(v); }

// "M", the first point, " L", then each further point: "M 1 2 L 3 4 5 6".
QString stratpathdata(const Tfpoints& points, std::size_t first, std::size_t last) {
  QString d = QStringLiteral("M ") + stratnumber(points[first].x) + u' ' + stratnumber(points[first].y) +
              QStringLiteral(" L");
  // SVG reads further coordinate pairs after one "L" as more line ends, so the letter is not
  // repeated.
  for (std::size_t i = first + 1; i <= last; ++i)
    d += u' ' + stratnumber(points[i].x) + u' ' + stratnumber(points[i].y);
  return d;
}
}  // namespace

QString TextToHTML(const QString& S) { return xmlescapewith(S, stratreferenced); }

// The height also turns y round for PDF, so it must be that of the bitmap the positions refer to.
Tstratexport::Tstratexport(Tstratformat format, int chartwidth, int chartheight, const QString& fontname,
                           int fontsize)
    : format_(format), width_(chartwidth), height_(chartheight), fontname_(fontname), fontsize_(fontsize) {}

// Encoding at this point, not in document(), makes body_.size() the byte count that the PDF
// stream's /Length needs.
void Tstratexport::put(const QString& s) {
  body_ += tocp1252(s);
  body_ += "\r\n";
}

// With a height of 400, a point at y = 30 is written as 370. The cast keeps the subtraction in
// double; an int less a float would be rounded to single precision.
QString Tstratexport::pdfpoint(const Tfpoint& p) const {
  return stratnumber(p.x) + u' ' + stratnumber(height_ - static_cast<double>(p.y));
}

// The caller must have written the first point with "m", because "l" draws from the current point.
// A range of one point writes nothing.
void Tstratexport::pdflines(const Tfpoints& points, std::size_t first, std::size_t last) {
  for (std::size_t i = first + 1; i <= last; ++i) put(pdfpoint(points[i]) + QStringLiteral(" l "));
}

// The PDF piece sets colour and width anew, since an earlier polyline may have left others in
// force.
void Tstratexport::line(double x1, double y1, double x2, double y2) {
  if (format_ == Tstratformat::svg)
    put(QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke-width=\"1\" stroke=\"black\"/>")
                .arg(stratnumber(x1), stratnumber(y1), stratnumber(x2), stratnumber(y2)));
  else
    put(QStringLiteral("0 0 0 RG 1 w %1 %2 m %3 %4 l S ")
                  .arg(stratnumber(x1), stratnumber(height_ - y1), stratnumber(x2), stratnumber(height_ - y2)));
}

// `anchor` is dereferenced, so the default start is an empty string, not null. `escape` matters to
// SVG only: without it the caller's text must already be valid element content. The PDF text goes
// through pdfstring() either way.
void Tstratexport::text(const QString& s, QPointF svgat, const char* anchor, QPointF pdfat, bool escape) {
  if (format_ == Tstratformat::svg) {
    const QString anchorattr =
        *anchor ? QStringLiteral(" text-anchor=\"%1\"").arg(QLatin1String(anchor)) : QString();
    // The text is joined on after arg() has filled the markers, so a "%1" inside it is not taken
    // for one.
    put(QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"%3\"%4 fill=\"black\" font-family=\"%5\">")
                .arg(stratnumber(svgat.x()), stratnumber(svgat.y()), QString::number(fontsize_), anchorattr,
                     fontname_) +
            (escape ? TextToHTML(s) : s) + QStringLiteral("</text>"));
  } else {
    // /F1 is the resource name that document() gives the chart font; the two must agree.
    put(pdfcolor(0xFF000000u) + QStringLiteral(" rg BT /F1 %1 Tf %2 %3 Td (")
                                          .arg(QString::number(fontsize_), stratnumber(pdfat.x()),
                                               stratnumber(pdfat.y())) +
              pdfstring(s) + QStringLiteral(")Tj ET "));
  }
}

void Tstratexport::rotatedtext(double x, double y, double angle, TalphaColor color, const QString& s) {
  if (format_ == Tstratformat::svg) {
    put(QStringLiteral("<text transform=\"translate(%1,%2),rotate(%3)\" font-size=\"%4\" fill=\"%5\" "
                           "font-family=\"%6\">")
                .arg(stratnumber(x + 10), stratnumber(y), stratnumber(angle), QString::number(fontsize_),
                     svgcolor(color), fontname_) +
            TextToHTML(s) + QStringLiteral("</text>"));
    return;
  }
  // SVG turns clockwise in its y-down space and PDF anticlockwise in its y-up space, hence the
  // minus sign. An angle of -90 gives c = 0 and sn = 1, so the matrix starts "0 1 -1 0".
  const double radians = -angle * M_PI / 180;
  double c = std::cos(radians), sn = std::sin(radians);
  // The cosine of a right angle comes out near 6e-17; snapping it to 0 keeps such residue out of
  // the matrix, as PDF numbers have no exponent form.
  if (std::fabs(c) < 1e-8) c = 0;
  if (std::fabs(sn) < 1e-8) sn = 0;
  put(pdfcolor(color) + QStringLiteral(" rg BT /F1 %1 Tf %2 %3 %4 %5 %6 %7 Tm 0 0 Td (")
                                  .arg(QString::number(fontsize_), stratnumber(c), stratnumber(sn),
                                       stratnumber(-sn), stratnumber(c), stratnumber(x + 10),
                                       stratnumber(height_ - y)) +
            pdfstring(s) + QStringLiteral(")Tj ET "));
}

void Tstratexport::polyline(const Tfpoints& points, TalphaColor color, double width) {
  // With 70000 points the ranges are 0 to 30000, 30000 to 60001 and 60001 to 69999; the shared end
  // points keep the line unbroken. No points means no call, so points[0] is there to read.
  forpathpieces(points.size(), [&](std::size_t first, std::size_t last) {
    if (format_ == Tstratformat::svg) {
      const QString d = stratpathdata(points, first, last);
      put(QStringLiteral("<path d=\"%1\" stroke=\"%2\" fill=\"none\" stroke-width=\"%3\"/>")
                  .arg(d, svgcolor(color), stratnumber(width)));
      return;
    }
    // Colour and width are written once, because "S" ends the path but not the graphics state. SVG
    // pieces are separate elements and repeat them.
    if (first == 0)
      put(pdfcolor(color) + QStringLiteral(" RG ") + stratnumber(width) + QStringLiteral(" w ") +
                pdfpoint(points[0]) + QStringLiteral(" m "));
    else
      put(pdfpoint(points[first]) + QStringLiteral(" m "));
    pdflines(points, first, last);
    put(QStringLiteral("S "));
  });
}

void Tstratexport::filledpath(const Tfpoints& points, TalphaColor color, Tstratfill fill) {
  const bool translucent = fill == Tstratfill::translucent;
  forpathpieces(points.size(), [&](std::size_t first, std::size_t last) {
    if (format_ == Tstratformat::svg) {
      const QString d = stratpathdata(points, first, last);
      put(QStringLiteral("<path d=\"%1\" stroke=\"none\" fill=\"%2\" fill-opacity=\"%3\"/>")
                  .arg(d, svgcolor(color), translucent ? QStringLiteral("0.25") : QStringLiteral("1.0")));
      return;
    }
    // A translucent piece must name its colour each time, since its "Q" drops the colour along
    // with /GS1. Opaque pieces have no such bracket and inherit the colour of the first.
    if (translucent)
      put(QStringLiteral("q ") + pdfcolor(color) + QStringLiteral(" rg /GS1 gs ") + pdfpoint(points[first]) +
                QStringLiteral(" m "));
    else if (first == 0)
      put(pdfcolor(color) + QStringLiteral(" rg ") + pdfpoint(points[0]) + QStringLiteral(" m "));
    else
      put(pdfpoint(points[first]) + QStringLiteral(" m "));
    pdflines(points, first, last);
    put(translucent ? QStringLiteral("f Q ") : QStringLiteral("f "));
  });
}

void Tstratexport::dot(double x, double y, TalphaColor color) {
  if (format_ == Tstratformat::svg) {
    put(QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"2\" fill=\"%3\" stroke=\"none\"/>")
                .arg(stratnumber(x), stratnumber(y), svgcolor(color)));
    return;
  }
  // The circle from four Bezier curves (control points at 0.551784 of the
  // radius), filled, in its own save and restore.
  const QString black = pdfcolor(0xFF000000u);
  put(pdfpath(x, height_ - y, 2, 2, false, true, false, black, pdfcolor(color), 1, QString(), QString()));
}

void Tstratexport::rect(double x, double y, double w, double h, TalphaColor color, bool translucent) {
  if (format_ == Tstratformat::svg) {
    put(QStringLiteral("<rect width=\"%1\" height=\"%2\" x=\"%3\" y=\"%4\" fill=\"%5\" stroke=\"black\" "
                           "stroke-width=\"1\" fill-opacity=\"%6\"/>")
                .arg(stratnumber(w), stratnumber(h), stratnumber(x), stratnumber(y), svgcolor(color),
                     translucent ? QStringLiteral("0.5") : QStringLiteral("1.0")));
    return;
  }
  // "re" takes the lower left corner: with height 400, y = 30 and h = 50 it is written as 320. "b"
  // fills and then strokes, and /GS1 changes the fill alpha only, so the outline stays solid. "Q"
  // keeps the transparency from later pieces.
  put(QStringLiteral("q 0 0 0 RG ") + pdfcolor(color) + QStringLiteral(" rg ") +
      (translucent ? QStringLiteral("/GS1 gs ") : QString()) +
      QStringLiteral("1 w %1 %2 %3 %4 re b Q ")
          .arg(stratnumber(x), stratnumber(height_ - y - h), stratnumber(w), stratnumber(h)));
}

QByteArray Tstratexport::document() const {
  if (format_ == Tstratformat::svg) {
    QByteArray svg = tocp1252(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" "
                                             "xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"0 0 %1 %2\" "
                                             "width=\"100%\" height=\"100%\">\r\n")
                                  .arg(width_)
                                  .arg(height_));
    svg += body_;
    svg += "</svg>\r\n";
    return svg;
  }
  QByteArray pdf;
  // Byte offsets of the objects, for the cross-reference table. The table has no object numbers of
  // its own, so objects must be written in the order 1 to 6.
  std::vector<qsizetype> offsets;
  const auto pdfline = [&pdf](const QString& s) {
    pdf += tocp1252(s);
    pdf += "\r\n";
  };
  const auto object = [&](const QString& head) {
    offsets.push_back(pdf.size());
    pdfline(head);
  };
  pdfline(QStringLiteral("%PDF-1.4"));
  object(QStringLiteral("1 0 obj <</Type /Catalog /Pages 2 0 R>>"));
  pdfline(QStringLiteral("endobj"));
  object(QStringLiteral("2 0 obj <</Type /Pages /Kids [3 0 R] /Count 1>>"));
  pdfline(QStringLiteral("endobj"));
  object(QStringLiteral("3 0 obj<</Type /Page /Parent 2 0 R /Resources 4 0 R /MediaBox [0 0 %1 %2] /Contents 6 0 R>>")
             .arg(width_)
             .arg(height_));
  pdfline(QStringLiteral("endobj"));
  // This dictionary is closed by the ">>" on the next line. Lower-case "ca" is the alpha of fills,
  // not of strokes.
  object(QStringLiteral("4 0 obj<</Font <</F1 5 0 R>> /ExtGState << /GS1 <</ca 0.25>> >>"));
  pdfline(QStringLiteral(">>"));
  pdfline(QStringLiteral("endobj"));
  // A space would end a PDF name, so "Times New Roman" is written as "TimesNewRoman".
  object(QStringLiteral("5 0 obj<</Type /Font /Subtype /TrueType /BaseFont /%1>>")
             .arg(QString(fontname_).remove(u' ')));
  pdfline(QStringLiteral("endobj"));
  object(QStringLiteral("6 0 obj"));
  // The length counts body_ alone; the line end added before "endstream" is not part of the stream
  // data.
  pdfline(QStringLiteral("<< /Length %1>>").arg(body_.size()));
  pdfline(QStringLiteral("stream"));
  pdf += body_;
  pdf += "\r\n";
  pdfline(QStringLiteral("endstream"));
  pdfline(QStringLiteral("endobj"));
  // Taken before the keyword is written, as startxref must point at "xref" itself.
  const qsizetype xref = pdf.size();
  pdfline(QStringLiteral("xref"));
  pdfline(QStringLiteral("0 7"));
  pdfline(QStringLiteral("0000000000 65535 f"));
  // Entries must be exactly 20 bytes, line end included, which the ten-digit padding and CR LF
  // give. Object 1 follows the 10-byte header line, so its entry is "0000000010 00000 n". A new
  // object also changes the two counts of 7.
  for (qsizetype offset : offsets) pdfline(QStringLiteral("%1 00000 n").arg(offset, 10, 10, QLatin1Char('0')));
  pdfline(QStringLiteral("trailer <</Size 7/Root 1 0 R>>"));
  pdfline(QStringLiteral("startxref"));
  pdfline(QString::number(xref));
  pdfline(QStringLiteral("%%EOF"));
  return pdf;
}

}  // namespace vemra
