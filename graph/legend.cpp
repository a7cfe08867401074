#include "legend.h"

#include <algorithm>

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

// The room of the entries. Up to four entries the texts have all the room
// they need in one column; more entries share the width between the margins
// in columns of four rows, and where the widest text does not fit its column
// the columns grow longer (and fewer, and wider) until it does, as far as
// the bitmap's height lets them: every entry keeps its place. Only texts too
// long for the columns that then remain are cut (ending in "...").
struct Tlegendlayout {
  int rows = 4;       // entries to a column
  double column = 0;  // the column width; 0 for a single column
  double room = 0;    // the widest text that fits its column; 0: no limit
};

Tlegendlayout legendlayout(const Trender& rc, int n) {
  constexpr double textgap = 6;
  Tlegendlayout layout;
  if (n < 5) return layout;
  const grcontext& g = rc.g;
  const Tcanvas& c = rc.canvas;
  const double width = rc.W - 2.0 * g.xmargin;
  double widest = 0;
  for (const QString& s : g.legendstringlist) widest = std::max(widest, c.textwidth(s));
  // The rows whose texts end above the bitmap's bottom edge.
  const int rowsfit = std::max(4, int((rc.H - 16 - c.textheight(QStringLiteral("Wg")) / 2) / 12) + 1);
  for (;; ++layout.rows) {
    layout.column = width / ((n - 1) / layout.rows + 1);
    layout.room = layout.column - 15 - textgap;
    if (layout.room >= widest || layout.rows >= std::min(n, rowsfit)) break;
  }
  if (layout.room >= widest) layout.room = 0;
  return layout;
}

// The text cut to the given width, ending in "..." when cut.
QString cuttext(const Tcanvas& c, const QString& s, double room) {
  if (room <= 0 || c.textwidth(s) <= room) return s;
  QString cut = s;
  while (!cut.isEmpty() && c.textwidth(cut + QStringLiteral("...")) > room) cut.chop(1);
  return cut + QStringLiteral("...");
}

}  // namespace

void drawlegend(Trender& rc) {
  const grcontext& g = rc.g;
  Tcanvas& c = rc.canvas;
  const int n = int(g.legendstringlist.size());
  const Tlegendlayout layout = legendlayout(rc, n);
  for (int i = 1; i <= n; ++i) {
    const double x = (i - 1) / layout.rows * layout.column + g.xmargin, y = 12.0 * ((i - 1) % layout.rows) + 10;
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
    drawentrytext(rc, cuttext(c, g.legendstringlist[i - 1], layout.room), x, y);
  }
}

}  // namespace vemra
