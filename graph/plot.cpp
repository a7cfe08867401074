#include "plot.h"

#include <cmath>
#include <exception>

#include <numerics/interrupt.h>
#include <numerics/parallel.h>
#include <platform/savefile.h>
#include <platform/textfile.h>

#include "arcs.h"
#include "axes.h"
#include "colorbar.h"
#include "docformat.h"
#include "documents.h"
#include "ellipses.h"
#include "legend.h"
#include "lines.h"
#include "matriximage.h"
#include "paintercanvas.h"
#include "polygons.h"
#include "renderpass.h"
#include "repel.h"
#include "symbols.h"
#include "textobjects.h"

namespace vemra {

namespace {

// Draws one object of the layers 0 to 3 by its kind; kinds without a draw
// routine are skipped.
void drawobject(Trender& rc, int index) {
  switch (rc.g.grobjects[index].otyp) {
    case otype::Dot: case otype::Cross: case otype::Square: case otype::Crossx:
    case otype::Triangle: case otype::Circle: case otype::Diamond: case otype::Linesymbol:
    case otype::Bar: case otype::Filledsq: case otype::Star: case otype::Oval:
    case otype::Filledtri: case otype::Invtri: case otype::Fillinvtri: case otype::Filldiamond:
      drawsymbol(rc, index);
      break;
    case otype::Image: drawimage(rc, index); break;
    case otype::Line: drawline(rc, index); break;
    case otype::Arrow: drawarrow(rc, index); break;
    case otype::Horibarline: drawhoribarline(rc, index); break;
    case otype::Vertbarline: drawvertbarline(rc, index); break;
    case otype::Polyline: drawpolyline(rc, index); break;
    case otype::Polygon: drawpolygon(rc, index); break;
    case otype::Rec: drawrec(rc, index); break;
    case otype::Bubble: drawbubble(rc, index); break;
    case otype::Arc: drawarc(rc, index); break;
    case otype::Sector: drawsector(rc, index); break;
    case otype::Ellipse: drawellipseobj(rc, index); break;
    case otype::Colcircle: drawcolcircle(rc, index); break;
    case otype::Matrix: drawmatrix(rc, index); break;
    case otype::Txt: drawtxt(rc, index); break;
    case otype::TxtRot: drawtxtrot(rc, index); break;
    case otype::TxtRight: drawtxtright(rc, index); break;
    case otype::TxtCenter: drawtxtcenter(rc, index); break;
    default: break;
  }
}

// The plot area in pixels.
QRectF plotarea(const Trender& rc) {
  const grcontext& g = rc.g;
  return QRectF(QPointF(g.xmargin, g.ymargin), QPointF(rc.W - g.xmargin, rc.H - g.ymargin));
}

// "x y w h" of the plot area, as the documents write it.
QString plotareatext(const Trender& rc) {
  const grcontext& g = rc.g;
  return QStringLiteral("%1 %2 %3 %4")
      .arg(floattext(g.xmargin), floattext(g.ymargin), floattext(rc.W - 2 * g.xmargin),
           floattext(rc.H - 2 * g.ymargin));
}

void drawframe(Trender& rc) {
  const grcontext& g = rc.g;
  Tcanvas& c = rc.canvas;
  c.strokecolor = 0xFF000000u;
  c.fillcolor = g.framecol;
  c.dash = TStrokeDash::Solid;
  c.thickness = 1;
  if (g.blue) c.fillrect(plotarea(rc), 1);
  c.drawrect(plotarea(rc), 1);
  if (rc.svg())
    svgwriteline(rc, QStringLiteral("<rect width=\"%1\" height=\"%2\" x=\"%3\" y=\"%4\" "
                                    "stroke=\"black\" fill=\"%5\"/>")
                         .arg(floattext(rc.W - 2 * g.xmargin), floattext(rc.H - 2 * g.ymargin),
                              floattext(g.xmargin), floattext(g.ymargin),
                              g.blue ? svgcolor(g.framecol) : QStringLiteral("none")));
  if (rc.pdf()) {
    if (g.blue)
      pdfemit(rc, QStringLiteral("1 w ") + pdfcolor(g.framecol) + QStringLiteral(" rg 0 0 0 RG ") +
                      plotareatext(rc) + QStringLiteral(" re B "));
    else
      pdfemit(rc, QStringLiteral("1 w 0 0 0 RG ") + plotareatext(rc) + QStringLiteral(" re S "));
  }
}

// The objects of the layers 0 to 3, layer by layer in list order, with the
// grid over layer 0. A long display list is a long drawing: it checks for a
// stop now and then (checkinterrupt).
void drawobjectlayers(Trender& rc) {
  const grcontext& g = rc.g;
  constexpr int stopcheck = 4096;  // objects between checks, some milliseconds of drawing
  for (int layer = 0; layer <= 3; ++layer) {
    for (int i = 0; i < int(g.grobjects.size()); ++i) {
      if ((i + 1) % stopcheck == 0) checkinterrupt();
      if (g.grobjects[i].tag == layer) drawobject(rc, i);
    }
    if (layer == 0 && g.grid) drawgrid(rc);
  }
}

// The layers inside the plot area: the canvas clip follows the frame (the
// whole bitmap without one); the documents always clip to the plot area.
void drawlayers(Trender& rc) {
  const grcontext& g = rc.g;
  rc.canvas.savestate();
  rc.canvas.intersectclip(g.frame ? plotarea(rc) : QRectF(0, 0, rc.W, rc.H));
  if (rc.svg()) svgwriteline(rc, QStringLiteral("<g clip-path=\"url(#cliprect)\">"));
  if (rc.pdf()) pdfemit(rc, QStringLiteral("q ") + plotareatext(rc) + QStringLiteral(" re W n "));
  try {
    drawobjectlayers(rc);
  } catch (...) {
    rc.canvas.restorestate();  // a stopped pass leaves the canvas as it found it
    throw;
  }
  rc.canvas.restorestate();
  if (rc.svg()) svgwriteline(rc, QStringLiteral("</g>"));
  if (rc.pdf()) pdfemit(rc, QStringLiteral("Q "));
}

void drawoutsidelabels(Trender& rc) {
  const grcontext& g = rc.g;
  for (int i = 0; i < int(g.grobjects.size()); ++i) {
    const grobject& o = g.grobjects[i];
    if (o.tag != outsidelayer) continue;
    if (o.otyp == otype::Toplabel) drawtoplabel(rc, i, 0);
    if (o.otyp == otype::Rightlabel) drawrightlabel(rc, i, 0);
    if (o.otyp == otype::Txt || o.otyp == otype::TxtRight || o.otyp == otype::TxtCenter) drawobject(rc, i);
  }
}

void drawtitle(Trender& rc) {
  const grcontext& g = rc.g;
  if (g.title.isEmpty() || g.legend) return;
  Tcanvas& c = rc.canvas;
  const double tw = c.textwidth(g.title), th = c.textheight(g.title);
  c.fillcolor = 0xFF000000u;
  c.filltext(QRectF(QPointF(rc.W / 2.0 - tw / 2, g.ymargin / 2.0 - th / 2),
                    QPointF(rc.W / 2.0 + tw / 2, g.ymargin / 2.0 + th / 2)),
             g.title, Ttextalign::center, Ttextalign::center, 1);
  if (rc.svg())
    svgwriteline(rc, QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"%3\" text-anchor=\"middle\" "
                                    "fill=\"black\" font-family=\"%4\">")
                             .arg(floattext(rc.W / 2.0), floattext(g.ymargin / 2.0 + 10),
                                  floattext(g.fontsize), svgattr(g.font)) +
                         xmlescape(g.title) + QStringLiteral("</text>"));
  if (rc.pdf())
    pdftext(rc, g.title, rc.W / 2.0 - tw / 2, rc.H - g.ymargin / 2.0 - 10, 0xFF000000u, g.fontsize);
}

std::vector<int> matrixobjects(const grcontext& g) {
  std::vector<int> indices;
  for (int i = 0; i < int(g.grobjects.size()); ++i)
    if (g.grobjects[i].otyp == otype::Matrix) indices.push_back(i);
  return indices;
}

// An 80 by 80 picture of the bitmap, scaled to fit on white.
QImage makethumbnail(const QImage& bitmap) {
  QImage thumbnail(80, 80, QImage::Format_ARGB32);
  thumbnail.fill(Qt::white);
  const QImage scaled = bitmap.scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPainter p(&thumbnail);
  p.drawImage((80 - scaled.width()) / 2, (80 - scaled.height()) / 2, scaled);
  return thumbnail;
}

// Whether the display list holds enough filled areas of the kinds that can
// be large (polygons, sectors, ellipses, bubbles) that handing each fill's
// rows to other threads would cost more than the fills: some tenths of a
// millisecond each.
bool manyareas(const grcontext& g) {
  constexpr int many = 256;
  int areas = 0;
  for (const grobject& o : g.grobjects) {
    const otype k = o.otyp;
    areas += k == otype::Polygon || k == otype::Sector || k == otype::Ellipse || k == otype::Colcircle ||
             k == otype::Bubble;
    if (areas >= many) return true;
  }
  return false;
}

}  // namespace

