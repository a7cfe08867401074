#include "ellipses.h"

#include <QPainterPath>

#include <cmath>

#include <numerics/fquantile.h>
#include <platform/alphacolors.h>

#include "docformat.h"
#include "documents.h"
#include "gradient.h"
#include "viewport.h"

namespace vemra {

namespace {


// Rotates the points about (cx, cy) by angle radians, in place.
void rotatepoints(QPointF* points, int count, double cx, double cy, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i < count; ++i) {
    const double dx = points[i].x() - cx, dy = points[i].y() - cy;
    points[i] = QPointF(cx + dx * c - dy * s, cy + dx * s + dy * c);
  }
}

// Draws, with the canvas stroke, the ellipse inscribed in the world box
// [xmin, xmax] x [ymin, ymax] turned by angle radians about the box centre:
// four cubic Bezier curves whose 13 points are rotated in world units and then
// mapped to pixels (single precision). With filledpoly and without nofill it
// is first filled in the stroke colour (its gray without colours), a quarter
// opaque when transparent.
void canvasellipse(const grcontext& g, Tcanvas& c, double xmin, double xmax, double ymax,
                   double ymin, double angle, bool transparent, bool nofill) {
  if (angle < 0) angle += 2 * M_PI;
  const double m = (ymax + ymin) / 2, t = (xmin + xmax) / 2;
  const double o = (ymin - ymax) * 0.27614237, u = (xmax - xmin) * 0.27614237;
  QPointF p[13] = {{xmin, m},     {xmin, m - o}, {t - u, ymax}, {t, ymax}, {t + u, ymax},
                   {xmax, m - o}, {xmax, m},     {xmax, m + o}, {t + u, ymin}, {t, ymin},
                   {t - u, ymin}, {xmin, m + o}, {xmin, m}};
  rotatepoints(p, 13, t, m, angle);
  for (QPointF& q : p) {
    double x = q.x(), y = q.y();
    toscreen(g, x, y);
    q = QPointF(static_cast<float>(x), static_cast<float>(y));
  }
  QPainterPath path(p[0]);
  for (int k = 1; k < 13; k += 3) path.cubicTo(p[k], p[k + 1], p[k + 2]);
  if (g.filledpoly && !nofill) {
    const TalphaColor base = g.colors ? c.strokecolor : graycolor(c.strokecolor);
    c.fillcolor = (base & 0x00FFFFFFu) | (transparent ? 0x40000000u : 0xFF000000u);
    c.fillpath(path, 1);
  }
  c.drawpath(path, 1);
}

// The SVG element of both kinds, in pixels as on the bitmap: the ellipse of
// semi-axes rx, ry (world units) about (x, y), turned by angle radians in world
// units, is mapped to the screen, where it is again an ellipse. Its axes are
// the square roots of the eigenvalues of A A', A holding the two mapped
// semi-axis vectors, and it turns with the eigenvector of the larger. No scale
// in the transform, so the stroke is penwidth pixels all round.
void svgellipse(Trender& rc, double x, double y, double rx, double ry, double angle, bool transparent,
                const QString& fill, bool dashed) {
  const grcontext& g = rc.g;
  double px = x, py = y;
  toscreen(g, px, py);
  const auto mapped = [&](double dx, double dy) {
    double u = x + dx, v = y + dy;
    toscreen(g, u, v);
    return QPointF(u - px, v - py);
  };
  const double c = std::cos(angle), s = std::sin(angle);
  const QPointF a1 = mapped(rx * c, rx * s), a2 = mapped(-ry * s, ry * c);
  const double sxx = a1.x() * a1.x() + a2.x() * a2.x(), syy = a1.y() * a1.y() + a2.y() * a2.y();
  const double sxy = a1.x() * a1.y() + a2.x() * a2.y();
  const double mean = (sxx + syy) / 2, half = std::hypot((sxx - syy) / 2, sxy);
  const double major = std::sqrt(mean + half), minor = std::sqrt(std::max(mean - half, 0.0));
  const double deg = std::atan2(2 * sxy, sxx - syy) / 2 * 180 / M_PI;
  svgwriteline(rc, docline("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" transform=\"rotate(%5,%1,%2)\" ", px, py,
                           major, minor, deg) +
                       docline("stroke-width=\"%1\" stroke=\"%2\" ", g.penwidth, svgcolor(rc.canvas.strokecolor)));
  if (transparent) svgwriteline(rc, QStringLiteral("fill-opacity=\"0.25\" "));
  svgwriteline(rc, QStringLiteral("fill=\"%1\"").arg(fill));
  if (dashed) svgwriteline(rc, QStringLiteral(" stroke-dasharray=\"5,5\""));
  svgwriteline(rc, QStringLiteral("/>"));
}

// The centre in viewport offsets, mirrored on reversed axes.
void viewportoffsets(const grcontext& g, double x, double y, double& cx, double& cy) {
  cx = g.reversex ? g.xscaleend - x : x - g.xscalestart;
  cy = g.reversey ? g.yscaleend - y : y - g.yscalestart;
}

}  // namespace

