/*
 * Appends arcs and pie slices to a graph's object list in world units, and in a later render pass
 * turns each into pixels and draws it. The draw routines find their object by index, set pen and
 * fill on the pass's shared canvas, draw there, and then write the same shape as SVG or PDF if the
 * pass produces one. The canvas and SVG have arc commands of their own, while PDF output goes
 * through the Bezier helpers. The PDF writers read colours back from the canvas, so the canvas
 * state must be set before they are called.
 */
#include "arcs.h"

#include <QPainterPath>

#include <cmath>

#include <numerics/truncate.h>
#include <numerics/mathfunctions.h>
#include <platform/alphacolors.h>

#include "docformat.h"
#include "documents.h"
#include "textobjects.h"
#include "viewport.h"

namespace vemra {

namespace {


// Bezier segments of a PDF arc: the integer part of |sweep| / 8, at least 1,
// so that each spans 8 to 16 degrees.
int segmentcount(double sweep) {
  const double n = std::trunc(std::fabs(sweep) / 8);
  // A sweep of 100 gives 12 segments of 8.33 degrees, and one below 8 a single shorter segment.
  // Not-a-number fails the comparison and also gives 1; the cap keeps the conversion to int
  // defined for a huge or infinite sweep.
  return n >= 1 ? int(std::min(n, 1e6)) : 1;
}

// One "c" per segment of sweep / n degrees, each starting where the last ended.
QString beziercurves(double left, double low, double w, double h, double start, double sweep) {
  const int n = segmentcount(sweep);
  const double step = sweep / n;
  QString s;
  double a = start;
  for (int i = 0; i < n; ++i, a += step) {
    const std::array<QPointF, 4> b = arcbezier(left, low, w, h, a, step);
    // The start point b[0] is left out because the PDF operator "c" begins at the current point,
    // so the caller must already have moved or drawn a line to bezierstart.
    s += docline("%1 %2 %3 %4 %5 %6 c ", b[1].x(), b[1].y(), b[2].x(), b[2].y(), b[3].x(), b[3].y());
  }
  return s;
}

QPointF bezierstart(double left, double low, double w, double h, double start) {
  // With a sweep of 0 only the start angle matters, and sharing the formula makes the path begin
  // exactly where the first curve does.
  return arcbezier(left, low, w, h, start, 0)[0];
}

// An arc of at least a full turn: its SVG arc command would join coinciding
// points, which draws nothing, so it is written as two half turns.
bool fullturn(double sweep) { return sweep >= 360 - 1e-9; }
// The SVG large-arc flag: the arc spans at least half a turn.
QString largearcflag(double sweep) { return sweep >= 180 ? QStringLiteral("1") : QStringLiteral("0"); }

// The point at angle a (degrees) on the ellipse of radii rx, ry about (cx, cy)
// in pixels (y down).
QPointF pixelpoint(double cx, double cy, double rx, double ry, double a) {
  return QPointF(cx + rx * std::cos(a * degree), cy - ry * std::sin(a * degree));
}

// The canvas path of the arc from angle a2 clockwise by sweep degrees.
void addarcpath(QPainterPath& path, double cx, double cy, double rx, double ry, double a2,
                double sweep) {
  // Qt counts positive sweeps counter-clockwise, hence the minus sign. arcTo also joins the
  // current point to the arc's start with a straight line: drawsector uses that as its first
  // radius, drawarc has to move there beforehand.
  path.arcTo(QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry), a2, -sweep);
}

}  // namespace

void addarc(grcontext& g, double cx, double cy, double a1, double a2, double r, double width,
            int layer, TalphaColor color, TStrokeDash style) {
  grobject& o = appendobject(g, otype::Arc, 0, 0, 0, 0, layer, color);
  o.x1r = cx;
  o.y1r = cy;
  o.a1 = a1;
  o.a2 = a2;
  o.r = r;
  o.width = width;
  o.style = style;
}

