/*
 * Writes SVG lines straight to their file as UTF-8, while a PDF is built in two streams: file
 * lines, counted in pdfoffset, and page content, gathered in pdfcontent. pdfbegin writes the
 * numbered objects and opens the content object, drawing code then appends operators through
 * pdfemit, and pdfend compresses them, adds the symbol forms and builds the cross-reference table
 * from the recorded offsets. That order is fixed. Whatever reaches the PDF file without
 * pdfwriteline must be added to pdfoffset, or later offsets point to wrong places.
 */
#include "documents.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <platform/cp1252.h>

#include "docformat.h"
#include "flate.h"
#include "matriximage.h"

namespace vemra {

static const QByteArray linebreak("\r\n");

void svgwrite(Trender& rc, const QString& text) { writedocument(*rc.svgfile, text.toUtf8()); }

void svgwriteline(Trender& rc, const QString& line) {
  writedocument(*rc.svgfile, line.toUtf8() + linebreak);
}

void pdfwriteline(Trender& rc, const QString& line) {
  // Converted before counting, because offsets are in bytes of the file, not in characters of the
  // text.
  const QByteArray bytes = tocp1252(line) + linebreak;
  writedocument(*rc.pdffile, bytes);
  rc.pdfoffset += bytes.size();
}

void pdfemit(Trender& rc, const QString& text) {
  // Content lines are almost always plain ASCII: those go straight in.
  const qsizetype start = rc.pdfcontent.size(), end = start + text.size() + 2;
  // Growing to at least twice the capacity keeps the cost of many short appends proportional to
  // the total length.
  if (end > rc.pdfcontent.capacity()) rc.pdfcontent.reserve(std::max(end, 2 * rc.pdfcontent.capacity()));
  rc.pdfcontent.resize(end);
  char* out = rc.pdfcontent.data() + start;
  bool ascii = true;
  for (const QChar c : text) {
    // The line was sized for plain ASCII; the first other character abandons the copy, and the
    // truncate below drops what was already written.
    if (c.unicode() >= 0x80) {
      ascii = false;
      break;
    }
    *out++ = static_cast<char>(c.unicode());
  }
  if (ascii) {
    *out++ = '\r';
    *out = '\n';
    return;
  }
  rc.pdfcontent.truncate(start);
  QString s = text;
  // Has to precede tocp1252: the code page has no superscripts four and five.
  s.replace(QChar(0x00B2), u'2');
  s.replace(QChar(0x00B3), u'3');
  s.replace(QChar(0x2074), u'4');
  s.replace(QChar(0x2075), u'5');
  rc.pdfcontent += tocp1252(s) + linebreak;
}

QString pdfstring(const QString& text) {
  QString s = text;
  // The backslash goes first; otherwise the ones added before parentheses would be doubled and "("
  // would end up as "\\(".
  s.replace(u'\\', QStringLiteral("\\\\"));
  s.replace(u'(', QStringLiteral("\\("));
  s.replace(u')', QStringLiteral("\\)"));
  return s;
}

void pdftext(Trender& rc, const QString& text, double x, double y, TalphaColor color,
             double size) {
  // There is no q and Q around the text, so the fill colour set by rg stays in force for the
  // content that follows.
  pdfemit(rc, pdfcolor(color) + QStringLiteral(" rg BT /F1 ") + floattext(size) +
                  QStringLiteral(" Tf ") + floattext(x) + u' ' + floattext(y) +
                  QStringLiteral(" Td (") + pdfstring(text) + QStringLiteral(")Tj ET "));
}

namespace {

// The kappa of a quarter ellipse from one cubic Bezier curve.
constexpr double kappa = 0.551784;

// "m" to the start (-1, 0) and the four curves of the unit circle scaled by
// (rx, ry) and mapped by the given function.
QString ellipsecurves(const std::function<QPointF(double, double)>& map, double rx, double ry) {
  // Point 0 is the start; curve k then takes points 3k + 1 to 3k + 3, two control points and an
  // end point. The last point repeats the first, which brings the outline back to its start.
  static const double unit[13][2] = {{-1, 0},      {-1, kappa}, {-kappa, 1}, {0, 1},
                                     {kappa, 1},   {1, kappa},  {1, 0},      {1, -kappa},
                                     {kappa, -1},  {0, -1},     {-kappa, -1}, {-1, -kappa},
                                     {-1, 0}};
  QString s;
  s.reserve(13 * 2 * 18 + 16);
  auto point = [&](int i) {
    const QPointF p = map(unit[i][0] * rx, unit[i][1] * ry);
    s += floattext(p.x());
    s += u' ';
    s += floattext(p.y());
    s += u' ';
  };
  point(0);
  s += QStringLiteral("m ");
  for (int curve = 0; curve < 4; ++curve) {
    for (int j = 1; j <= 3; ++j) point(3 * curve + j);
    s += QStringLiteral("c ");
  }
  return s;
}

QString paintoperator(bool stroke, bool fill) {
  if (stroke && fill) return QStringLiteral("B ");
  if (stroke) return QStringLiteral("S ");
  if (fill) return QStringLiteral("f ");
  return QString();
}

// Width, colours and the translucent state of an ellipse's save block.
QString ellipsestate(bool stroke, bool fill, const QString& strokecolor, const QString& fillcolor,
                     double linewidth, bool translucent) {
  QString s;
  // Omitting width 1 relies on the surrounding graphics state still having 1, the PDF default.
  if (linewidth != 1) s += floattext(linewidth) + QStringLiteral(" w ");
  if (stroke) s += strokecolor + QStringLiteral(" RG ");
  if (fill) s += fillcolor + QStringLiteral(" rg ");
  // GS1 is defined in object 4 with ca 0.25, so the fill opacity is a quarter whatever number the
  // caller's transparency text holds.
  if (translucent) s += QStringLiteral("/GS1 gs ");
  return s;
}

}  // namespace

QString pdfpath(double cx, double cy, double rx, double ry, bool stroke, bool fill, bool clip,
                const QString& strokecolor, const QString& fillcolor, double linewidth,
                const QString& transparency, const QString& prefix) {
  const QString path =
      ellipsecurves([&](double dx, double dy) { return QPointF(cx + dx, cy + dy); }, rx, ry);
  // Without q and Q the clip outlives this text, so the caller has to enclose it in its own save
  // block. Prefix, colours and width are ignored here.
  if (clip) return path + QStringLiteral("W n ");
  QString s = QStringLiteral("q ");
  // The prefix comes right after q, so its matrix applies to the path and the stroke width and
  // ends with Q.
  if (!prefix.isEmpty()) s += prefix + u' ';
  s += ellipsestate(stroke, fill, strokecolor, fillcolor, linewidth,
                    !transparency.isEmpty() && transparency != QLatin1String("1 ca"));
  return s + path + paintoperator(stroke, fill) + QStringLiteral("Q ");
}

QString pdfellipse(const grcontext& g, double a, double b, double angle, double x1, double x2,
                   double y1, double y2, bool stroke, bool fill, bool clip,
                   const QString& strokecolor, const QString& fillcolor, double linewidth,
                   const QString& transparency) {
  const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  // Only the centre is mirrored on a reversed axis; the angle must arrive already adjusted, as
  // drawellipseobj does. With xscaleend 10, mx 3, scalex 50 and xmargin 40, cx is 40 + 50 * 7 =
  // 390.
  const double cx = g.xmargin + g.scalex * (g.reversex ? g.xscaleend - mx : mx - g.xscalestart);
  const double cy = g.ymargin + g.scaley * (g.reversey ? g.yscaleend - my : my - g.yscalestart);
  const double alpha = angle * M_PI / 180, c = std::cos(alpha), s = std::sin(alpha);
  auto map = [&](double dx, double dy) {
    // Turns in world units first and scales afterwards; with unequal scales the reverse order
    // would give a different ellipse.
    return QPointF(cx + g.scalex * (dx * c - dy * s), cy + g.scaley * (dx * s + dy * c));
  };
  return QStringLiteral("q ") +
         ellipsestate(stroke, fill, strokecolor, fillcolor, linewidth, !transparency.isEmpty()) +
         ellipsecurves(map, a, b) +
         (clip ? QStringLiteral("W n ") : paintoperator(stroke, fill)) + QStringLiteral("Q ");
}

void svgbegin(Trender& rc) {
  const grcontext& g = rc.g;
  svgwriteline(rc, QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" "
                                  "xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"0 0 %1 %2\" "
                                  "width=\"100%\" height=\"100%\">")
                       .arg(rc.W)
                       .arg(rc.H));
  svgwriteline(rc, QStringLiteral("<defs>"));
  svgwriteline(rc, QStringLiteral("  <clipPath id=\"cliprect\">"));
  // The margins count on both sides: W 800 and xmargin 50 leave a width of 700. The rectangle
  // clips only elements that refer to its id.
  svgwriteline(rc, QStringLiteral("    <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" />")
                       .arg(g.xmargin)
                       .arg(g.ymargin)
                       .arg(rc.W - 2 * g.xmargin)
                       .arg(rc.H - 2 * g.ymargin));
  svgwriteline(rc, QStringLiteral("  </clipPath>"));
  svgwriteline(rc, QStringLiteral("</defs>"));
}

void svgend(Trender& rc) { svgwriteline(rc, QStringLiteral("</svg>")); }

// Starts object number n: its offset is the byte count before its first line.
static void pdfobject(Trender& rc, const QString& firstline) {
  // An object's place in this list is its number minus one, so objects must be started here in
  // ascending order without gaps.
  rc.pdfobjectoffsets.push_back(rc.pdfoffset);
  pdfwriteline(rc, firstline);
}

// A font name as a PDF name token: blanks removed, and every byte outside the
// printable range, every delimiter and "#" written as "#" and two hex digits.
static QString pdfname(const QString& font) {
  QString name;
  for (const char c : tocp1252(QString(font).remove(u' '))) {
    // Plain char may be signed; as unsigned, a byte such as 0xE9 compares as above 0x7F and is
    // written as "#E9".
    const unsigned char b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b >= 0x7F || QByteArrayLiteral("()<>[]{}/%#").contains(c))
      name += QStringLiteral("#%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    else
      name += QLatin1Char(c);
  }
  return name;
}

void pdfbegin(Trender& rc) {
  const grcontext& g = rc.g;
  pdfwriteline(rc, QStringLiteral("%PDF-1.4"));
  pdfobject(rc, QStringLiteral("1 0 obj <</Type /Catalog /Pages 2 0 R>>"));
  pdfwriteline(rc, QStringLiteral("endobj"));
  pdfobject(rc, QStringLiteral("2 0 obj <</Type /Pages /Kids [3 0 R] /Count 1>>"));
  pdfwriteline(rc, QStringLiteral("endobj"));
  // Refers ahead to the content object, so its number must be known before any image is written.
  pdfobject(rc, QStringLiteral("3 0 obj<</Type /Page /Parent 2 0 R /Resources 4 0 R "
                               "/MediaBox [0 0 %1 %2] /Contents %3 0 R>>")
                    .arg(rc.W)
                    .arg(rc.H)
                    .arg(rc.pdfcontentobject()));
  pdfwriteline(rc, QStringLiteral("endobj"));
  // The dictionary stays open for the XObject entries and is closed by the ">>" line further down.
  pdfobject(rc, QStringLiteral("4 0 obj<</Font <</F1 5 0 R>> /ExtGState << /GS1 <</ca 0.25>> >>"));
  QString xobjects;
  // Images take the numbers from 6, then comes the content object, then the forms. Two matrices
  // and three symbols give images 6 and 7, content 8 and forms 9 to 11; the loops that write the
  // objects must keep to this.
  for (int k = 1; k <= int(rc.matrixindices.size()); ++k)
    xobjects += QStringLiteral("/Im%1 %2 0 R ").arg(k).arg(5 + k);
  for (int k = 1; k <= int(rc.symbolforms.size()); ++k)
    xobjects += QStringLiteral("/S%1 %2 0 R ").arg(k).arg(rc.pdfcontentobject() + k);
  if (rc.hasmatrix())
    pdfwriteline(rc, QStringLiteral("/ProcSet [/PDF /ImageB] /XObject << ") + xobjects + QStringLiteral(">>"));
  else if (!xobjects.isEmpty())
    pdfwriteline(rc, QStringLiteral("/XObject << ") + xobjects + QStringLiteral(">>"));
  pdfwriteline(rc, QStringLiteral(">>"));
  pdfwriteline(rc, QStringLiteral("endobj"));
  // WinAnsiEncoding matches the Windows-1252 bytes that pdfemit puts into the content.
  pdfobject(rc, g.truetypes ? QStringLiteral("5 0 obj<</Type /Font /Subtype /TrueType /BaseFont /") +
                                  pdfname(g.font) + QStringLiteral(" /Encoding /WinAnsiEncoding>>")
                            : QStringLiteral("5 0 obj<</Type /Font /Subtype /Type1 /BaseFont "
                                             "/Helvetica /Encoding /WinAnsiEncoding>>"));
  pdfwriteline(rc, QStringLiteral("endobj"));
  for (std::size_t k = 0; k < rc.matrixindices.size(); ++k) {
    // The dictionary is left open for pdfmatriximage to continue; the bytes written there must
    // also count in pdfoffset.
    pdfobject(rc, QStringLiteral("%1 0 obj << /Type /XObject /Subtype /Image").arg(6 + k));
    pdfmatriximage(rc, rc.matrixindices[k]);
  }
  // Only the opening line can be written now, as the stream's length is known after compression in
  // pdfend.
  pdfobject(rc, QStringLiteral("%1 0 obj").arg(rc.pdfcontentobject()));
  rc.pdfcontent.clear();
}

void pdfend(Trender& rc) {
  const QByteArray deflated = flatecompress(rc.pdfcontent);
  pdfwriteline(rc, QStringLiteral("<< /Length %1 /Filter /FlateDecode>>").arg(deflated.size()));
  pdfwriteline(rc, QStringLiteral("stream"));
  // Compressed bytes must not pass through the text conversion of pdfwriteline, so they are
  // written directly and counted by hand. The line break after them is not part of Length.
  writedocument(*rc.pdffile, deflated + linebreak);
  rc.pdfoffset += deflated.size() + linebreak.size();
  pdfwriteline(rc, QStringLiteral("endstream"));
  pdfwriteline(rc, QStringLiteral("endobj"));
  for (std::size_t k = 0; k < rc.symbolforms.size(); ++k) {
    const Trender::Tsymbolform& form = rc.symbolforms[k];
    // This line break belongs to the stream and is included in Length; the one added when writing
    // is not.
    const QByteArray content = tocp1252(form.content) + linebreak;
    const QString b = floattext(form.bbox), minusb = floattext(-form.bbox);
    pdfobject(rc, QStringLiteral("%1 0 obj << /Type /XObject /Subtype /Form /BBox [%2 %2 %3 %3] /Resources 4 0 R "
                                 "/Length %4 >>")
                      .arg(rc.pdfcontentobject() + 1 + int(k))
                      .arg(minusb, b)
                      .arg(content.size()));
    pdfwriteline(rc, QStringLiteral("stream"));
    writedocument(*rc.pdffile, content + linebreak);
    rc.pdfoffset += content.size() + linebreak.size();
    pdfwriteline(rc, QStringLiteral("endstream"));
    pdfwriteline(rc, QStringLiteral("endobj"));
  }

  // Taken before the "xref" line is written, since startxref must give the position of that
  // keyword.
  const qint64 xref = rc.pdfoffset;
  const int n = int(rc.pdfobjectoffsets.size());
  pdfwriteline(rc, QStringLiteral("xref"));
  // One more than the objects, for the free entry 0 that heads the table.
  pdfwriteline(rc, QStringLiteral("0 %1").arg(n + 1));
  pdfwriteline(rc, QStringLiteral("0000000000 65535 f"));
  // Each entry must be exactly 20 bytes, here 18 characters and CR LF. Offset 1234 becomes
  // "0000001234 00000 n".
  for (qint64 offset : rc.pdfobjectoffsets)
    pdfwriteline(rc, QStringLiteral("%1 00000 n").arg(offset, 10, 10, QLatin1Char('0')));
  pdfwriteline(rc, QStringLiteral("trailer <</Size %1/Root 1 0 R>>").arg(n + 1));
  pdfwriteline(rc, QStringLiteral("startxref"));
  pdfwriteline(rc, QString::number(xref));
  pdfwriteline(rc, QStringLiteral("%%EOF"));
}

}  // namespace vemra
