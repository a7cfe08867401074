/*
 * Adds polygons, polylines, rectangles and bubbles to the display list and draws them. The add
 * functions append an object and set its extra fields; the draw functions get its index from the
 * render pass, turn world coordinates into pixels, settle the colours, paint on rc.canvas and,
 * while a document is open, write the same shape as SVG or PDF. PDF counts y upwards from the
 * bottom, so its y values are written as rc.H - y. A polygon or polyline off the bitmap skips only
 * the canvas and still reaches the document, while a rectangle or bubble out of view returns
 * before both.
 */
#include "polygons.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include <platform/alphacolors.h>

#include "docformat.h"
#include "documents.h"
#include "gradient.h"
#include "viewport.h"

namespace vemra {

namespace {

// Points per chunk of a polyline's SVG and PDF forms.
constexpr int chunksize = 30000;

// Replaces the top byte and keeps the colour: 0xFF3366CC with alpha 64 gives 0x403366CC. Alpha
// must lie in 0 to 255.
TalphaColor withalpha(TalphaColor color, TalphaColor alpha) {
  return (color & 0x00FFFFFFu) | (alpha << 24);
}

// The vertices of a polygon or polyline in pixels, each kept in single
// precision as the canvas takes it; `inside` tells whether any part of their
// bounding box lies on the bitmap.
struct Tvertices {
  QPolygonF points;
  bool inside = false;
};
Tvertices pixelvertices(const Trender& rc, const grobject& o) {
  const grcontext& g = rc.g;
  const std::ptrdiff_t n = vertexcount(o);
  Tvertices v;
  v.points.resize(n);
  // The box starts inside out, so the first vertex sets all four sides; without vertices it stays
  // that way and inside comes out false.
  double xmin = HUGE_VAL, xmax = -HUGE_VAL, ymin = HUGE_VAL, ymax = -HUGE_VAL;
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    // On a log axis the logarithm comes first, because toscreen is given coordinates in the units
    // of the axis.
    double x = g.logx ? safelog10(o.pointlistx[i]) : o.pointlistx[i];
    double y = g.logy ? safelog10(o.pointlisty[i]) : o.pointlisty[i];
    toscreen(g, x, y);
    x = static_cast<float>(x);
    y = static_cast<float>(y);
    v.points[i] = QPointF(x, y);
    // The argument order matters: a NaN loses the comparison, so std::min(xmin, x) keeps xmin.
    // With the arguments swapped one NaN would stick and spoil the box.
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
  // Non-numeric coordinates are left to the canvas; only a box entirely off
  // the bitmap is skipped there.
  v.inside = !(xmax < 0 || xmin > rc.W || ymax < 0 || ymin > rc.H);
  return v;
}

// SVG path data through the points from..to: "M x y L x y x y ...".
QString svgpathdata(const QPolygonF& p, int from, int to) {
  QString d;
  // Room for about 36 characters a point, to spare regrowing on long chunks; longer text still
  // fits, as the string grows.
  d.reserve(36 * (to - from + 1) + 4);
  d += QStringLiteral("M ");
  d += floattext(p[from].x());
  d += u' ';
  d += floattext(p[from].y());
  d += QStringLiteral(" L");
  for (int i = from + 1; i <= to; ++i) {
    d += u' ';
    d += floattext(p[i].x());
    d += u' ';
    d += floattext(p[i].y());
  }
  return d;
}

// The PDF painting operator of an area: close and stroke when not filled,
// fill alone without outline, else close, fill and stroke.
QString areaoperator(bool filled, bool nostroke) {
  if (!filled) return QStringLiteral("s ");
  return nostroke ? QStringLiteral("f ") : QStringLiteral("b ");
}

QString svgpaint(bool paint, TalphaColor color) {
  return paint ? svgcolor(color) : QStringLiteral("none");
}

// The fill of a polygon: whether it is filled, its colour with alpha and the
// opacity text of the documents.
struct Tfill {
  bool filled = false;
  TalphaColor color = 0;
  QString opacity = QStringLiteral("1");
};
Tfill polygonfill(const grcontext& g, const grobject& o, TalphaColor outline) {
  Tfill f;
  // force_nofill wins over everything; otherwise a fill colour of the polygon's own or the graph's
  // filledpoly is enough.
  f.filled = !((!g.filledpoly && o.fillColor == 0) || o.force_nofill);
  if (!f.filled) return f;
  // Without a fill colour of its own the polygon takes its outline colour at alpha 64, a quarter
  // of 255, which the documents write as opacity 0.25.
  TalphaColor base = outline, alpha = 64;
  if (o.fillColor != 0) {
    base = o.colormapped ? gradientcolor(g, o.fillValue) : o.fillColor;
    alpha = o.transparent ? 64 : 255;
  }
  if (alpha == 64) f.opacity = QStringLiteral("0.25");
  if (!g.colors) base = graycolor(base);
  f.color = withalpha(base, alpha);
  return f;
}

}  // namespace

grobject& addvertices(grcontext& g, otype kind, const QPolygonF& points, int layer,
                      TalphaColor color) {
  // The four coordinates stay zero because the shape lives in the vertex lists, which hold world
  // coordinates.
  grobject& o = appendobject(g, kind, 0, 0, 0, 0, layer, color);
  const std::ptrdiff_t n = points.size();
  o.pointlistx.setlength(n);
  o.pointlisty.setlength(n);
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    o.pointlistx[i] = points[i].x();
    o.pointlisty[i] = points[i].y();
  }
  return o;
}