void addsector(grcontext& g, double a1, double a2, double value, double cx, double cy, int layer,
               TalphaColor color, TStrokeDash style, bool sqrtradius, bool label) {
  const double r = sqrtradius ? std::sqrt(value) : value;
  // The box is centred on the origin and the centre is kept apart in x1r and y1r; drawsector adds
  // the two. With sqrtradius a value of 9 gives radius 3, so the slice's area grows in proportion
  // to the value.
  grobject& o = appendobject(g, otype::Sector, -r, -r, r, r, layer, color);
  o.x1r = cx;
  o.y1r = cy;
  o.r = r;
  o.a1 = a1;
  o.a2 = a2;
  o.style = style;
  // The integer part; a value without one (not a number, or beyond the
  // integers) has no text.
  o.text = std::isfinite(value) && std::fabs(value) < 9e18 ? QString::number(truncate(value)) : QString();
  if (label && r > 0) {
    const QString text = o.text;  // o is invalidated by the next append
    const double m = (a1 + a2) / 2 * degree;
    // For a slice from 0 to 90 degrees with radius 10, the text is centred at 8 cos 45, 8 sin 45,
    // about (5.66, 5.66).
    addtextcenter(g, 0.8 * r * std::cos(m), 0.8 * r * std::sin(m), 2, claBlack, text, true);
  }
}

std::array<QPointF, 4> arcbezier(double left, double low, double w, double h, double start,
                                 double sweep) {
  const double rx = w / 2, ry = h / 2, cx = left + rx, cy = low + ry;
  const double t1 = start * degree, t2 = (start + sweep) * degree, s = sweep * degree;
  const QPointF p0(cx + rx * std::cos(t1), cy - ry * std::sin(t1));
  const QPointF p3(cx + rx * std::cos(t2), cy - ry * std::sin(t2));
  const double tangent = std::tan(s / 2);
  // A sweep of 10 degrees gives k of about 0.0582. The sine makes k negative for a negative sweep,
  // which turns the control points to the other side.
  const double k = std::sin(s) * (std::sqrt(4 + 3 * tangent * tangent) - 1) / 3;
  return {p0, QPointF(p0.x() - k * rx * std::sin(t1), p0.y() - k * ry * std::cos(t1)),
          QPointF(p3.x() + k * rx * std::sin(t2), p3.y() + k * ry * std::cos(t2)), p3};
}

void pdfarc(Trender& rc, double left, double low, double w, double h, double start, double sweep) {
  const Tcanvas& c = rc.canvas;
  const QPointF p0 = bezierstart(left, low, w, h, start);
  // "S" strokes without closing the path, so the arc's two ends stay unconnected.
  pdfemit(rc, docline("%1 w %2 RG %3 %4 m ", c.thickness, pdfcolor(c.strokecolor), p0.x(), p0.y()) +
                  beziercurves(left, low, w, h, start, sweep) + QStringLiteral("S "));
}

void pdfsector(Trender& rc, double cx, double cy, double left, double low, double w, double h,
               double start, double sweep) {
  const QPointF p0 = bezierstart(left, low, w, h, start);
  // The path runs from the apex to the arc's start and along the arc; "b" then closes it back to
  // the apex, fills and strokes it.
  pdfemit(rc, docline("%1 w %2 rg 0 0 0 RG %3 %4 m %5 %6 l ", rc.g.penwidth,
                      pdfcolor(rc.canvas.fillcolor), cx, cy, p0.x(), p0.y()) +
                  beziercurves(left, low, w, h, start, sweep) + QStringLiteral("b "));
}

