#include "textobjects.h"

#include <cmath>

#include <numerics/mathfunctions.h>
#include <platform/alphacolors.h>

#include "docformat.h"
#include "documents.h"
#include "viewport.h"

namespace vemra {

namespace {

grobject& addtextobject(grcontext& g, otype kind, double x, double y, int layer,
                        TalphaColor color, const QString& text) {
  grobject& o = appendobject(g, kind, x, y, x, y, layer, color);
  o.text = text;
  return o;
}

void addanchoredtext(grcontext& g, otype kind, double x, double y, int layer, TalphaColor color,
                     const QString& text, bool visible) {
  grobject& o = addtextobject(g, kind, x, y, layer, color, text);
  o.x1r = x;
  o.y1r = y;
  o.visible = visible;
}


// The text colour of every text kind: the object's colour, or black when the
// graph is drawn without colours.
TalphaColor textcolor(const grcontext& g, const grobject& o) {
  return g.colors ? o.Color : 0xFF000000u;
}

// Txt, TxtRight and TxtCenter differ in their box, the SVG anchor and the
// offsets of the SVG baseline and the PDF start point.
struct Tplaintext {
  bool logaxes;          // positions pass through safelog10 on log axes
  double boxleft;        // box left = xs + boxleft * w
  double svgdy;          // SVG y = ys + svgdy (+ h / 4 when quarterheight)
  bool quarterheight;
  const char* anchor;    // text-anchor, or empty
};

// The Txt kind: starts at its point, on the axes' scale.
constexpr Tplaintext txtkind{true, 0, 0, true, ""};

// A text that starts at its point but would run past the right edge of the
// clip (the plot area of a framed graph, else the bitmap) ends at its point
// instead, and one that ends at its point but would run past the left edge
// starts there, when the other side has the room: a label at the edge stays
// readable instead of being cut.
Tplaintext insideside(const Trender& rc, const Tplaintext& kind, double x, double w) {
  const double margin = rc.g.frame ? rc.g.xmargin : 0;
  const double leftedge = margin, rightedge = rc.W - margin;
  Tplaintext side = kind;
  if (kind.boxleft == 0 && x + w > rightedge && x - w >= leftedge) {
    side.boxleft = -1;
    side.anchor = "end";
  } else if (kind.boxleft == -1 && x - w < leftedge && x + w <= rightedge) {
    side.boxleft = 0;
    side.anchor = "";
  }
  return side;
}

void drawplaintext(Trender& rc, int index, const Tplaintext& kind) {
  grcontext& g = rc.g;
  const grobject& o = g.grobjects[index];
  if (!o.visible) return;
  double x = o.x1, y = o.y1;
  if (kind.logaxes && g.logx) x = safelog10(x);
  if (kind.logaxes && g.logy) y = safelog10(y);
  if (o.tag == outsidelayer ? !finitepoint(x, y) : outsideview(g, x, y)) return;
  toscreen(g, x, y);
  Tcanvas& c = rc.canvas;
  c.fillcolor = textcolor(g, o);
  const double w = c.textwidth(o.text), h = c.textheight(o.text);
  const Tplaintext side = insideside(rc, kind, x, w);
  const double left = x + side.boxleft * w;
  c.filltext(QRectF(QPointF(left, y - h / 2), QPointF(left + w, y + h - h / 2)), o.text,
             Ttextalign::center, Ttextalign::center, 1);
  const double dy = kind.quarterheight ? h / 4 : kind.svgdy;
  if (rc.svg()) {
    const QString anchor = *side.anchor
                               ? QStringLiteral(" text-anchor=\"%1\"").arg(QLatin1String(side.anchor))
                               : QString();
    svgwriteline(rc, QStringLiteral("<text x=\"%1\" y=\"%2\" %3%4>")
                             .arg(floattext(x), floattext(y + dy), svgfont(g, c.fillcolor), anchor) +
                         xmlescape(o.text) + QStringLiteral("</text>"));
  }
  if (rc.pdf()) pdftext(rc, o.text, left, rc.H - y - dy, c.fillcolor, g.fontsize);
}

}  // namespace

QString svgfont(const grcontext& g, TalphaColor color) {
  return QStringLiteral("font-size=\"%1\" fill=\"%2\" font-family=\"%3\"")
      .arg(floattext(g.fontsize), svgcolor(color), svgattr(g.font));
}

void addtext(grcontext& g, double x, double y, int layer, TalphaColor color,
             const QString& text, bool visible) {
  addanchoredtext(g, otype::Txt, x, y, layer, color, text, visible);
}

void addtextright(grcontext& g, double x, double y, int layer, TalphaColor color,
                  const QString& text, bool visible) {
  addanchoredtext(g, otype::TxtRight, x, y, layer, color, text, visible);
}

void addtextcenter(grcontext& g, double x, double y, int layer, TalphaColor color,
                   const QString& text, bool visible) {
  addanchoredtext(g, otype::TxtCenter, x, y, layer, color, text, visible);
}

void addtextrot(grcontext& g, double x, double y, int layer, int pin, TalphaColor color,
                const QString& text) {
  addtextobject(g, otype::TxtRot, x, y, layer, color, text).pin = pin;
}

void addtoplabel(grcontext& g, double slot, double count, int layer, TalphaColor color,
                 const QString& text) {
  addtextobject(g, otype::Toplabel, slot, 0, layer, color, text).x2 = count;
}

void addcolumnnames(grcontext& g, const QStringList& names, std::int32_t n) {
  for (std::int32_t k = 1; k <= n; ++k) addtoplabel(g, k - 0.5, n - 1, 10, claBlack, names.value(k - 1));
}

void addrightlabel(grcontext& g, double slot, double count, int layer, TalphaColor color,
                   const QString& text) {
  addtextobject(g, otype::Rightlabel, slot, 0, layer, color, text).x2 = count;
}

void drawtxt(Trender& rc, int index) { drawplaintext(rc, index, txtkind); }

QRectF txtbox(const Trender& rc, const QString& text, double x, double y) {
  const double w = rc.canvas.textwidth(text), h = rc.canvas.textheight(text);
  const double left = x + insideside(rc, txtkind, x, w).boxleft * w;
  return QRectF(QPointF(left, y - h / 2), QPointF(left + w, y + h - h / 2));
}

void drawtxtright(Trender& rc, int index) {
  drawplaintext(rc, index, {false, -1, 10, false, "end"});
}

void drawtxtcenter(Trender& rc, int index) {
  drawplaintext(rc, index, {false, -0.5, 5, false, "middle"});
}

void drawtxtrot(Trender& rc, int index) {
  grcontext& g = rc.g;
  const grobject& o = g.grobjects[index];
  double x = o.x1, y = o.y1;
  if (outsideview(g, x, y)) return;
  toscreen(g, x, y);
  Tcanvas& c = rc.canvas;
  c.fillcolor = textcolor(g, o);
  const double w = c.textwidth(o.text), h = c.textheight(o.text);
  const double v = radians(g.vertfontrotation);
  const double a = o.pin == 0 ? h : w / 2;
  drawtextrotated(rc, x - h / 2 * std::sin(v) - 2, y - a * std::cos(v) - 2, -g.vertfontrotation,
                  o.text);
}

namespace {

// A label of a slot row: its object, with the canvas fill colour set, its text
// height h, the rotation v in radians and the slot count n.
struct Tslotlabel {
  const grobject& o;
  double h, v, n;
};

Tslotlabel slotlabel(Trender& rc, int index) {
  const grobject& o = rc.g.grobjects[index];
  rc.canvas.fillcolor = textcolor(rc.g, o);
  return {o, rc.canvas.textheight(o.text), radians(rc.g.vertfontrotation), o.x2};
}

}  // namespace

void drawtoplabel(Trender& rc, int index, double offset) {
  const grcontext& g = rc.g;
  const auto [o, h, v, n] = slotlabel(rc, index);
  const double s = g.reversex ? n - o.x1 + 1 : o.x1;
  drawtextrotated(rc, s * (rc.W - 2 * g.xmargin) / (n + 1) + g.xmargin + offset - h / 2 * std::sin(v),
                  (g.ymargin - 6) - h * std::cos(v) / 2, -g.vertfontrotation, o.text);
}

void drawrightlabel(Trender& rc, int index, double offset) {
  const grcontext& g = rc.g;
  const auto [o, h, v, n] = slotlabel(rc, index);
  const double s = g.reversey ? n - o.x1 + 1 : o.x1;
  drawtextrotated(rc, (rc.W - g.xmargin) + h * std::cos(v) / 2,
                  s * (rc.H - 2 * g.ymargin) / (n + 1) + g.ymargin + offset - h / 2 +
                      h / 2 * std::sin(v),
                  -g.vertfontrotation, o.text);
}

// Restores the canvas matrix on every way out.
class Tkeepmatrix {
 public:
  explicit Tkeepmatrix(Tcanvas& c) : c_(c), kept_(c.matrix()) {}
  ~Tkeepmatrix() { c_.setmatrix(kept_); }
  const QTransform& kept() const { return kept_; }

