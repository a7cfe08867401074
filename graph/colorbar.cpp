#include "colorbar.h"

#include <cmath>

#include <platform/alphacolors.h>

#include "docformat.h"
#include "documents.h"
#include "gradient.h"
#include "textobjects.h"
#include "viewport.h"

namespace vemra {

namespace {

// The SVG and PDF forms of a text of the colour bar: its SVG anchor point and
// anchor, and its PDF baseline start.
void writebartext(Trender& rc, const QString& text, double svgx, double svgy, const char* anchor,
                  double pdfx, double pdfy) {
  const grcontext& g = rc.g;
  const TalphaColor k = rc.canvas.fillcolor;
  if (rc.svg())
    svgwriteline(rc, docline("<text x=\"%1\" y=\"%2\" ", svgx, svgy) + svgfont(g, k) +
                         QStringLiteral(" text-anchor=\"%1\">").arg(QLatin1String(anchor)) +
                         xmlescape(text) + QStringLiteral("</text>"));
  if (rc.pdf()) pdftext(rc, text, pdfx, pdfy, k, g.fontsize);
}

// The integers first..last whose multiples of 10^exponent are the grid lines
// of one axis; count is 0 where the range gave none.
struct Tgridlines {
  double first = 0, last = -1;
  int exponent = 0;
  int count() const { return last >= first ? int(std::min(last - first + 1, 100.0)) : 0; }
  // Line k of 0..count - 1.
  double value(int k) const {
    const double i = first + k;
    return exponent >= 0 ? i * std::pow(10.0, exponent) : i / std::pow(10.0, -exponent);
  }
};

// The lines of a viewport range: both ends as mantissa and exponent, brought
// to the larger exponent, refined tenfold until they lie at least 2 apart
// (so at most 20 lines), negative ends lowered by 1; the lines are the
// integers from trunc(a + 1) to trunc(b). With dropend, a last line that
// stands at the range's end itself is left out. Ends that rounding has made
// equal, which no refining parts, give no lines.
Tgridlines gridlines(double start, double end, bool dropend) {
  double a, b;
  int ea, eb;
  mantissaexp(start, a, ea);
  mantissaexp(end, b, eb);
  for (; eb > ea; ++ea) a *= 0.1;
  for (; ea > eb; ++eb) b *= 0.1;
  Tgridlines lines;
  lines.exponent = ea;
  for (int refined = 0; b - a < 2; --lines.exponent, ++refined) {
    if (refined == 40) return {};
    a *= 10;
    b *= 10;
  }
  if (a < 0) a -= 1;
  if (b < 0) b -= 1;
  if (dropend && std::trunc(b) == end) b -= 1;
  lines.first = std::trunc(a + 1);
  lines.last = std::trunc(b);
  return lines;
}

}  // namespace

QString colorbarlabel(double value) {
  QString text = floattext(value, 3, 2);
  const qsizetype e = text.indexOf(u'E');
  if (e >= 0 && text.at(e + 1) != u'-') text.insert(e + 1, u'+');
  return text;
}

void drawcolorbar(Trender& rc) {
  const grcontext& g = rc.g;
  if (!g.colorbar) return;
  Tcanvas& c = rc.canvas;
  c.dash = TStrokeDash::Solid;
  c.thickness = 1;
  c.fillcolor = claBlack;
  const double W = rc.W, H = rc.H, xm = g.xmargin, ym = g.ymargin;
  const double L = (H - 2 * ym) / 3, B = (L + H) / 2;

  if (!g.colorscaletitle.isEmpty()) {
    const QString& t = g.colorscaletitle;
    const double tw = c.textwidth(t), th = c.textheight(t), top = H / 2 - L / 2 - 20;
    c.filltext(QRectF(QPointF(W - xm, top - th), QPointF(W, top)), t, Ttextalign::center,
               Ttextalign::center, 1);
    writebartext(rc, t, W - xm / 2, top, "middle", W - xm / 2 - tw / 2, H / 2 + L / 2 + 20);
  }

  const double lo = g.colorscalemin, hi = g.colorscalemax;
  const double values[4] = {lo, 2.0 / 3 * lo + 1.0 / 3 * hi, 1.0 / 3 * lo + 2.0 / 3 * hi, hi};
  for (int k = 0; k < 4; ++k) {
    const double y = B - k * L / 3;
    const QString label = colorbarlabel(values[k]);
    const double tw = c.textwidth(label), th = c.textheight(label);
    c.filltext(QRectF(QPointF(W - 47, y - th / 2), QPointF(W - 47 + tw, y + th / 2)), label,
               Ttextalign::center, Ttextalign::center, 1);
    writebartext(rc, label, W - 47, y + 3, "start", W - 47, H - y - 3);
  }

  // One row of pixels per gradient step on the canvas; the documents widen
  // each row's line so that the rows join without gaps.
  const int n = int(std::trunc(L));
  for (int i = 1; i <= n; ++i) {
    c.strokecolor = gradientcolor(g, lo + (hi - lo) * (i - 1) / L);
    c.drawline(QPointF(W - xm + 15, B - i), QPointF(W - 50, B - i), 1);
    if (rc.svg())
      svgwriteline(rc, docline("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke-width=\"2.2\" stroke=\"%4\"/>",
                               W - xm + 15, B - i, W - 50, svgcolor(c.strokecolor)));
    if (rc.pdf())
      pdfemit(rc, docline("%1 RG 2.0 w %2 %3 m %4 %3 l S ", pdfcolor(c.strokecolor), W - xm + 15,
                          H - B + i, W - 50));
  }
}

void drawgrid(Trender& rc) {
  const grcontext& g = rc.g;
  if (g.polargrid) return;
  Tcanvas& c = rc.canvas;
  c.strokecolor = claGray;
  c.dash = TStrokeDash::Solid;
  c.thickness = 0.5;
  const double W = rc.W, H = rc.H, xm = g.xmargin, ym = g.ymargin;
  if (rc.pdf()) pdfemit(rc, QStringLiteral("q "));

  const Tgridlines vertical = gridlines(g.xscalestart, g.xscaleend, false);
  for (int k = 0; k < vertical.count(); ++k) {
    double x = vertical.value(k), y = g.yscalestart;
    toscreen(g, x, y);
    c.drawline(QPointF(x, ym), QPointF(x, H - ym), 1);
    if (rc.svg())
      svgwriteline(rc, docline("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" stroke-width=\"0.5\" stroke=\"gray\" />",
                               x, ym, H - ym));
    if (rc.pdf()) pdfemit(rc, docline("0.75 w 0.5 0.5 0.5 RG %1 %2 m %1 %3 l S ", x, H - ym, ym));
  }

  const Tgridlines horizontal = gridlines(g.yscalestart, g.yscaleend, true);
  for (int k = 0; k < horizontal.count(); ++k) {
    double x = g.xscalestart, y = horizontal.value(k);
    toscreen(g, x, y);
    c.drawline(QPointF(xm, y), QPointF(W - xm, y), 1);
    if (rc.svg())
      svgwriteline(rc, docline("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke-width=\"0.5\" stroke=\"gray\" />",
                               xm, y, W - xm));
    if (rc.pdf()) pdfemit(rc, docline("0.75 w 0.5 0.5 0.5 RG %1 %2 m %3 %2 l S ", xm, H - y, W - xm));
  }
  if (rc.pdf()) pdfemit(rc, QStringLiteral("Q "));
}

}  // namespace vemra
