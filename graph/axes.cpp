#include "axes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <numerics/mathfunctions.h>
#include <platform/alphacolors.h>

#include "docformat.h"
#include "documents.h"
#include "textobjects.h"

namespace vemra {

namespace {

constexpr int categorylength = 20;


// What every step of the axes needs: the pass, the bitmap's size, the
// margins, and the font attributes of the SVG texts.
struct Taxes {
  Trender& rc;
  const grcontext& g;
  Tcanvas& c;
  double W, H, xm, ym;
  QString fontsize, font;

  explicit Taxes(Trender& r)
      : rc(r), g(r.g), c(r.canvas), W(r.W), H(r.H), xm(r.g.xmargin), ym(r.g.ymargin),
        fontsize(floattext(double(r.g.fontsize))), font(svgattr(r.g.font)) {}

  double tw(const QString& s) const { return c.textwidth(s); }
  double th(const QString& s) const { return c.textheight(s); }

  // A line on the canvas from (x1, y1) to (x2, y2) in pixels, written to PDF
  // from (px1, py1) to (px2, py2) on the page.
  void line(double x1, double y1, double x2, double y2, double px1, double py1, double px2,
            double py2) {
    c.drawline({x1, y1}, {x2, y2}, 1);
    if (rc.svg())
      svgwriteline(rc, docline("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke-width=\"1\" "
                               "stroke=\"black\"/>",
                               x1, y1, x2, y2));
    if (rc.pdf()) pdfemit(rc, docline("0 0 0 RG 1 w %1 %2 m %3 %4 l S ", px1, py1, px2, py2));
  }

  // A text centred in the box (left, top)-(right, bottom) in the fill colour,
  // its SVG element (already made) and its PDF text at (px, py).
  void text(const QString& s, double left, double top, double right, double bottom,
            const QString& svgelement, double px, double py) {
    c.filltext(QRectF(QPointF(left, top), QPointF(right, bottom)), s, Ttextalign::center,
               Ttextalign::center, 1);
    if (rc.svg()) svgwriteline(rc, svgelement);
    if (rc.pdf()) pdftext(rc, s, px, py, c.fillcolor, g.fontsize);
  }