void drawarc(Trender& rc, int index) {
  const grcontext& g = rc.g;
  const grobject& o = g.grobjects[index];
  Tcanvas& c = rc.canvas;
  c.strokecolor = o.Color;
  c.dash = o.style;
  // A stored width of -1 stands for the graph's pen width, looked up at drawing time.
  c.thickness = o.width == -1 ? g.penwidth : o.width;
  const double cx = g.xmargin + (o.x1r - g.xscalestart) * g.scalex;
  const double cy = g.ymargin + (o.y1r - g.yscalestart) * g.scaley;
  const double R = o.r * g.scalex;
  // The object holds radians, while Qt, the SVG flags and the Bezier helpers here work in degrees.
  const double a1 = o.a1 / degree, a2 = o.a2 / degree, sweep = std::fabs(o.a2 - o.a1) / degree;
  QPainterPath path;
  // Without this move arcTo would add a line from the path's origin to the arc.
  path.arcMoveTo(QRectF(cx - R, cy - R, 2 * R, 2 * R), a2);
  addarcpath(path, cx, cy, R, R, a2, sweep);
  c.drawpath(path, 1);

  const QPointF s(cx + R * std::cos(o.a1), cy - R * std::sin(o.a1));
  const QPointF e(cx + R * std::cos(o.a2), cy - R * std::sin(o.a2));
  if (rc.svg()) {
    // The SVG path runs from a1 to a2 with sweep flag 0, counter-clockwise on the screen, opposite
    // to the canvas path but over the same points.
    QString d = docline("M %1 %2 A %3 %3 0 ", s.x(), s.y(), R);
    if (fullturn(sweep)) {
      const QPointF half = pixelpoint(cx, cy, R, R, a1 + 180);
      d += docline("1 0 %1 %2 A %3 %3 0 1 0 %4 %5", half.x(), half.y(), R, s.x(), s.y());
    } else {
      d += largearcflag(sweep) + docline(" 0 %1 %2", e.x(), e.y());
    }
    svgwriteline(rc, QStringLiteral("<path d=\"") + d +
                         docline("\" fill=\"none\" stroke=\"%1\" stroke-width=\"%2\"/>",
                                 svgcolor(c.strokecolor), c.thickness));
  }
  // PDF's y grows upwards, so the box is mirrored in the page height and the angles are negated:
  // an arc from 0 to 90 degrees starts at -90, which arcbezier places at the top, and runs to 0.
  if (rc.pdf()) pdfarc(rc, cx - R, rc.H - cy - R, 2 * R, 2 * R, -a2, sweep);
}

void drawsector(Trender& rc, int index) {
  const grcontext& g = rc.g;
  const grobject& o = g.grobjects[index];
  // Copies, because toscreen converts its arguments in place and the object must keep its world
  // coordinates.
  double x1 = o.x1 + o.x1r, y1 = o.y1 + o.y1r, x2 = o.x2 + o.x1r, y2 = o.y2 + o.y1r;
  if (segmentoutside(g, x1, y1, x2, y2)) return;
  toscreen(g, x1, y1);
  toscreen(g, x2, y2);
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  // The x and y scales may differ, so the slice can be elliptic; the absolute values keep the
  // radii positive whichever way an axis runs on the screen.
  const double rx = std::fabs(x2 - x1) / 2, ry = std::fabs(y2 - y1) / 2;
  // Unlike an Arc's, these angles are already in degrees.
  const double sweep = std::fabs(o.a2 - o.a1);

  Tcanvas& c = rc.canvas;
  c.strokecolor = claBlack;
  c.dash = TStrokeDash::Solid;
  c.thickness = g.penwidth;
  c.fillcolor = g.colors ? o.Color : 0xFFD3D3D3u;
  QPainterPath path(QPointF(cx, cy));
  addarcpath(path, cx, cy, rx, ry, o.a2, sweep);
  // Closing adds the second radius, from the arc's end at a1 back to the centre.
  path.closeSubpath();
  c.fillpath(path, 1);
  c.drawpath(path, 1);

  const QPointF s = pixelpoint(cx, cy, rx, ry, o.a1), e = pixelpoint(cx, cy, rx, ry, o.a2);
  if (rc.svg()) {
    svgwriteline(rc, docline("<path d=\"M %1 %2 L %3 %4 A %5 %6 0 ", cx, cy, s.x(), s.y(), rx, ry));
    // The flag completes the arc command begun in the line before; the sweep flag and end point
    // follow in the next one.
    svgwriteline(rc, largearcflag(sweep));
    const QString tail = docline("z\" fill=\"%1\" stroke=\"black\" stroke-width=\"%2\"/>",
                                 svgcolor(c.fillcolor), g.penwidth);
    if (fullturn(sweep)) {
      const QPointF half = pixelpoint(cx, cy, rx, ry, o.a1 + 180);
      svgwriteline(rc, docline(" 0 %1 %2 A %3 %4 0 1 0 %5 %6 ", half.x(), half.y(), rx, ry, s.x(), s.y()) + tail);
    } else {
      svgwriteline(rc, docline(" 0 %1 %2 ", e.x(), e.y()) + tail);
    }
  }
  if (rc.pdf()) {
    const double R = o.r * g.scalex;
    pdfsector(rc, cx, rc.H - cy, cx - R, rc.H - cy - R, 2 * R, 2 * R, -o.a2, sweep);
  }
  // The canvas is shared by the whole pass, so the slice's colour must not carry over into
  // whatever fills next.
  c.fillcolor = claBlack;
}

}  // namespace vemra
