#pragma once
// The stratigraphic chart's own SVG and PDF documents. While an export is
// open, every primitive that a redraw puts on the bitmap is also handed to
// the export, which collects its SVG element or PDF content piece in drawing
// order; document() then gives the whole file as Windows-1252 bytes with CR LF
// line ends. Positions are bitmap pixels (y down); the PDF page has one unit
// per pixel and writes y as H - y, except for texts, whose PDF positions the
// caller gives in page coordinates.

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <algorithm>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

// A point of a path or polygon, in single precision as drawn.
struct Tfpoint {
  float x, y;
};
using Tfpoints = std::vector<Tfpoint>;

enum class Tstratformat { svg, pdf };
// How a filled path is painted: Silhouette translucent (fill opacity 0.25,
// in PDF the shared transparency state), Stacked opaque.
enum class Tstratfill { translucent, opaque };

// Character content of the SVG: "&", "<", ">" become "&#38;", "&#60;" and
// "&#62;" (the ampersand first); the accented Latin letters (codes 192-255
// less 208, 215, 222, 223, 240, 247 and 254), the Cyrillic letters 1024-1119
// and every character that Windows-1252 cannot hold become "&#code;".
QString TextToHTML(const QString& S);

// Long paths are written in pieces of at most 30001 points; each later piece
// starts with the last point of the one before. f(first, last) is called
// with each piece's index range (inclusive).
template <typename F>
void forpathpieces(std::size_t n, F f) {
  constexpr std::size_t piece = 30000;
  if (n == 0) return;
  std::size_t first = 0;
  do {
    const std::size_t last = std::min(first + piece + (first > 0 ? 1 : 0), n - 1);
    f(first, last);
    first = last;
  } while (first < n - 1);
}

class Tstratexport {
 public:
  // fontname is the chart font's family; fontsize its size truncated.
  Tstratexport(Tstratformat format, int chartwidth, int chartheight, const QString& fontname, int fontsize);

  Tstratformat format() const { return format_; }

  // A black line 1 pixel wide.
  void line(double x1, double y1, double x2, double y2);
  // A black text: in SVG at svgat with the anchor ("middle", "end", or empty
  // for the start), escaped when `escape`; in PDF at pdfat.
  void text(const QString& s, QPointF svgat, const char* anchor, QPointF pdfat, bool escape);
  // A text rotated by angle degrees about (x, y) (bitmap pixels).
  void rotatedtext(double x, double y, double angle, TalphaColor color, const QString& s);
  // An open stroked path through the points.
  void polyline(const Tfpoints& points, TalphaColor color, double width);
  // A filled path without outline.
  void filledpath(const Tfpoints& points, TalphaColor color, Tstratfill fill);
  // A filled circle of radius 2 about (x, y).
  void dot(double x, double y, TalphaColor color);
  // A filled rectangle with a black outline 1 wide, top-left (x, y);
  // translucent (Bars: fill opacity 0.5, in PDF the transparency state) or opaque.
  void rect(double x, double y, double w, double h, TalphaColor color, bool translucent);

  // The whole document, as it goes to the file.
  QByteArray document() const;

 private:
  // One SVG element, or one piece of the PDF content stream, followed by CR LF.
  void put(const QString& s);
  QString pdfpoint(const Tfpoint& p) const;
  // One "x Y l" piece for each point after the first of the range.
  void pdflines(const Tfpoints& points, std::size_t first, std::size_t last);

  Tstratformat format_;
  int width_, height_;
  QString fontname_;
  int fontsize_;
  QByteArray body_;  // SVG elements, or the PDF content stream
};

}  // namespace vemra