bool plotdrawable(const grcontext& g, int W, int H) {
  if (2 * g.xmargin > W || 2 * g.ymargin > H) return false;
  return finitepoint(g.xscalestart, g.xscaleend) && finitepoint(g.yscalestart, g.yscaleend) &&
         g.xscalestart < g.xscaleend && g.yscalestart < g.yscaleend && finitepoint(g.scalex, g.scaley) &&
         g.scalex > 0 && g.scaley > 0;
}

QString exportrefusal(const grcontext& g) {
  if (g.bitmap && !g.bitmap->isNull() && plotdrawable(g, g.bitmap->width(), g.bitmap->height()))
    return QString();
  return QStringLiteral("Nothing to export: the plot area is empty");
}

bool plot(grcontext& g, Tcanvas& canvas) {
  Trender rc(g, canvas);
  rc.matrixindices = matrixobjects(g);
  if (rc.pdf()) findsymbolforms(rc);
  canvas.setfont(g.font, g.fontsize);
  canvas.clear(claWhite);
  if (!plotdrawable(g, rc.W, rc.H)) return false;

  if (rc.svg())
    svgbegin(rc);
  else if (rc.pdf())
    pdfbegin(rc);
  if (g.frame) drawframe(rc);
  if (!g.fixedlabels) repellabels(rc);
  drawlayers(rc);
  if (g.colorscale) drawcolorbar(rc);
  if (g.axes) drawaxes(rc);
  if (g.legend) drawlegend(rc);
  drawoutsidelabels(rc);
  drawtitle(rc);
  if (rc.svg())
    svgend(rc);
  else if (rc.pdf())
    pdfend(rc);
  return true;
}