// The colour is that of the fill; drawrec outlines in black unless nostroke is set. Colour 0
// leaves the rectangle hollow unless the graph has filledpoly on.
void addrec(grcontext& g, double x1, double y1, double x2, double y2, int layer,
            TalphaColor color, bool transparent, bool nostroke) {
  grobject& o = appendobject(g, otype::Rec, x1, y1, x2, y2, layer, color);
  o.transparent = transparent;
  o.nostroke = nostroke;
}

// The unit of r depends on colormapped: pixels when it is set, otherwise world units along x. The
// value is what drawbubble looks up in the gradient.
void addbubble(grcontext& g, double x, double y, double r, TalphaColor color,
               TalphaColor fillcolor, bool colormapped, double value, int layer, bool transparent) {
  grobject& o = appendobject(g, otype::Bubble, x, y, x, y, layer, color);
  o.r = r;
  o.fillColor = fillcolor;
  o.colormapped = colormapped;
  o.z1 = value;
  o.transparent = transparent;
}

void drawpolyline(Trender& rc, int index) {
  const grcontext& g = rc.g;
  const grobject& o = g.grobjects[index];
  const Tvertices v = pixelvertices(rc, o);
  const int n = int(v.points.size());
  if (n == 0) return;
  Tcanvas& c = rc.canvas;
  c.strokecolor = g.colors ? o.Color : claBlack;
  c.dash = o.style;
  // A width of -1 stands for the graph's pen width.
  c.thickness = o.width == -1 ? g.penwidth : o.width;
  if (v.inside) {
    // One path for all points lets dashes run on across the vertices and joins the corners;
    // separate lines would start the pattern afresh at each vertex.
    QPainterPath path;
    path.addPolygon(v.points);
    c.drawpath(path, 1);
  }
  if (!rc.svg() && !rc.pdf()) return;

  // Chunks of points j..e; each next chunk starts at the last point written.
  const QString svgc = svgcolor(c.strokecolor), w = floattext(c.thickness);
  const double H = rc.H;
  // With 70000 points the chunks are 0 to 30000, 30000 to 60001 and 60001 to 69999. The shared end
  // points keep the line unbroken.
  for (int j = 0, e = std::min(n - 1, chunksize);; j = e, e = std::min(e + 1 + chunksize, n - 1)) {
    if (rc.svg())
      svgwriteline(rc, QStringLiteral("<path d=\"") + svgpathdata(v.points, j, e) +
                           QStringLiteral("\" stroke=\"") + svgc +
                           QStringLiteral("\" fill=\"none\" stroke-width=\"") + w + QStringLiteral("\"/>"));
    if (rc.pdf()) {
      const QString move = docline("%1 %2 m ", v.points[j].x(), H - v.points[j].y());
      // Colour and width go out with the first chunk only; they stay in force in the PDF after a
      // stroke.
      pdfemit(rc, j == 0 ? docline("%1 RG %2 w ", pdfcolor(c.strokecolor), w) + move : move);
      for (int i = j + 1; i <= e; ++i)
        pdfemit(rc, docline("%1 %2 l ", v.points[i].x(), H - v.points[i].y()));
      pdfemit(rc, QStringLiteral("S "));
    }
    // Tested after writing, so a single point, where j and e are both 0, still goes through once.
    if (e >= n - 1) break;
  }
}

