/*
 * Turns data vectors into the drawing objects of a graph. The vectors count from 1 and element 0
 * is passed over; forpairs and forpresent leave out missing values, and placed exchanges the
 * coordinates when flip is set. The plot routines then pass the points to the builders of symbols,
 * lines, texts and polygons. Where there is no x vector, element i stands at start + i - 1, so a
 * missing value leaves a gap and does not move its successors.
 */
#include "builders.h"

#include <algorithm>
#include <vector>

#include <platform/alphacolors.h>

#include "lines.h"
#include "polygons.h"
#include "symbols.h"
#include "textobjects.h"

namespace vemra {

namespace {

// plotvectorline returns this when the vector has no present element.
constexpr double noprevious = -2147483647.0;

struct Tpoint {
  double x, y;
};

// (a, b), or (b, a) when flipped.
Tpoint placed(double a, double b, bool flip) { return flip ? Tpoint{b, a} : Tpoint{a, b}; }

// Calls f(i, x[i], y[i]) for every complete pair, as far as both vectors reach.
template <class F>
void forpairs(const TarrayD& x, const TarrayD& y, F f) {
  // Lengths include the unused element 0: lengths 5 and 4 give the pairs 1 to 3.
  const std::ptrdiff_t n = std::min(x.length(), y.length());
  for (std::ptrdiff_t i = 1; i < n; ++i)
    if (!ismissing(x[i]) && !ismissing(y[i])) f(i, x[i], y[i]);
}

// Calls f(i, v[i]) for every present element.
template <class F>
void forpresent(const TarrayD& v, F f) {
  for (std::ptrdiff_t i = 1; i < v.length(); ++i)
    if (!ismissing(v[i])) f(i, v[i]);
}

// A list shorter than the data is allowed: an index outside it gives an empty string.
QString entry(const QStringList& list, std::ptrdiff_t i) {
  return i >= 0 && i < list.size() ? list[i] : QString();
}

// Elements beyond the end of the colours are black. Only the upper end is tested, so i must not be
// negative; the callers here pass 1 or more.
TalphaColor colorof(const TarrayCol& colors, std::ptrdiff_t i) {
  return i < colors.length() ? colors[i] : claBlack;
}

std::vector<Tpoint> completepairs(const TarrayD& x, const TarrayD& y) {
  std::vector<Tpoint> p;
  forpairs(x, y, [&](std::ptrdiff_t, double a, double b) { p.push_back({a, b}); });
  return p;
}

std::vector<Tpoint> presentelements(const TarrayD& v, double start) {
  std::vector<Tpoint> p;
  // With start = 1, the values 4, missing, 6 become the points (1, 4) and (3, 6).
  forpresent(v, [&](std::ptrdiff_t i, double b) { p.push_back({start + i - 1, b}); });
  return p;
}

// A polygon or polyline object whose vertices are the points, flipped when asked.
grobject& addpointlist(grcontext& g, otype kind, const std::vector<Tpoint>& points, int layer,
                       TalphaColor color, bool flip) {
  QPolygonF vertices;
  vertices.reserve(qsizetype(points.size()));
  for (const Tpoint& p : points) {
    const Tpoint q = placed(p.x, p.y, flip);
    vertices.append(QPointF(q.x, q.y));
  }
  return addvertices(g, kind, vertices, layer, color);
}

// The curve closed by two points on the zero line, as a translucent polygon
// without outline; nothing for an empty curve.
void addsilhouette(grcontext& g, std::vector<Tpoint> points, int layer, TalphaColor color,
                   bool flip) {
  if (points.empty()) return;
  // These are copies, not references, because push_back may move the vector's storage. The last x
  // is closed first so that the outline goes on from the curve's end: (1, 4), (3, 6) is continued
  // by (3, 0), (1, 0).
  const Tpoint first = points.front(), last = points.back();
  points.push_back({last.x, 0});
  points.push_back({first.x, 0});
  grobject& o = addpointlist(g, otype::Polygon, points, layer, color, flip);
  o.fillColor = color;
  o.nostroke = true;
  o.transparent = true;
}

// A segment on layer 1 from (a1, b1) to (a2, b2), flipped when asked.
void addsegment(grcontext& g, double a1, double b1, double a2, double b2, bool flip,
                TalphaColor color, TStrokeDash dash, double width) {
  const Tpoint p = placed(a1, b1, flip), q = placed(a2, b2, flip);
  addline(g, p.x, p.y, q.x, q.y, 1, color, dash, width);
}

}  // namespace

void addsymbol(grcontext& g, double x, double y, int layer, const QString& symbol,
               const QString& label, TalphaColor color) {
  // The point symbols in the order of their numbers 0 to 15.
  using Tadd = void (*)(grcontext&, double, double, int, TalphaColor);
  // Entry i must draw the symbol that symbolname(i) names, and the loop below runs to 16, the
  // length of this table; a new symbol needs all three changed together.
  static const Tadd adders[] = {adddot,    addcross,       addsquare,     addcrossx,
                                addtriangle, addcircle,    adddiamond,    addlinesymbol,
                                addbar,    addfilledsq,    addstar,       addoval,
                                addfilledtri, addinvtri,   addfillinvtri, addfilldiamond};
  // Point symbols are tried first, then the label text, then the images 1 to 8. A name that
  // matches none of them adds no object and raises no error.
  for (int i = 0; i < 16; ++i)
    if (symbol == symbolname(i)) {
      adders[i](g, x, y, layer, color);
      return;
    }
  if (symbol == QLatin1String("Label text")) {
    addtextcenter(g, x, y, layer, color, label, true);
    return;
  }
  for (int n = 1; n <= 8; ++n)
    if (symbol == QStringLiteral("Image %1").arg(n)) {
      addimage(g, x, y, layer, n, color);
      return;
    }
}

void plotsymbols(grcontext& g, const TarrayD& x, const TarrayD& y, int layer,
                 const QStringList& symbols, const QStringList& labels, const TarrayCol& colors,
                 bool flip) {
  forpairs(x, y, [&](std::ptrdiff_t i, double a, double b) {
    const Tpoint p = placed(a, b, flip);
    // The string lists count from 0 and the colours from 1: element 3 takes symbols[2], labels[2]
    // and colors[3]. The index is that of the data, so skipped pairs do not shift the entries.
    addsymbol(g, p.x, p.y, layer, entry(symbols, i - 1), entry(labels, i - 1), colorof(colors, i));
  });
}

void plotxy(grcontext& g, const TarrayD& x, const TarrayD& y, TalphaColor color, bool flip) {
  forpairs(x, y, [&](std::ptrdiff_t, double a, double b) {
    const Tpoint p = placed(a, b, flip);
    adddot(g, p.x, p.y, 2, color);
  });
}

void plotindex(grcontext& g, const TarrayD& v, int start, TalphaColor color, bool flip) {
  forpresent(v, [&](std::ptrdiff_t i, double b) {
    const Tpoint p = placed(double(start) + i - 1, b, flip);
    adddot(g, p.x, p.y, 2, color);
  });
}

void plotindexsymbols(grcontext& g, const TarrayD& v, const QStringList& symbols,
                      const QStringList& labels, double start, TalphaColor color, bool flip) {
  forpresent(v, [&](std::ptrdiff_t i, double b) {
    const Tpoint p = placed(start + i - 1, b, flip);
    addsymbol(g, p.x, p.y, 2, entry(symbols, i - 1), entry(labels, i - 1), color);
  });
}

void plotrowlabels(grcontext& g, const TarrayD& x, const TarrayD& y, TalphaColor color,
                   const QStringList& labels, bool visible, bool flip) {
  plotoffsetlabels(g, x, y, color, labels, 0, visible, flip);
}

void plotoffsetlabels(grcontext& g, const TarrayD& x, const TarrayD& y, TalphaColor color,
                      const QStringList& labels, int offset, bool visible, bool flip) {
  forpairs(x, y, [&](std::ptrdiff_t i, double a, double b) {
    const Tpoint p = placed(a, b, flip);
    // offset lets several vectors share one label list: with offset 10, element 1 takes
    // labels[10].
    addtext(g, p.x, p.y, 2, color, entry(labels, offset + i - 1), visible);
  });
}

double plotvectorline(grcontext& g, const TarrayD& v, double start, TalphaColor color,
                      TStrokeDash dash, bool flip, double width) {
  // These hold the last present element, so the line runs straight across missing values: 4,
  // missing, 6 from start 1 gives one segment from (1, 4) to (3, 6) and the result 3. The flag
  // any, not the value of previous, tells whether a segment can begin.
  double previous = noprevious, previousvalue = 0;
  bool any = false;
  forpresent(v, [&](std::ptrdiff_t i, double b) {
    const double p = start + i - 1;
    if (any) addsegment(g, previous, previousvalue, p, b, flip, color, dash, width);
    previous = p;
    previousvalue = b;
    any = true;
  });
  return previous;
}

void plotsteps(grcontext& g, const TarrayD& v, double start, TalphaColor color, bool flip) {
  const std::ptrdiff_t n = v.length() - 1;
  forpresent(v, [&](std::ptrdiff_t i, double b) {
    // Element i covers the stretch from e - 1 to e, followed by a riser to the next value. The
    // values 2, 5 from start 0 give a tread at 2 from 0 to 1, a riser at 1 from 2 to 5 and a tread
    // at 5 from 1 to 2. The last element has no successor and so no riser.
    const double e = start + i;
    addsegment(g, e - 1, b, e, b, flip, color, TStrokeDash::Solid, -1);
    if (i < n) addsegment(g, e, b, e, v[i + 1], flip, color, TStrokeDash::Solid, -1);
  });
}

void plotstems(grcontext& g, const TarrayD& v, double start, TalphaColor color, bool flip) {
  forpresent(v, [&](std::ptrdiff_t i, double b) {
    // Every stem begins on the zero line, so a negative value hangs below it.
    const double p = start + i - 1;
    addsegment(g, p, 0, p, b, flip, color, TStrokeDash::Solid, -1);
  });
}

void plotbars(grcontext& g, const TarrayD& v, double start, int series, int seriescount,
              const TarrayCol& colors, bool horizontal) {
  // The bars of all series at one position share a width of 0.5 centred on it. With two series, w
  // is 0.25 and at position 3 series 1 runs from 2.75 to 3 and series 2 from 3 to 3.25. series
  // counts from 1, and seriescount must not be 0.
  const double w = 0.5 / seriescount;
  forpresent(v, [&](std::ptrdiff_t i, double b) {
    const double f = start + i - 1 - 0.25;
    const double from = f + (series - 1) * w, to = f + series * w;
    if (horizontal)
      addrec(g, 0, from, b, to, 1, colorof(colors, i), false, false);
    else
      addrec(g, from, 0, to, b, 1, colorof(colors, i), false, false);
  });
}

void addpolyline(grcontext& g, const TarrayD& x, const TarrayD& y, int layer, TalphaColor color,
                 TStrokeDash dash, bool flip, double width) {
  // All complete pairs go into one object, so missing pairs are bridged, and style and width apply
  // to the whole line.
  grobject& o = addpointlist(g, otype::Polyline, completepairs(x, y), layer, color, flip);
  o.style = dash;
  o.width = width;
}

void plotsilhouettexy(grcontext& g, const TarrayD& x, const TarrayD& y, int layer,
                      TalphaColor color, bool flip) {
  // The points keep their vector order and are closed below the first and last of them, so x
  // should run in one direction for the shape to be the area under the curve.
  addsilhouette(g, completepairs(x, y), layer, color, flip);
}

void plotsilhouette(grcontext& g, const TarrayD& v, int layer, double start, TalphaColor color,
                    bool flip) {
  addsilhouette(g, presentelements(v, start), layer, color, flip);
}

}  // namespace vemra