void addellipse(grcontext& g, double x, double y, double sx, double sy, double angle, int layer,
                TalphaColor color, TStrokeDash dash, int n, bool transparent, bool nofill) {
  grobject& o = appendobject(g, otype::Ellipse, x, y, sx, sy, layer, color);
  o.r = angle;
  o.a1 = n;
  o.style = dash;
  o.transparent = transparent;
  o.force_nofill = nofill;
  if (n > 0) {
    o.x1r = sx;
    o.y1r = sy;
  }
}

void addcolcircle(grcontext& g, double x, double y, double radius, double value, int layer,
                  bool transparent) {
  grobject& o = appendobject(g, otype::Colcircle, x, y, 0, 0, layer, 0);
  o.r = radius;
  o.fillValue = value;
  o.transparent = transparent;
}

bool ellipseaxes(const grcontext& g, const grobject& o, double& ax, double& ay) {
  const double n = o.a1;
  if (n <= 0) {
    ax = o.x2;
    ay = o.y2;
    return true;
  }
  if (n < 3) return false;
  const double F = finv(2, std::trunc(n - 2), 1 - g.ellipselevel / 100);
  const double k = (n - 1) * 2 / (n - 2) * F;
  ax = std::sqrt(k * o.x1r);
  ay = std::sqrt(k * o.y1r);
  return true;
}

void drawellipseobj(Trender& rc, int index) {
  const grcontext& g = rc.g;
  const grobject& o = g.grobjects[index];
  double ax, ay;
  if (!ellipseaxes(g, o, ax, ay)) return;
  const double xmin = o.x1 - ax, xmax = o.x1 + ax, ymin = o.y1 - ay, ymax = o.y1 + ay;
  if (segmentoutside(g, xmin, ymin, xmax, ymax)) return;

  Tcanvas& c = rc.canvas;
  c.dash = o.style;
  c.thickness = g.penwidth;
  c.strokecolor = g.colors ? o.Color : claBlack;
  double deg = o.r * 180 / M_PI;
  if (deg < -180) deg += 360;
  if (deg > 180) deg -= 360;
  const double angle = deg * M_PI / 180;
  canvasellipse(g, c, xmin, xmax, ymax, ymin, angle, o.transparent, o.force_nofill);
  c.thickness = 1;
  if (!rc.svg() && !rc.pdf()) return;

  const double rx = (xmax - xmin) / 2, ry = std::fabs(ymin - ymax) / 2;
  const bool filled = g.filledpoly && !o.force_nofill;
  if (g.reversex) deg = 180 - deg;
  if (g.reversey) deg = -deg;
  if (rc.svg())
    svgellipse(rc, o.x1, o.y1, rx, ry, angle, o.transparent, filled ? svgcolor(c.fillcolor) : QStringLiteral("none"),
               o.style != TStrokeDash::Solid);
  if (rc.pdf())
    pdfemit(rc, pdfellipse(g, rx, ry, deg, xmin, xmax, ymax, ymin, true, filled, false,
                           pdfcolor(c.strokecolor), filled ? pdfcolor(c.fillcolor) : QString(),
                           g.penwidth, o.transparent ? QStringLiteral("0.25") : QString()));
}

void drawcolcircle(Trender& rc, int index) {
  const grcontext& g = rc.g;
  const grobject& o = g.grobjects[index];
  const double xmin = o.x1 - o.r, xmax = o.x1 + o.r, ymin = o.y1 - o.r, ymax = o.y1 + o.r;
  if (segmentoutside(g, xmin, ymin, xmax, ymax)) return;

  Tcanvas& c = rc.canvas;
  c.dash = TStrokeDash::Solid;
  c.thickness = g.penwidth;
  c.strokecolor = g.colors ? gradientcolor(g, o.fillValue) : claBlack;
  canvasellipse(g, c, xmin, xmax, ymax, ymin, 0, o.transparent, false);
  c.thickness = 1;
  if (!rc.svg() && !rc.pdf()) return;

  double cx, cy;
  viewportoffsets(g, o.x1, o.y1, cx, cy);
  if (rc.svg())
    svgellipse(rc, o.x1, o.y1, o.r, o.r, 0, o.transparent, g.filledpoly ? svgcolor(c.fillcolor) : QStringLiteral("none"),
               false);
  if (rc.pdf())
    pdfemit(rc, pdfpath(0, 0, o.r * g.scalex, o.r * g.scaley, true, g.filledpoly, false,
                        pdfcolor(c.strokecolor), g.filledpoly ? pdfcolor(c.fillcolor) : QString(),
                        g.penwidth, o.transparent ? QStringLiteral("0.25") : QString(),
                        docline("1 0 0 1 %1 %2 cm", g.xmargin + cx * g.scalex,
                                g.ymargin + cy * g.scaley)));
}

}  // namespace vemra