void drawpolygon(Trender& rc, int index) {
  const grcontext& g = rc.g;
  const grobject& o = g.grobjects[index];
  Tvertices v = pixelvertices(rc, o);
  const int n = int(v.points.size());
  if (n == 0) return;
  // Repeats the first vertex to close the outline. The SVG path runs through this extra point
  // (index n); the PDF loop stops before it, as the painting operators close the path themselves.
  v.points.append(v.points[0]);
  const TalphaColor outline = g.colors ? o.Color : claBlack;
  const Tfill f = polygonfill(g, o, outline);

  Tcanvas& c = rc.canvas;
  // The fill comes before the outline, which it would otherwise cover on its inner half.
  if (v.inside && f.filled) {
    c.fillcolor = f.color;
    c.fillpolygon(v.points, 1);
  }
  c.strokecolor = outline;
  c.dash = o.style;
  c.thickness = g.penwidth;
  if (v.inside && !o.nostroke) c.drawpolygon(v.points, 1);

  const double p = g.penwidth;
  if (rc.svg())
    svgwriteline(rc, QStringLiteral("<path d=\"") + svgpathdata(v.points, 0, n) +
                         docline("\" stroke=\"%1\" fill=\"%2\" stroke-width=\"%3\" fill-opacity=\"%4\"/>",
                                 svgpaint(!o.nostroke, outline), svgpaint(f.filled, f.color), p,
                                 f.opacity));
  if (rc.pdf()) {
    // The q here and the Q at the end confine width, colours and opacity to this polygon.
    QString line = docline("q %1 w %2 RG ", p, pdfcolor(outline));
    if (f.filled) line += pdfcolor(f.color) + QStringLiteral(" rg ");
    if (f.opacity != QLatin1String("1")) line += QStringLiteral("/GS1 gs ");
    line += docline("%1 %2 m ", v.points[0].x(), rc.H - v.points[0].y());
    for (int i = 1; i < n; ++i) line += docline("%1 %2 l ", v.points[i].x(), rc.H - v.points[i].y());
    pdfemit(rc, line + areaoperator(f.filled, o.nostroke) + QStringLiteral("Q "));
  }
}

void drawrec(Trender& rc, int index) {
  const grcontext& g = rc.g;
  const grobject& o = g.grobjects[index];
  double x1 = g.logx ? safelog10(o.x1) : o.x1, x2 = g.logx ? safelog10(o.x2) : o.x2;
  double y1 = g.logy ? safelog10(o.y1) : o.y1, y2 = g.logy ? safelog10(o.y2) : o.y2;
  if (segmentoutside(g, x1, y1, x2, y2)) return;
  // Corners in order (a bar below zero comes top corner first), cut to the
  // viewport, mapped, and put in order again on the screen, so that the
  // documents never get a negative width or height on reversed axes.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // A bar from 0 to 50 in a viewport that ends at 40 is cut to 40, so its outline there runs along
  // the edge of the view.
  x1 = std::max(x1, g.xscalestart);
  x2 = std::min(x2, g.xscaleend);
  y1 = std::max(y1, g.yscalestart);
  y2 = std::min(y2, g.yscaleend);
  toscreen(g, x1, y1);
  toscreen(g, x2, y2);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);

  const QString opacity = o.transparent ? QStringLiteral("0.5") : QStringLiteral("1");
  // Alpha 128 is half of 255 and matches the opacity 0.5 of the SVG form.
  const TalphaColor fill = withalpha(g.colors ? o.Color : graycolor(o.Color), o.transparent ? 128 : 255);
  const bool filled = o.Color != 0 || g.filledpoly;
  Tcanvas& c = rc.canvas;
  const QRectF r(QPointF(x1, y1), QPointF(x2, y2));
  if (filled) {
    c.fillcolor = fill;
    c.fillrect(r, 1);
  }
  c.strokecolor = claBlack;
  c.dash = TStrokeDash::Solid;
  c.thickness = g.penwidth;
  if (!o.nostroke) c.drawrect(r, 1);

  const double p = g.penwidth;
  if (rc.svg())
    svgwriteline(rc, docline("<rect width=\"%1\" height=\"%2\" x=\"%3\" y=\"%4\" fill=\"%5\" stroke=\"%6\" "
                             "stroke-width=\"%7\" fill-opacity=\"%8\"/>",
                             x2 - x1, y2 - y1, x1, y1, svgpaint(filled, fill),
                             svgpaint(!o.nostroke, claBlack), p, opacity));
  if (rc.pdf()) {
    QString line = QStringLiteral("q 0 0 0 RG ");
    if (filled) line += pdfcolor(fill) + QStringLiteral(" rg ");
    if (o.transparent) line += QStringLiteral("/GS1 gs ");
    // PDF places a rectangle by its lower left corner, hence y2: with H 400, y1 100 and y2 150 it
    // starts at 250 and is 50 high.
    pdfemit(rc, line + docline("%1 w %2 %3 %4 %5 re ", p, x1, rc.H - y2, x2 - x1, y2 - y1) +
                    areaoperator(filled, o.nostroke) + QStringLiteral("Q "));
  }
  // The thickness outlasts this call, so it goes back to 1 for drawing that sets none of its own.
  c.thickness = 1;
}

