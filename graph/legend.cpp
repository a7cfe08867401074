#include "legend.h"

#include <platform/alphacolors.h>

#include "docformat.h"
#include "documents.h"
#include "symbols.h"

namespace vemra {

namespace {


// The symbol kind of an entry's symbol name, or false for a name that is not
// one of the sixteen point-symbol names (exact comparison).
bool legendsymbol(const QString& name, otype& kind) {
  const int number = symbolindex(name);
  if (symbolname(number) != name) return false;
  kind = symbolkind(number);
  return true;
}

// A short thick line from (x, Y) to (x + 10, Y).
void drawlinesample(Trender& rc, double x, double Y) {
  Tcanvas& c = rc.canvas;
  c.dash = TStrokeDash::Solid;
  c.thickness = 5;
  c.drawline(QPointF(x, Y), QPointF(x + 10, Y), 1);
  if (rc.svg())
    svgwriteline(rc, docline("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke-width=\"%4\" stroke=\"%5\"/>",
                             x, Y, x + 10, c.thickness, svgcolor(c.strokecolor)));
  if (rc.pdf())
    pdfemit(rc, docline("%1 RG %2 w %3 %4 m %5 %4 l S ", pdfcolor(c.strokecolor), c.thickness, x,
                        rc.H - Y, x + 10));
}

// The entry's text, starting 15 pixels right of the anchor (x, y) and centred
// on the sample's line y + 6.
void drawentrytext(Trender& rc, const QString& s, double x, double y) {
  const grcontext& g = rc.g;
  Tcanvas& c = rc.canvas;
  c.fillcolor = claBlack;
  const double tw = c.textwidth(s), th = c.textheight(s), Y = y + 6;
  c.filltext(QRectF(QPointF(x + 15, Y - th / 2), QPointF(x + 15 + tw, Y + th / 2)), s,
             Ttextalign::center, Ttextalign::center, 1);
  if (rc.svg())
    svgwriteline(rc, docline("<text x=\"%1\" y=\"%2\" font-size=\"%3\" text-anchor=\"start\" fill=\"black\" "
                             "font-family=\"%4\">",
                             x + 15, y + 10, g.fontsize, svgattr(g.font)) +
                         xmlescape(s) + QStringLiteral("</text>"));
  if (rc.pdf()) pdftext(rc, s, x + 15, rc.H - y - 10, claBlack, g.fontsize);
}

}  // namespace

void drawlegend(Trender& rc) {
  const grcontext& g = rc.g;
  Tcanvas& c = rc.canvas;
  const int n = int(g.legendstringlist.size());
  const double column = n < 5 ? 0 : (rc.W - 2.0 * g.xmargin) / ((n - 1) / 4 + 1);
  for (int i = 1; i <= n; ++i) {
    const double x = (i - 1) / 4 * column + g.xmargin, y = 12.0 * ((i - 1) % 4) + 10;
    const bool colored = g.colors && i < g.legendcolors.length();
    const TalphaColor color = colored ? g.legendcolors[i] : claBlack;
    c.strokecolor = color;
    c.fillcolor = color;
    if (g.grouplegend) {
      const QString name = g.symbolstringlist.value(i - 1);
      otype kind = otype::Dot;
      if (g.pointsymbols || legendsymbol(name, kind))
        drawsymbolmark(rc, g.pointsymbols ? otype::Dot : kind, x, y + 6, 2, color);
    } else {
      drawlinesample(rc, x, y + 6);
    }
    drawentrytext(rc, g.legendstringlist[i - 1], x, y);
  }
}

}  // namespace vemra