  // SVG text in the fill colour at (x, y) with an optional anchor.
  QString svgtext(double x, double y, const QString& s, const char* anchor) const {
    const QString a = *anchor ? QStringLiteral(" text-anchor=\"%1\"").arg(QLatin1String(anchor)) : QString();
    return docline("<text x=\"%1\" y=\"%2\" font-size=\"%3\" fill=\"%4\" font-family=\"%5\"%6>%7</text>", x, y,
                   fontsize, svgcolor(c.fillcolor), font, a, xmlescape(s));
  }
};

// Step 1: the three corner names of a ternary diagram.
void drawternary(Taxes& a) {
  const grcontext& g = a.g;
  const double W = a.W, H = a.H, xm = a.xm, ym = a.ym;
  const QString& top = g.ternarylabel1;
  const QString& left = g.reversex ? g.ternarylabel3 : g.ternarylabel2;
  const QString& right = g.reversex ? g.ternarylabel2 : g.ternarylabel3;
  const double b = ym + 4 + 0.1 * g.scaley;
  const double tw1 = a.tw(top), tw2 = a.tw(left), tw3 = a.tw(right);
  a.text(top, W / 2 - tw1 / 2, b - a.th(top), W / 2 + tw1 / 2, b, a.svgtext(W / 2, b, top, "middle"),
         W / 2 - tw1 / 2, H - b);
  a.text(left, xm - tw2, H - ym + 5, xm, H - ym + 5 + a.th(left), a.svgtext(xm, H - ym + 3, left, "end"),
         xm - tw2, ym - 3);
  a.text(right, W - xm, H - ym + 5, W - xm + tw3, H - ym + 5 + a.th(right),
         a.svgtext(W - xm, H - ym + 3, right, ""), W - xm, ym - 3);
}

// Step 2: the axis lines.
void drawaxislines(Taxes& a) {
  const grcontext& g = a.g;
  const double W = a.W, H = a.H, xm = a.xm, ym = a.ym;
  if (g.centerAx) {
    const double cx = g.scalex * -g.xscalestart, cy = g.scaley * -g.yscalestart;
    a.c.drawline({xm + cx, ym}, {xm + cx, H - ym}, 1);
    a.c.drawline({xm, H - cy - ym}, {W - xm, H - cy - ym}, 1);
    const char* L = "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke-width=\"1\" stroke=\"black\"/>";
    if (a.rc.svg()) {
      svgwriteline(a.rc, docline(L, xm + cx, ym, xm + cx, H - ym));
      svgwriteline(a.rc, docline(L, xm, H - cy - ym, W - xm, H - cy - ym));
    }
    if (a.rc.pdf())
      pdfemit(a.rc, docline("0 0 0 RG 1 w %1 %2 m %1 %3 l %4 %5 m %6 %5 l S ", xm + cx, H - ym, ym, xm,
                            cy + ym, W - xm));
    return;
  }
  if (g.frame) return;
  if (!g.novertaxis) a.line(xm, ym, xm, H - ym, xm, H - ym, xm, ym);
  if (!g.nohorizaxis) a.line(xm, H - ym, W - xm, H - ym, xm, ym, W - xm, ym);
}

// The world position of x category label i.
double xcategoryposition(const grcontext& g, int i) {
  return i < g.xlabelpos.length() ? g.xlabelpos[i] : i;
}

// Every how many x category labels one is drawn: the closest neighbours'
// distance on the screen against the room a label takes along its axis
// (its height, or for labels turned along the horizontal axis the width of
// the strip the turned label covers).
int xcategorystride(const Taxes& a, int count) {
  const grcontext& g = a.g;
  double closest = 0, longest = 0, height = 0;
  for (int i = 1; i <= count; ++i) {
    const QString s = g.xlabelstringlist[i - 1].left(categorylength);
    longest = std::max(longest, a.tw(s));
    height = std::max(height, a.th(s));
    if (i == 1) continue;
    const double d = std::fabs(xcategoryposition(g, i) - xcategoryposition(g, i - 1));
    if (d > 0 && (closest == 0 || d < closest)) closest = d;
  }
  if (closest == 0) return 1;
  if (g.flipaxes) return labelstride(closest * g.scaley, height);
  const double angle = radians(g.vertfontrotation);
  const double sine = std::fabs(std::sin(angle)), cosine = std::fabs(std::cos(angle));
  double room = longest * cosine + height * sine;
  if (sine > 0) room = std::min(room, height / sine);
  return labelstride(closest * g.scalex, room);
}

// Step 3: the category labels of the x list, rotated along the horizontal
// axis, or down the vertical axis when flipaxes is set.
void drawxcategories(Taxes& a) {
  const grcontext& g = a.g;
  const double W = a.W, H = a.H, xm = a.xm, ym = a.ym;
  const int count = std::min<int>(g.M, int(g.xlabelstringlist.size()));
  const int stride = xcategorystride(a, count);
  for (int i = 1; i <= count; i += stride) {
    const QString s = g.xlabelstringlist[i - 1].left(categorylength);
    const double tw = a.tw(s), th = a.th(s);
    const double p = xcategoryposition(g, i);
    a.c.fillcolor = i < g.xlabelcolors.length() ? g.xlabelcolors[i] : claBlack;
    if (g.flipaxes) {
      const double v = g.reversey ? g.yscaleend - p - g.xlabeloffset : p - g.yscalestart + g.xlabeloffset;
      const double f = H - v * g.scaley - ym;
      if (f < ym || f > H - ym) continue;
      a.text(s, xm - tw - 3, f - 7, xm - 3, f - 7 + th, a.svgtext(xm - 3, f - 7, s, "end"), xm - tw - 3,
             H - f + 7 - th);
    } else {
      const double v = g.reversex ? g.xscaleend - (p + g.xlabeloffset) : p - g.xscalestart + g.xlabeloffset;
      const double x = v * g.scalex + xm;
      if (x < xm || x > W - xm) continue;
      const double angle = radians(g.vertfontrotation);
      drawtextrotated(a.rc, x - 8 - std::cos(angle) * tw / 2, H - ym + tw * std::sin(angle) + 3,
                      -g.vertfontrotation, s);
    }
  }
  a.c.fillcolor = claBlack;
}

// Step 4: the category labels of the y list, down the vertical axis from
// world y = 0 one unit apart.
void drawycategories(Taxes& a) {
  const grcontext& g = a.g;
  const double H = a.H, xm = a.xm, ym = a.ym;
  const int count = std::min<int>(g.N, int(g.ylabelstringlist.size()));
  const int stride = labelstride(g.scaley, a.th(QStringLiteral("Xg")));
  for (int i = 1; i <= count; i += stride) {
    a.c.fillcolor = i < g.ylabelcolors.length() ? g.ylabelcolors[i] : claBlack;
    const QString s = g.ylabelstringlist[i - 1].left(categorylength);
    const double u = g.reversey ? i - g.N : 1 - i;
    const double f = H - (u - g.yscalestart + g.xlabeloffset) * g.scaley - ym;
    if (f < ym || f > H - ym) continue;
    const double tw = a.tw(s), th = a.th(s);
    a.text(s, xm - tw - 3, f - 7, xm - 3, f - 7 + th, a.svgtext(xm - 3, f + 3, s, "end"), xm - tw - 3,
           H - f + 9 - th);
  }
  a.c.fillcolor = claBlack;
}

// The label of a tick of the horizontal axis.
QString xticktext(const grcontext& g, const Tniceticks& t, double tick) {
  double v = tick;
  if (g.negativex) v = -v;
  if (g.flipaxes && g.absolutey) v = std::fabs(v);
  if (g.absolutex) v = std::fabs(v);
  return ticklabel(v, t, g.logx);
}

// The label of a tick of the vertical axis.
QString yticktext(const grcontext& g, const Tniceticks& t, double tick) {
  double v = tick;
  if (g.negativey) v = -v;
  if (g.absolutey) v = std::fabs(v);
  if (g.linearizey) return fixedtext(std::pow(2.0, v), t.decimals);
  return ticklabel(v, t, g.logy);
}

// Every how many ticks of an axis a label is drawn: the ticks' distance on
// the screen against the room the largest label takes along the axis.
template <class Room>
int tickstride(const Tniceticks& t, double low, double high, double scale, Room room) {
  double largest = 0;
  forticks(t, low, high, [&](double tick) { largest = std::max(largest, room(tick)); });
  return labelstride(t.step * scale, largest);
}

// Step 5: numeric ticks and labels of the horizontal axis; every tick has its
// mark, and labels that would print over their neighbours are thinned out.
void drawxticks(Taxes& a) {
  const grcontext& g = a.g;
  const double H = a.H, xm = a.xm, ym = a.ym;
  const double cy = g.scaley * -g.yscalestart;
  const Tniceticks t = niceticks(g.xscalestart, g.xscaleend, g.mintick);
  const int stride = tickstride(t, g.xscalestart, g.xscaleend, g.scalex,
                                [&](double tick) { return a.tw(xticktext(g, t, tick)); });
  int index = 0;
  forticks(t, g.xscalestart, g.xscaleend, [&](double tick) {
    const bool labelled = index++ % stride == 0;
    const double dx = g.reversex ? g.scalex * (g.xscaleend - tick) : g.scalex * (tick - g.xscalestart);
    const double X = xm + dx;
    if (g.centerAx && tick == 0) return;
    const QString s = xticktext(g, t, tick);
    const double tw = a.tw(s), th = a.th(s);
    // The axis runs along the plot area's bottom edge, or through world y = 0.
    const double axis = g.centerAx ? H - cy - ym : H - ym, pdfaxis = g.centerAx ? cy + ym : ym;
    const double gap = g.centerAx ? 7 : 5;
    a.line(X, axis, X, axis + 5, X, pdfaxis, X, pdfaxis - 5);
    if (!labelled) return;
    a.text(s, X - tw / 2, axis + gap, X + tw / 2, axis + gap + th,
           docline("<text x=\"%1\" y=\"%2\" font-size=\"%3\" text-anchor=\"middle\" fill=\"black\" "
                   "font-family=\"%4\"><tspan dy=\"+0.6em\">%5</tspan></text>",
                   X, axis + 9, a.fontsize, a.font, s),
           X - tw / 2, pdfaxis - 16);
  });
}

// Step 6: the title under the horizontal axis.
void drawxtitle(Taxes& a) {
  const grcontext& g = a.g;
  const QString& s = g.flipaxes ? g.ylabeltext : g.xlabeltext;
  if (s.isEmpty()) return;
  const double W = a.W, H = a.H, ym = a.ym, tw = a.tw(s);
  a.text(s, W / 2 - tw / 2, H - ym + 25, W / 2 + tw / 2, H - ym + 25 + a.th(s),
         docline("<text x=\"%1\" y=\"%2\" font-size=\"%3\" text-anchor=\"middle\" fill=\"black\" "
                 "font-family=\"%4\">%5</text>",
                 W / 2, H - ym + 35, a.fontsize, a.font, xmlescape(s)),
         W / 2 - tw / 2, ym - 35);
}

// Step 7: numeric ticks and labels of the vertical axis, thinned out as on
// the horizontal axis, then its title.
void drawyticks(Taxes& a) {
  const grcontext& g = a.g;
  const double H = a.H, xm = a.xm, ym = a.ym;
  const double cx = g.scalex * -g.xscalestart;
  const Tniceticks t = niceticks(g.yscalestart, g.yscaleend, g.mintick2);
  const int stride = tickstride(t, g.yscalestart, g.yscaleend, g.scaley,
                                [&](double tick) { return a.th(yticktext(g, t, tick)); });
  int index = 0;
  forticks(t, g.yscalestart, g.yscaleend, [&](double tick) {
    const bool labelled = index++ % stride == 0;
    const double dy = g.reversey ? g.scaley * (g.yscaleend - tick) : g.scaley * (tick - g.yscalestart);
    const double Y = H - dy - ym;
    if (g.centerAx && tick == 0) return;
    const QString s = yticktext(g, t, tick);
    const double tw = a.tw(s), th = a.th(s);
    // The axis runs along the plot area's left edge, or through world x = 0.
    const double X0 = g.centerAx ? xm + cx : xm;
    a.line(X0 - 5, Y, X0, Y, X0 - 5, dy + ym, X0, dy + ym);
    if (!labelled) return;
    a.text(s, X0 - 7 - tw, Y - th / 2, X0 - 7, Y + th / 2,
           docline("<text x=\"%1\" y=\"%2\" font-size=\"%3\" text-anchor=\"end\" fill=\"black\"%4"
                   "font-family=\"%5\"><tspan dy=\"+0.3em\">%6</tspan></text>",
                   X0 - 8, Y, a.fontsize, g.centerAx ? QStringLiteral("  ") : QStringLiteral(" "), a.font, s),
           X0 - 7 - tw, dy + ym - 4);
  });
  const QString& s = g.flipaxes ? g.xlabeltext : g.ylabeltext;
  drawtextrotated(a.rc, 10, (H + a.tw(s)) / 2, -90, s);
}

}  // namespace

QString fixedtext(double value, int decimals) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e7) return floattext(value, 7);
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                    std::max(decimals, 0));
  QString text = QString::fromLatin1(buffer, result.ptr - buffer);
  const bool zero = std::all_of(text.begin(), text.end(),
                                [](QChar ch) { return ch == u'-' || ch == u'0' || ch == u'.'; });
  if (zero && text.startsWith(u'-')) text.remove(0, 1);
  return text;
}

QString ticklabel(double v, const Tniceticks& ticks, bool logarithm) {
  if (logarithm) return fixedtext(std::pow(10.0, v), ticks.decimals);
  if (ticks.exponentform) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v == 0 ? 0.0 : v,
                                      std::chars_format::scientific, std::max(ticks.decimals, 0));
    return QString::fromLatin1(buffer, result.ptr - buffer).toUpper();
  }
  return fixedtext(v, ticks.largerange ? 0 : ticks.decimals);
}

void drawaxes(Trender& rc) {
  Taxes a(rc);
  const grcontext& g = rc.g;
  a.c.dash = TStrokeDash::Solid;
  a.c.thickness = 1;
  a.c.fillcolor = claBlack;
  a.c.strokecolor = claBlack;
  if (g.ternary) {
    drawternary(a);
    return;
  }
  drawaxislines(a);
  if (g.xlabels) drawxcategories(a);
  if (g.ylabels) drawycategories(a);
  if (!g.nohorizaxis && (!g.xlabels || g.flipaxes)) drawxticks(a);
  if (!g.nohorizaxis) drawxtitle(a);
  if (!g.novertaxis && !g.ylabels && (!g.xlabels || !g.flipaxes)) drawyticks(a);
}

}  // namespace vemra
