/*
 * Strokes go through two stages here: the add functions store lines, arrows and error bars as
 * objects of the graph in data coordinates, and the draw functions later take an object's index
 * and render it. Each drawing starts with strokeends, which turns the stored ends into pixels or
 * reports that nothing is to be drawn, then sets the canvas stroke. The same pixel ends then go to
 * the canvas and, where rc.svg() or rc.pdf() holds, to the SVG and PDF output as well. The canvas
 * is shared between objects, so each drawing that changes its thickness or dash puts them back at
 * the end.
 */
#include "lines.h"

#include <cmath>

#include <platform/alphacolors.h>

#include "docformat.h"
#include "documents.h"
#include "viewport.h"

namespace vemra {

namespace {


// Returns the appended object so that a caller can fill in what appendobject is not given, such as
// the width or the arrow's head.
grobject& addstroke(grcontext& g, otype kind, double x1, double y1, double x2, double y2,
                    int layer, TalphaColor color, TStrokeDash style) {
  grobject& o = appendobject(g, kind, x1, y1, x2, y2, layer, color);
  o.style = style;
  return o;
}

// One missing coordinate is enough to leave a line or an arrow out: the callers test this before
// appending, so no half-defined object enters the list.
bool anymissing(double x1, double y1, double x2, double y2) {
  return ismissing(x1) || ismissing(y1) || ismissing(x2) || ismissing(y2);
}

// The ends of a stroke in pixels, after the logarithms of log axes; false when
// the stroke lies entirely beyond one side of the viewport. With clip set the
// ends are first clipped to the viewport (Cohen-Sutherland); a segment that
// passes outside a corner keeps what the clipping left.
struct Tends {
  double x1, y1, x2, y2;
};
bool strokeends(const grcontext& g, const grobject& o, bool clip, Tends& e) {
  // Works on a copy, so the object keeps its data coordinates and can be drawn again at another
  // scale.
  e = {o.x1, o.y1, o.x2, o.y2};
  // The logarithms come first because the outside test, the clipping and toscreen all take the
  // transformed values.
  if (g.logx) {
    e.x1 = safelog10(e.x1);
    e.x2 = safelog10(e.x2);
  }
  if (g.logy) {
    e.y1 = safelog10(e.y1);
    e.y2 = safelog10(e.y2);
  }
  if (segmentoutside(g, e.x1, e.y1, e.x2, e.y2)) return false;
  // Clipping has to precede toscreen, as the limits are in axis units and not in pixels.
  if (clip) clipline(e.x1, e.y1, e.x2, e.y2, g.xscalestart, g.xscaleend, g.yscalestart, g.yscaleend);
  toscreen(g, e.x1, e.y1);
  toscreen(g, e.x2, e.y2);
  return true;
}

// Sets the canvas stroke of an object: its colour (black without colours),
// the dash style and the thickness.
void setstroke(Trender& rc, const grobject& o, TStrokeDash dash, double thickness) {
  Tcanvas& c = rc.canvas;
  c.strokecolor = rc.g.colors ? o.Color : claBlack;
  c.dash = dash;
  c.thickness = thickness;
}

// A width of -1 stands for the graph's own pen width, looked up at drawing time; any other value
// is used as stored.
double linewidth(const grcontext& g, const grobject& o) {
  return o.width == -1 ? g.penwidth : o.width;
}

// Without this the next drawing that sets no dash or thickness of its own would inherit this
// stroke's. The colours are left as they are.
void resetstroke(Tcanvas& c) {
  c.dash = TStrokeDash::Solid;
  c.thickness = 1;
}

// An error bar from pixel a to pixel b with a cap of 6 pixels across each
// end; `horizontal` tells the bar's direction.
void drawbarline(Trender& rc, int index, bool horizontal) {
  const grcontext& g = rc.g;
  const grobject& o = g.grobjects[index];
  Tends e;
  // The ends are not clipped here: a clipped bar would get its cap at the viewport's border, as if
  // the interval ended there.
  if (!strokeends(g, o, false, e)) return;
  setstroke(rc, o, o.style, g.penwidth);
  Tcanvas& c = rc.canvas;
  // The caps run across the bar: (cx, cy) is the cap's half-length direction.
  const double cx = horizontal ? 0 : 3, cy = horizontal ? 3 : 0;
  c.drawline({e.x1, e.y1}, {e.x2, e.y2}, 1);
  c.drawline({e.x1 - cx, e.y1 - cy}, {e.x1 + cx, e.y1 + cy}, 1);
  c.drawline({e.x2 - cx, e.y2 - cy}, {e.x2 + cx, e.y2 + cy}, 1);
  const double H = rc.H;
  const QString col = svgcolor(c.strokecolor);
  if (rc.svg()) {
    svgwriteline(rc, docline("<path d=\"M %1 %2 L %3 %4 M %5 %6 L %7 %8 M %9 %10 L %11 %12\" "
                             "stroke=\"%13\" fill=\"none\" stroke-width=\"%14\"/>",
                             e.x1, e.y1, e.x2, e.y2, e.x1 - cx, e.y1 - cy, e.x1 + cx, e.y1 + cy,
                             e.x2 - cx, e.y2 - cy, e.x2 + cx, e.y2 + cy, col, double(g.penwidth)));
  }
  // PDF counts y upwards from the bottom, hence H - y and the reversed sign of cy: with H = 400,
  // y1 = 100 and cy = 3 the cap runs from 97 to 103 on the canvas and from 303 to 297 here.
  if (rc.pdf()) {
    // Caps from the upper (left) end to the lower (right) one.
    pdfemit(rc, docline("%1 RG %2 w %3 %4 m %5 %6 l %7 %8 m %9 %10 l %11 %12 m %13 %14 l S ",
                        pdfcolor(c.strokecolor), double(g.penwidth), e.x1, H - e.y1, e.x2,
                        H - e.y2, e.x1 - cx, H - e.y1 + cy, e.x1 + cx, H - e.y1 - cy, e.x2 - cx,
                        H - e.y2 + cy, e.x2 + cx, H - e.y2 - cy));
  }
  resetstroke(c);
}

}  // namespace

void addline(grcontext& g, double x1, double y1, double x2, double y2, int layer,
             TalphaColor color, TStrokeDash style, double width) {
  if (anymissing(x1, y1, x2, y2)) return;
  addstroke(g, otype::Line, x1, y1, x2, y2, layer, color, style).width = width;
}

void addarrow(grcontext& g, double x1, double y1, double x2, double y2, int layer,
              TalphaColor color, double headsize, double width, int headstyle, bool halfway) {
  if (anymissing(x1, y1, x2, y2)) return;
  grobject& o = addstroke(g, otype::Arrow, x1, y1, x2, y2, layer, color, TStrokeDash::Solid);
  o.width = width;
  o.r = headsize;
  o.symbol = headstyle;
  o.halfway = halfway;
}

void addhoribarline(grcontext& g, double x1, double x2, double y, int layer, TalphaColor color,
                    TStrokeDash style) {
  // Both ends share y, and no width is stored because drawbarline takes the graph's pen width.
  addstroke(g, otype::Horibarline, x1, y, x2, y, layer, color, style);
}

void addvertbarline(grcontext& g, double y1, double y2, double x, int layer, TalphaColor color,
                    TStrokeDash style) {
  addstroke(g, otype::Vertbarline, x, y1, x, y2, layer, color, style);
}

void drawline(Trender& rc, int index) {
  const grcontext& g = rc.g;
  const grobject& o = g.grobjects[index];
  Tends e;
  if (!strokeends(g, o, true, e)) return;
  setstroke(rc, o, o.style, linewidth(g, o));
  Tcanvas& c = rc.canvas;
  c.drawline({e.x1, e.y1}, {e.x2, e.y2}, 1);
  const bool dashed = o.style != TStrokeDash::Solid;
  if (rc.svg()) {
    svgwriteline(rc, docline("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke-width=\"%5\" stroke=\"%6\"",
                             e.x1, e.y1, e.x2, e.y2, c.thickness, svgcolor(c.strokecolor)));
    // The tag was left open above so that this attribute can still be added before it is closed.
    if (dashed) svgwriteline(rc, QStringLiteral(" stroke-dasharray=\"5,5\""));
    svgwriteline(rc, QStringLiteral("/>"));
  }
  // A dash pattern stays in force in a PDF content stream, so a dashed line restores the solid one
  // after its stroke; the bar lines set no pattern themselves.
  if (rc.pdf())
    pdfemit(rc, docline("%1%2 w %3 RG %4 %5 m %6 %7 l S %8",
                        dashed ? QStringLiteral("[5] 0 d ") : QStringLiteral("[] 0 d "), c.thickness,
                        pdfcolor(c.strokecolor), e.x1, rc.H - e.y1, e.x2, rc.H - e.y2,
                        dashed ? QStringLiteral("[] 0 d ") : QString()));
  resetstroke(c);
}

void drawarrow(Trender& rc, int index) {
  const grcontext& g = rc.g;
  const grobject& o = g.grobjects[index];
  // An arrow whose ends coincide has no direction, so it gets no head.
  const bool hashead = o.r > 0 && (o.x1 != o.x2 || o.y1 != o.y2);
  Tends e;
  if (!strokeends(g, o, true, e)) return;
  setstroke(rc, o, TStrokeDash::Solid, linewidth(g, o));
  Tcanvas& c = rc.canvas;
  c.drawline({e.x1, e.y1}, {e.x2, e.y2}, 1);

  // Two arms of r pixels, 30 degrees either side of the shaft, pointing back
  // from the head point P along it.
  const double theta = std::atan2(e.y1 - e.y2, e.x1 - e.x2);
  const QPointF P = o.halfway ? QPointF((e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2) : QPointF(e.x2, e.y2);
  // Since theta points from the end back to the start, adding r along it moves away from the tip.
  // A shaft from (0, 0) to (100, 0) has theta = 180 degrees, and r = 10 puts A at about (91.3, 5)
  // and B at about (91.3, -5).
  const QPointF A(P.x() + o.r * std::cos(theta - M_PI / 6), P.y() + o.r * std::sin(theta - M_PI / 6));
  const QPointF B(P.x() + o.r * std::cos(theta + M_PI / 6), P.y() + o.r * std::sin(theta + M_PI / 6));
  // Any other head style draws the shaft alone.
  const bool arms = hashead && o.symbol == 0, filled = hashead && o.symbol == 1;
  if (arms) {
    c.drawline(P, A, 1);
    c.drawline(P, B, 1);
  } else if (filled) {
    c.fillcolor = c.strokecolor;
    c.drawpolygon({P, A, B, P}, 1);
    c.fillpolygon({P, A, B, P}, 1);
  }

  const QString svgc = svgcolor(c.strokecolor), pdfc = pdfcolor(c.strokecolor);
  const double H = rc.H;
  if (rc.svg()) {
    svgwriteline(rc, docline("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke-width=\"%5\" stroke=\"%6\"/>",
                             e.x1, e.y1, e.x2, e.y2, c.thickness, svgc));
    if (arms)
      svgwriteline(rc, docline("<path d=\"M %1 %2 L %3 %4 %5 %6\" fill=\"none\" stroke=\"%7\"/>", A.x(),
                               A.y(), P.x(), P.y(), B.x(), B.y(), svgc));
    if (filled)
      svgwriteline(rc, docline("<path d=\"M %1 %2 L %3 %4 %5 %6\" fill=\"%7\" stroke=\"%8\"/>", P.x(),
                               P.y(), A.x(), A.y(), B.x(), B.y(), svgcolor(c.fillcolor), svgc));
  }
  if (rc.pdf()) {
    pdfemit(rc, docline("[] 0 d %1 w %2 RG %3 %4 m %5 %6 l S ", c.thickness, pdfc, e.x1, H - e.y1,
                        e.x2, H - e.y2));
    // One path A, P, B serves both styles: stroked it gives the two open arms, and filled it is
    // closed from B to A into a triangle.
    const QString headpath = docline("%1 %2 m %3 %4 l %5 %6 l ", A.x(), H - A.y(), P.x(), H - P.y(),
                                     B.x(), H - B.y());
    if (arms) pdfemit(rc, headpath + QStringLiteral("S "));
    if (filled) pdfemit(rc, pdfc + QStringLiteral(" rg ") + headpath + QStringLiteral("f "));
  }
  // Only the thickness needs resetting, as the dash was set to solid above.
  c.thickness = 1;
}

// The flag only turns the caps; the bar's direction comes from the stored ends.
void drawhoribarline(Trender& rc, int index) { drawbarline(rc, index, true); }
void drawvertbarline(Trender& rc, int index) { drawbarline(rc, index, false); }

}  // namespace vemra