void plot(grcontext& g) {
  // A pass asked for while one draws into the same bitmap is left out.
  if (!g.bitmap || g.bitmap->isNull() || g.bitmap->paintingActive()) return;
  bool drawn = false;
  const auto pass = [&g, &drawn] {
    TpainterCanvas canvas(*g.bitmap);
    drawn = plot(g, canvas);
  };
  // A pass of many areas paints on a thread of the global pool: there the
  // painter fills each large area on that one thread, where from any other
  // thread it hands the rows of every fill to the pool's threads and waits
  // for them, which costs far more than the fill itself. Other passes stay
  // on the calling thread, whose glyph caches are warm.
  if (manyareas(g))
    runonpoolthread(pass);
  else
    pass();
  if (drawn) g.thumbnail = makethumbnail(*g.bitmap);
}

QString exportgraph(grcontext& g, const QString& path, Tdocumentkind kind) {
  const QString refusal = exportrefusal(g);
  if (!refusal.isEmpty()) return refusal;
  Tsavefile file(path);
  if (QString failure = opensavefile(file); !failure.isEmpty()) return cannotcreate(path, failure);
  bool& flag = kind == Tdocumentkind::svg ? g.svg : g.pdf;
  QIODevice*& device = kind == Tdocumentkind::svg ? g.svgfile : g.pdffile;
  flag = true;
  device = &file;
  QString error;
  try {
    plot(g);
  } catch (const std::exception& e) {
    error = QString::fromLocal8Bit(e.what());
  }
  flag = false;
  device = nullptr;
  if (error.isEmpty()) error = commitsavefile(file);
  return error.isEmpty() ? error : cannotcreate(path, error);
}

}  // namespace vemra
