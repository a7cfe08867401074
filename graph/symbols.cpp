/*
 * Stores point symbols and user images as display-list objects and paints them later. The add
 * functions only append; drawsymbol and drawimage work at rendering, map the stored world point to
 * pixels with symbolpixel and skip points out of view. drawsymbolmark paints the mark on the
 * canvas and, when SVG or PDF is being written, adds its line there too. drawmark, svgmark and
 * pdfmark each hold the shapes of the sixteen kinds, so a change of shape belongs in all three.
 * findsymbolforms has to run before the symbols are drawn, since drawsymbolmark looks up the forms
 * it makes.
 */
#include "symbols.h"

#include <platform/alphacolors.h>

#include "docformat.h"
#include "documents.h"
#include "viewport.h"

namespace vemra {

namespace {


// The one point fills both corners of the object, as a symbol has no extent in world units; its
// size comes from the graph at drawing time.
void addpointsymbol(grcontext& g, otype kind, double x, double y, int layer,
                    TalphaColor color) {
  appendobject(g, kind, x, y, x, y, layer, color);
}

// The geometry of one symbol at pixel (x, y) with size s: d is the half-width
// 2s, t the half-height 1.732s of the triangles, k the arm 1.414s of the star.
struct Tmark {
  double x, y, s, d, t, k;
  Tmark(double px, double py, double size)
      : x(px), y(py), s(size), d(2 * size), t(1.732 * size), k(1.414 * size) {}
  // Takes distances from the centre, so the sides are twice as long: box(d, d) at size 3 is 12
  // pixels square.
  QRectF box(double halfwidth, double halfheight) const {
    return QRectF(QPointF(x - halfwidth, y - halfheight), QPointF(x + halfwidth, y + halfheight));
  }
  // Apex up (sign -1) or down (sign 1), closed by repeating the apex.
  QPolygonF triangle(double sign) const {
    // Pixel y grows downwards, so sign -1 puts the apex at y - t and the base at y + t. Size 3
    // gives t = 5.196 and d = 6.
    return {{x, y + sign * t}, {x - d, y - sign * t}, {x + d, y - sign * t}, {x, y + sign * t}};
  }
  QPolygonF diamond() const { return {{x, y - d}, {x - d, y}, {x, y + d}, {x + d, y}, {x, y - d}}; }
};

// The sixteen geometric kinds, Dot ... Filldiamond.
bool geometrickind(otype kind) {
  // Searches the table of symbolkind, so a kind added there needs the limit of 16 raised in both
  // functions. otype::Image is not in that table and gives false.
  for (int number = 0; number < 16; ++number)
    if (symbolkind(number) == kind) return true;
  return false;
}

// Must agree with drawmark: the kinds listed here are painted with fill calls there and the others
// with stroke calls, and drawsymbolmark sets only the matching colour.
bool filledkind(otype kind) {
  switch (kind) {
    case otype::Dot: case otype::Linesymbol: case otype::Bar: case otype::Filledsq:
    case otype::Filledtri: case otype::Fillinvtri: case otype::Filldiamond:
      return true;
    default:
      return false;
  }
}

// Takes its colour, dash and thickness from the canvas, so drawsymbolmark sets them first. A kind
// outside the sixteen paints nothing.
void drawmark(Tcanvas& c, otype kind, const Tmark& m) {
  const double x = m.x, y = m.y, d = m.d, k = m.k;
  switch (kind) {
    case otype::Dot: c.fillellipse(m.box(d, d), 1); break;
    case otype::Cross:
      c.drawline({x - d, y}, {x + d, y}, 1);
      c.drawline({x, y - d}, {x, y + d}, 1);
      break;
    case otype::Square: c.drawrect(m.box(d, d), 1); break;
    case otype::Crossx:
      c.drawline({x - d, y - d}, {x + d, y + d}, 1);
      c.drawline({x - d, y + d}, {x + d, y - d}, 1);
      break;
    case otype::Triangle: c.drawpolygon(m.triangle(-1), 1); break;
    case otype::Circle: c.drawellipse(m.box(d, d), 1); break;
    case otype::Diamond: c.drawpolygon(m.diamond(), 1); break;
    case otype::Linesymbol: c.fillrect(m.box(d, m.s), 1); break;
    case otype::Bar: c.fillrect(m.box(m.s, d), 1); break;
    case otype::Filledsq: c.fillrect(m.box(d, d), 1); break;
    // The diagonal arms reach k = 1.414s in both x and y, which makes them 2s long, the same as
    // the level and upright arms of length d.
    case otype::Star:
      c.drawline({x - k, y - k}, {x + k, y + k}, 1);
      c.drawline({x - k, y + k}, {x + k, y - k}, 1);
      c.drawline({x, y - d}, {x, y + d}, 1);
      c.drawline({x - d, y}, {x + d, y}, 1);
      break;
    case otype::Oval: c.drawellipse(m.box(d, m.s), 1); break;
    case otype::Filledtri: c.fillpolygon(m.triangle(-1), 1); break;
    case otype::Invtri: c.drawpolygon(m.triangle(1), 1); break;
    case otype::Fillinvtri: c.fillpolygon(m.triangle(1), 1); break;
    case otype::Filldiamond: c.fillpolygon(m.diamond(), 1); break;
    default: break;
  }
}

// Gives the shapes of drawmark in the same pixel coordinates, with y growing downwards. A
// placeholder is used again where corners share a coordinate, so the arguments follow the
// placeholder numbers and not the path. An unknown kind gives an empty string.
QString svgmark(otype kind, const Tmark& m, const QString& c) {
  const double x = m.x, y = m.y, s = m.s, d = m.d, t = m.t, k = m.k;
  switch (kind) {
    case otype::Dot:
      return docline("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" stroke=\"none\"/>", x, y, d, c);
    case otype::Cross:
      return docline("<path d=\"M %1 %2 L %3 %2 M %4 %5 L %4 %6\" stroke-width=\"1\" stroke=\"%7\"/>",
                     x - d, y, x + d, x, y - d, y + d, c);
    case otype::Square:
      return docline("<rect width=\"%1\" height=\"%1\" x=\"%2\" y=\"%3\" stroke=\"%4\" fill=\"none\"/>",
                     4 * s, x - d, y - d, c);
    case otype::Crossx:
      return docline("<path d=\"M %1 %2 L %3 %4 M %1 %4 L %3 %2\" stroke-width=\"1\" stroke=\"%5\"/>",
                     x - d, y - d, x + d, y + d, c);
    case otype::Triangle:
      // The outlined triangles and the diamond return to their first point, since a stroked SVG
      // path is not closed by itself. The filled ones leave that out, because filling closes the
      // area.
      return docline("<path d=\"M %1 %2 L %3 %4 %5 %4 %1 %2\" stroke=\"%6\" fill=\"none\"/>", x,
                     y - t, x - d, y + t, x + d, c);
    case otype::Circle:
      return docline("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" stroke=\"%4\" fill=\"none\"/>", x, y, d, c);
    case otype::Diamond:
      return docline("<path d=\"M %1 %2 L %3 %4 %1 %5 %6 %4 %1 %2\" stroke=\"%7\" fill=\"none\"/>", x,
                     y - d, x - d, y, y + d, x + d, c);
    case otype::Linesymbol:
      // Wide and flat, 4s by 2s, placed by its top left corner; Bar is the same rectangle standing
      // upright.
      return docline("<rect width=\"%1\" height=\"%2\" x=\"%3\" y=\"%4\" fill=\"%5\" stroke=\"none\"/>",
                     4 * s, 2 * s, x - d, y - s, c);
    case otype::Bar:
      return docline("<rect width=\"%1\" height=\"%2\" x=\"%3\" y=\"%4\" fill=\"%5\" stroke=\"none\"/>",
                     2 * s, 4 * s, x - s, y - d, c);
    case otype::Filledsq:
      return docline("<rect width=\"%1\" height=\"%1\" x=\"%2\" y=\"%3\" fill=\"%4\" stroke=\"none\"/>",
                     4 * s, x - d, y - d, c);
    case otype::Star:
      return docline("<path d=\"M %1 %2 L %3 %4 M %1 %4 L %3 %2 M %5 %6 L %5 %7 M %8 %9 L %10 %9\" "
                     "stroke-width=\"1\" stroke=\"%11\"/>",
                     x - k, y - k, x + k, y + k, x, y - d, y + d, x - d, y, x + d, c);
    case otype::Oval:
      return docline("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" stroke=\"%5\" fill=\"none\"/>",
                     x, y, d, s, c);
    case otype::Filledtri:
      return docline("<path d=\"M %1 %2 L %3 %4 %5 %4\" fill=\"%6\" stroke=\"none\"/>", x, y - t,
                     x - d, y + t, x + d, c);
    case otype::Invtri:
      return docline("<path d=\"M %1 %2 L %3 %4 %5 %4 %1 %2\" stroke=\"%6\" fill=\"none\"/>", x,
                     y + t, x - d, y - t, x + d, c);
    case otype::Fillinvtri:
      return docline("<path d=\"M %1 %2 L %3 %4 %5 %4\" fill=\"%6\" stroke=\"none\"/>", x, y + t,
                     x - d, y - t, x + d, c);
    case otype::Filldiamond:
      return docline("<path d=\"M %1 %2 L %3 %4 %1 %5 %6 %4\" fill=\"%7\" stroke=\"none\"/>", x,
                     y - d, x - d, y, y + d, x + d, c);
    default: return QString();
  }
}

// The content line of a symbol; Y is the point's height on the PDF page.
QString pdfmark(otype kind, const Tmark& m, double Y, const QString& c) {
  // The y axis of a PDF page points up, so vertical offsets change sign against svgmark: the upper
  // apex is Y + t here and y - t there. Y takes the place of m.y, which is not read.
  const double x = m.x, s = m.s, d = m.d, t = m.t, k = m.k;
  switch (kind) {
    // PDF has no circle or ellipse operator, so Dot, Circle and Oval go through pdfpath.
    case otype::Dot: return pdfpath(x, Y, d, d, false, true, false, QString(), c, 1, QString(), QString());
    case otype::Cross:
      return docline("%1 RG 1 w %2 %3 m %4 %3 l %5 %6 m %5 %7 l S ", c, x - d, Y, x + d, x, Y - d, Y + d);
    // The operator re takes the lower left corner, which is Y - d with y pointing up, and then
    // width and height.
    case otype::Square: return docline("%1 RG 1 w %2 %3 %4 %4 re S ", c, x - d, Y - d, 4 * s);
    case otype::Crossx:
      return docline("%1 RG 1 w %2 %3 m %4 %5 l %2 %5 m %4 %3 l S ", c, x - d, Y + d, x + d, Y - d);
    case otype::Triangle:
      // RG sets the stroke colour, rg the fill colour. The operator s closes the path before
      // stroking it, so three corners are enough; f closes it likewise for the filled kinds.
      return docline("%1 RG 1 w %2 %3 m %4 %5 l %6 %5 l s ", c, x, Y + t, x - d, Y - t, x + d);
    case otype::Circle: return pdfpath(x, Y, d, d, true, false, false, c, QString(), 1, QString(), QString());
    case otype::Diamond:
      return docline("%1 RG 1.5 w %2 %3 m %4 %5 l %2 %6 l %7 %5 l s ", c, x, Y + d, x - d, Y, Y - d, x + d);
    case otype::Linesymbol: return docline("%1 rg %2 %3 %4 %5 re f ", c, x - d, Y - s, 4 * s, 2 * s);
    case otype::Bar: return docline("%1 rg %2 %3 %4 %5 re f ", c, x - s, Y - d, 2 * s, 4 * s);
    case otype::Filledsq: return docline("%1 rg %2 %3 %4 %4 re f ", c, x - d, Y - d, 4 * s);
    case otype::Star:
      return docline("%1 RG 1 w %2 %3 m %4 %5 l %2 %5 m %4 %3 l %6 %7 m %6 %8 l %9 %10 m %11 %10 l S ",
                     c, x - k, Y + k, x + k, Y - k, x, Y + d, Y - d, x - d, Y, x + d);
    case otype::Oval: return pdfpath(x, Y, d, s, true, false, false, c, QString(), 1, QString(), QString());
    case otype::Filledtri:
      return docline("%1 rg %2 %3 m %4 %5 l %6 %5 l f ", c, x, Y + t, x - d, Y - t, x + d);
    case otype::Invtri:
      return docline("%1 RG 1 w %2 %3 m %4 %5 l %6 %5 l s ", c, x, Y - t, x - d, Y + t, x + d);
    case otype::Fillinvtri:
      return docline("%1 rg %2 %3 m %4 %5 l %6 %5 l f ", c, x, Y - t, x - d, Y + t, x + d);
    case otype::Filldiamond:
      return docline("%1 rg %2 %3 m %4 %5 l %2 %6 l %7 %5 l f ", c, x, Y + d, x - d, Y, Y - d, x + d);
    default: return QString();
  }
}

// The world point of a symbol or image on the graph's axes, mapped to pixels;
// false when it lies outside the viewport.
bool symbolpixel(const grcontext& g, const grobject& o, double& x, double& y) {
  // On a logarithmic axis both outsideview and toscreen are given the log10 value, so the
  // conversion comes first. x and y are overwritten even when the result is false.
  x = g.logx ? safelog10(o.x1) : o.x1;
  y = g.logy ? safelog10(o.y1) : o.y1;
  if (outsideview(g, x, y)) return false;
  toscreen(g, x, y);
  return true;
}

// Shared by all graphs, not owned, and null until setusersymbolimages is called. With nine places
// the images 1 to 8 can be indexed by their own number, and place 0 is not read.
const std::array<QImage, 9>* usersymbolimages = nullptr;

// The user image of number n, empty for a number outside 1 to 8 or when no
// images are set.
const QImage& usersymbolimage(int n) {
  // Static, so that a reference to an empty image can be returned when there is nothing to show.
  static const QImage none;
  if (!usersymbolimages || n < 1 || n > 8) return none;
  return (*usersymbolimages)[n];
}

}  // namespace

// Keeps only the pointer, so the array must stay alive while graphs are drawn, or be replaced by
// null, which turns the images off.
void setusersymbolimages(const std::array<QImage, 9>* images) { usersymbolimages = images; }

// This adder and the fifteen after it differ only in the kind they pass on. Nothing is painted
// until drawsymbol handles the object.
void adddot(grcontext& g, double x, double y, int layer, TalphaColor color) {
  addpointsymbol(g, otype::Dot, x, y, layer, color);
}
void addcross(grcontext& g, double x, double y, int layer, TalphaColor color) {
  addpointsymbol(g, otype::Cross, x, y, layer, color);
}
void addsquare(grcontext& g, double x, double y, int layer, TalphaColor color) {
  addpointsymbol(g, otype::Square, x, y, layer, color);
}
void addcrossx(grcontext& g, double x, double y, int layer, TalphaColor color) {
  addpointsymbol(g, otype::Crossx, x, y, layer, color);
}
void addtriangle(grcontext& g, double x, double y, int layer, TalphaColor color) {
  addpointsymbol(g, otype::Triangle, x, y, layer, color);
}
void addcircle(grcontext& g, double x, double y, int layer, TalphaColor color) {
  addpointsymbol(g, otype::Circle, x, y, layer, color);
}
void adddiamond(grcontext& g, double x, double y, int layer, TalphaColor color) {
  addpointsymbol(g, otype::Diamond, x, y, layer, color);
}
void addlinesymbol(grcontext& g, double x, double y, int layer, TalphaColor color) {
  addpointsymbol(g, otype::Linesymbol, x, y, layer, color);
}
void addbar(grcontext& g, double x, double y, int layer, TalphaColor color) {
  addpointsymbol(g, otype::Bar, x, y, layer, color);
}
void addfilledsq(grcontext& g, double x, double y, int layer, TalphaColor color) {
  addpointsymbol(g, otype::Filledsq, x, y, layer, color);
}
void addstar(grcontext& g, double x, double y, int layer, TalphaColor color) {
  addpointsymbol(g, otype::Star, x, y, layer, color);
}
void addoval(grcontext& g, double x, double y, int layer, TalphaColor color) {
  addpointsymbol(g, otype::Oval, x, y, layer, color);
}
void addfilledtri(grcontext& g, double x, double y, int layer, TalphaColor color) {
  addpointsymbol(g, otype::Filledtri, x, y, layer, color);
}
void addinvtri(grcontext& g, double x, double y, int layer, TalphaColor color) {
  addpointsymbol(g, otype::Invtri, x, y, layer, color);
}
void addfillinvtri(grcontext& g, double x, double y, int layer, TalphaColor color) {
  addpointsymbol(g, otype::Fillinvtri, x, y, layer, color);
}
void addfilldiamond(grcontext& g, double x, double y, int layer, TalphaColor color) {
  addpointsymbol(g, otype::Filldiamond, x, y, layer, color);
}

void addimage(grcontext& g, double x, double y, int layer, int image, TalphaColor color) {
  addpointsymbol(g, otype::Image, x, y, layer, color);
  // The number goes into the object just appended, so nothing may be added in between. It is not
  // checked here; drawimage paints nothing for a number outside 1 to 8.
  g.grobjects.back().symbol = image;
}

otype symbolkind(int number) {
  // The position in the table is the symbol's number: 0 is Dot, 10 Star and 15 Filldiamond.
  // Numbers outside it, such as -1 or 16, give Dot.
  static const otype kinds[] = {
      otype::Dot,       otype::Cross,  otype::Square,     otype::Crossx,   otype::Triangle,
      otype::Circle,    otype::Diamond, otype::Linesymbol, otype::Bar,     otype::Filledsq,
      otype::Star,      otype::Oval,   otype::Filledtri,  otype::Invtri,   otype::Fillinvtri,
      otype::Filldiamond};
  return number >= 0 && number < 16 ? kinds[number] : otype::Dot;
}

void drawsymbol(Trender& rc, int index) {
  const grcontext& g = rc.g;
  const grobject& o = g.grobjects[index];
  // A size of 0 hides the symbols; findsymbolforms makes no forms in that case either.
  if (g.symbolsize == 0) return;
  // With pointsymbols each symbol is drawn as a Dot, but the stored kind stays, so the setting can
  // be switched back.
  const otype kind = g.pointsymbols ? otype::Dot : o.otyp;
  double x, y;
  if (!symbolpixel(g, o, x, y)) return;

  drawsymbolmark(rc, kind, x, y, g.symbolsize, g.colors ? o.Color : claBlack);
}

// Prepares a PDF form for each mark that occurs more than once, so that the page can refer to the
// shape instead of repeating it. Kind and colour are enough to tell marks apart, because the forms
// all have the graph's symbol size.
void findsymbolforms(Trender& rc) {
  const grcontext& g = rc.g;
  if (g.symbolsize == 0) return;
  std::unordered_map<std::uint64_t, int> seen;
  for (const grobject& o : g.grobjects) {
    double x, y;
    // Images and other objects are passed over, and so are points out of view, which drawsymbol
    // would skip too.
    if (o.tag < 0 || o.tag > 3 || !geometrickind(o.otyp) || !symbolpixel(g, o, x, y)) continue;
    // Kind and colour are settled just as in drawsymbol; otherwise the key would not match the one
    // drawsymbolmark looks up.
    const otype kind = g.pointsymbols ? otype::Dot : o.otyp;
    const TalphaColor color = g.colors ? o.Color : claBlack;
    const std::uint64_t key = Trender::symbolformkey(kind, color);
    // Only the second occurrence goes on: five equal circles count from 1 to 5 and make one form,
    // at 2. A mark seen once gets none and is written out where it stands.
    if (++seen[key] != 2) continue;
    // The shape is built around (0, 0), so a translation alone puts it in place.
    const Tmark origin(0, 0, g.symbolsize);
    // The last value is the half-width 2s plus 1, which is 7 for size 3.
    rc.symbolforms.push_back({kind, color, pdfmark(kind, origin, 0, pdfcolor(color)), 2 * g.symbolsize + 1});
    // Read after the push, so the forms are numbered from 1 and the first is called /S1.
    rc.symbolformnumbers[key] = int(rc.symbolforms.size());
  }
}

void drawsymbolmark(Trender& rc, otype kind, double x, double y, double size, TalphaColor color) {
  Tcanvas& c = rc.canvas;
  // Only the properties this kind of mark uses are set, and they stay set on the canvas
  // afterwards.
  if (filledkind(kind)) {
    c.fillcolor = color;
  } else {
    c.strokecolor = color;
    c.dash = TStrokeDash::Solid;
    c.thickness = 1;
  }
  const Tmark m(x, y, size);
  drawmark(c, kind, m);
  if (rc.svg()) svgwriteline(rc, svgmark(kind, m, svgcolor(color)));
  if (!rc.pdf()) return;
  const auto form = rc.symbolformnumbers.find(Trender::symbolformkey(kind, color));
  // Forms exist at the graph's own symbol size only, so a mark of another size is written out in
  // full. For form 3 the line moves the origin to the point and runs /S3 Do; the enclosing q and Q
  // undo the move, so later content is not shifted.
  if (size == rc.g.symbolsize && form != rc.symbolformnumbers.end())
    pdfemit(rc, QStringLiteral("q 1 0 0 1 ") + floattext(x) + u' ' + floattext(rc.H - y) +
                    QStringLiteral(" cm /S") + QString::number(form->second) + QStringLiteral(" Do Q "));
  else
    pdfemit(rc, pdfmark(kind, m, rc.H - y, pdfcolor(color)));
}

void drawimage(Trender& rc, int index) {
  const grcontext& g = rc.g;
  const grobject& o = g.grobjects[index];
  double x, y;
  if (!symbolpixel(g, o, x, y)) return;
  const QImage& image = usersymbolimage(o.symbol);
  // A number without an image and an empty image both end here, and the point is left blank.
  if (image.isNull()) return;

  // Drawn at s/3 of the image's own size, centred on the point.
  const double w = image.width(), h = image.height(), s = g.symbolsize;
  // Half the drawn width is w * s / 6: an image 32 pixels wide at size 3 runs from x - 16 to x +
  // 16, its own width.
  rc.canvas.drawbitmap(image, QRectF(QPointF(0, 0), QPointF(w - 1, h - 1)),
                       QRectF(QPointF(x - w * s / 6, y - h * s / 6), QPointF(x + w * s / 6, y + h * s / 6)),
                       1, true);
  // The image is embedded as base64 PNG text, so the SVG needs no second file. The rectangle is
  // the one used on the canvas, given by its top left corner and size.
  if (rc.svg()) {
    svgwriteline(rc, docline("<image preserveAspectRatio=\"none\" width=\"%1\" height=\"%2\" x=\"%3\" "
                             "y=\"%4\" xlink:href=\"data:image/png;base64,",
                             w * s / 3, h * s / 3, x - w * s / 6, y - h * s / 6) +
                         pngbase64(image) + QStringLiteral("\"/>"));
  }
}

}  // namespace vemra