 private:
  Tcanvas& c_;
  QTransform kept_;
};

void drawtextrotated(Trender& rc, double x, double y, double angle, const QString& text) {
  const grcontext& g = rc.g;
  Tcanvas& c = rc.canvas;
  {
    Tkeepmatrix keep(c);
    const double tx = keep.kept().dx(), ty = keep.kept().dy();
    c.setmatrix(keep.kept() * QTransform::fromTranslate(-tx, -ty) * QTransform().rotate(angle) *
                QTransform::fromTranslate(tx + x, ty + y));
    c.filltext(QRectF(0, 0, c.textwidth(text), c.textheight(text)), text, Ttextalign::leading,
               Ttextalign::leading, 1);
  }
  const double baseline = y + std::cos(radians(angle)) * g.fontsize;
  if (rc.svg())
    svgwriteline(rc, QStringLiteral("<text transform=\"translate(%1,%2),rotate(%3)\" %4>")
                             .arg(floattext(x + 10), floattext(baseline), floattext(angle),
                                  svgfont(g, c.fillcolor)) +
                         xmlescape(text) + QStringLiteral("</text>"));
  if (rc.pdf()) {
    auto tiny = [](double v) { return std::fabs(v) < 1e-8 ? 0.0 : v; };
    const double co = tiny(std::cos(radians(-angle))), si = tiny(std::sin(radians(-angle)));
    pdfemit(rc, pdfcolor(c.fillcolor) + QStringLiteral(" rg BT /F1 ") + floattext(g.fontsize) +
                    QStringLiteral(" Tf ") + floattext(co) + u' ' + floattext(si) + u' ' +
                    floattext(-si) + u' ' + floattext(co) + u' ' + floattext(x + 10) + u' ' +
                    floattext(rc.H - baseline) + QStringLiteral(" Tm 0 0 Td (") + pdfstring(text) +
                    QStringLiteral(")Tj ET "));
  }
}

}  // namespace vemra