void drawbubble(Trender& rc, int index) {
  const grcontext& g = rc.g;
  const grobject& o = g.grobjects[index];
  double x = g.logx ? safelog10(o.x1) : o.x1, y = g.logy ? safelog10(o.y1) : o.y1;
  // Only the centre is tested: a bubble centred outside the view is left out even if its rim would
  // reach in.
  if (outsideview(g, x, y)) return;
  toscreen(g, x, y);
  // With scalex 50 a world radius of 0.2 becomes 10 pixels; a colour-mapped bubble keeps its size
  // when the graph is zoomed.
  const double R = o.colormapped ? o.r : o.r * g.scalex;
  const TalphaColor outline = !g.colors ? claBlack : o.colormapped ? gradientcolor(g, o.z1) : o.Color;

  // The canvas fill with its opacity, and the fill the documents write.
  bool filled = true;
  TalphaColor canvasfill = 0, documentfill = 0;
  double canvasopacity = 1;
  QString opacity = QStringLiteral("1");
  // The bubble's own fill colour comes first, then the outline colour if the graph fills its
  // shapes; with neither it stays hollow.
  if (o.fillColor != 0) {
    canvasfill = o.colormapped ? gradientcolor(g, o.z1) : o.fillColor;
    documentfill = o.fillColor;
  } else if (g.filledpoly) {
    const TalphaColor base = g.colors ? outline : graycolor(outline);
    canvasfill = o.transparent ? withalpha(base, 64) : base;
    if (o.transparent) {
      canvasopacity = 0.75;
      opacity = QStringLiteral("0.25");
    }
    documentfill = canvasfill;
  } else {
    filled = false;
  }

  Tcanvas& c = rc.canvas;
  // One pixel wider than R on each side, so that a radius of zero still shows as a dot 2 pixels
  // across.
  const QRectF box(QPointF(x - R - 1, y - R - 1), QPointF(x + R + 1, y + R + 1));
  if (filled) {
    c.fillcolor = canvasfill;
    c.fillellipse(box, canvasopacity);
  }
  c.strokecolor = outline;
  c.dash = o.style;
  c.thickness = g.penwidth;
  c.drawellipse(box, 1);
  // Text is painted with fillcolor too, so black is put back for whatever is drawn next without
  // setting it.
  c.fillcolor = claBlack;

  const double p = g.penwidth;
  if (rc.svg())
    svgwrite(rc, docline("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" stroke=\"%4\" fill=\"%5\" stroke-width=\"%6\" "
                         "fill-opacity=\"%7\"/>",
                         x, y, R, svgcolor(outline), svgpaint(filled, documentfill), p, opacity));
  if (rc.pdf())
    pdfemit(rc, pdfpath(x, rc.H - y, R, R, true, filled, false, pdfcolor(outline),
                        pdfcolor(documentfill), p, opacity + QStringLiteral(" ca"), QString()));
}

}  // namespace vemra
