#include "matriximage.h"

#include <QPainter>

#include <bit>
#include <cmath>

#include <platform/alphacolors.h>

#include "docformat.h"
#include "documents.h"
#include "gradient.h"

namespace vemra {

namespace {

constexpr int largestimage = 8192;
constexpr QRgb white = 0xFFFFFFFFu;

// The integer part of a pixel bound; 0 for what is not a finite number of a
// sensible size.
int pixelbound(double v) { return std::isfinite(v) && std::fabs(v) < 1e9 ? int(v) : 0; }

int matrixrows(const grobject& o) { return std::max(int(o.matrix.length()) - 1, 0); }
int matrixcols(const grobject& o) { return std::max(int(o.matrix.cols()) - 1, 0); }

// A 64-bit fingerprint of the matrix's size and cells (their bits), in four
// independent lanes of multiply-rotate rounds with a final avalanche.
std::uint64_t fingerprint(const TarrayDD& m) {
  constexpr std::uint64_t k1 = 0x9E3779B97F4A7C15ull, k2 = 0xC2B2AE3D27D4EB4Full;
  auto round = [](std::uint64_t h, std::uint64_t word) {
    return std::rotl(h ^ (word * k2), 31) * k1;
  };
  const std::size_t n = std::size_t(m.length()) * std::size_t(m.cols());
  const double* cells = m.data();
  std::uint64_t h[4] = {std::uint64_t(m.length()), std::uint64_t(m.cols()), k1, k2};
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4)
    for (int lane = 0; lane < 4; ++lane) h[lane] = round(h[lane], std::bit_cast<std::uint64_t>(cells[i + lane]));
  for (; i < n; ++i) h[0] = round(h[0], std::bit_cast<std::uint64_t>(cells[i]));
  std::uint64_t f = h[0] ^ std::rotl(h[1], 7) ^ std::rotl(h[2], 13) ^ std::rotl(h[3], 29);
  f ^= f >> 33;
  f *= 0xFF51AFD7ED558CCDull;
  f ^= f >> 33;
  f *= 0xC4CEB9FE1A85EC53ull;
  return f ^ (f >> 33);
}

bool sameinputs(const Tmatriximage& a, const Tmatriximage& b) {
  return a.fingerprint == b.fingerprint && a.colorscheme == b.colorscheme &&
         a.colorscalemin == b.colorscalemin && a.colorscalemax == b.colorscalemax &&
         a.invertgradient == b.invertgradient && a.reversex == b.reversex &&
         a.reversey == b.reversey && a.clip == b.clip && a.smooth == b.smooth;
}

// The colour image: N x M pixels, each side halved while it exceeds 8192 (a
// reduced side samples every second, fourth, ... cell), mirrored on reversed
// axes; pixel (j - 1, i - 1) shows cell [b][c].
QImage colourimage(const grcontext& g, const grobject& o) {
  const int M = matrixrows(o), N = matrixcols(o);
  int w = N, h = M;
  while (w > largestimage) w /= 2;
  while (h > largestimage) h /= 2;
  QImage image(w, h, QImage::Format_ARGB32);
  for (int i = 1; i <= h; ++i) {
    int b = M <= largestimage ? i : std::max(1, int(std::int64_t(i) * M / h));
    if (g.reversey) b = M - b + 1;
    const auto row = o.matrix[b];
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(i - 1));
    for (int j = 1; j <= w; ++j) {
      int c = N <= largestimage ? j : std::max(1, int(std::int64_t(j) * N / w));
      if (g.reversex) c = N - c + 1;
      line[j - 1] = gradientcolor(g, row[c]);
    }
  }
  return image;
}

// The object's colour image, made again only when its inputs changed.
const QImage& objectimage(const grcontext& g, grobject& o) {
  Tmatriximage made;
  made.fingerprint = fingerprint(o.matrix);
  made.colorscheme = g.colorscheme;
  made.colorscalemin = g.colorscalemin;
  made.colorscalemax = g.colorscalemax;
  made.invertgradient = g.invertgradient;
  made.reversex = g.reversex;
  made.reversey = g.reversey;
  made.clip = o.symbol;
  made.smooth = o.colormapped;
  if (!o.matriximage || !sameinputs(*o.matriximage, made)) {
    made.image = colourimage(g, o);
    o.matriximage = std::make_shared<const Tmatriximage>(std::move(made));
  }
  return o.matriximage->image;
}

// The part of a w x h image that the viewport shows, (sx1, sy1)-(sx2, sy2) in
// image pixels, and the gaps in pixels between the plot area's edges and the
// rectangle's where the rectangle ends inside the viewport. The image runs
// from the rectangle's left and top edges on the screen: mirrored axes swap
// the world edges.
struct Tvisible {
  double sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  // The source rectangle, cut to the image.
  QRectF source(int w, int h) const {
    return QRectF(QPointF(sx1, sy1), QPointF(std::min(sx2, double(w)), std::min(sy2, double(h))));
  }
};

Tvisible visiblepart(const grcontext& g, const grobject& o, int w, int h) {
  const double x1 = o.x1, x2 = o.x2, y1 = o.y1, y2 = o.y2;
  auto sx = [&](double x) {
    return g.reversex ? w * (x2 - x) / (x2 - x1) : w * (x - x1) / (x2 - x1);
  };
  auto sy = [&](double y) {
    return g.reversey ? h * (y - y1) / (y2 - y1) : h * (1 - (y - y1) / (y2 - y1));
  };
  Tvisible v;
  v.sx1 = sx(g.reversex ? g.xscaleend : g.xscalestart);
  if (v.sx1 < 0) {
    v.left = pixelbound(g.scalex * (g.reversex ? g.xscaleend - x2 : x1 - g.xscalestart));
    v.sx1 = 0;
  }
  v.sy1 = sy(g.reversey ? g.yscalestart : g.yscaleend);
  if (v.sy1 < 0) {
    v.top = pixelbound(g.scaley * (g.reversey ? y1 - g.yscalestart : g.yscaleend - y2));
    v.sy1 = 0;
  }
  v.sx2 = sx(g.reversex ? g.xscalestart : g.xscaleend);
  if (v.sx2 > w) v.right = pixelbound(g.scalex * (g.reversex ? x1 - g.xscalestart : g.xscaleend - x2));
  v.sy2 = sy(g.reversey ? g.yscaleend : g.yscalestart);
  if (v.sy2 > h) v.bottom = pixelbound(g.scaley * (g.reversey ? g.yscaleend - y2 : y1 - g.yscalestart));
  return v;
}

// The pixel box of the world square -90..90 (clip shape 1; y not inverted).
QRectF ellipsebox(const grcontext& g) {
  return QRectF(QPointF(g.xmargin + (-90 - g.xscalestart) * g.scalex, g.ymargin + (-90 - g.yscalestart) * g.scaley),
                QPointF(g.xmargin + (90 - g.xscalestart) * g.scalex, g.ymargin + (90 - g.yscalestart) * g.scaley));
}

// The equilateral triangle of side 1 world unit on the bottom edge of the
// plot area from its left end (clip shape 2).
QPolygonF cliptriangle(const grcontext& g) {
  return {QPointF(g.xmargin, g.height + g.ymargin), QPointF(g.xmargin + g.scalex, g.height + g.ymargin),
          QPointF(g.xmargin + g.scalex / 2, g.height - std::sqrt(3.0) / 2 * g.scaley + g.ymargin)};
}

// Turns white every pixel of the working bitmap outside the clip shape: a mask
// of the bitmap's size, black with the shape filled white; where the mask is
// black, the bitmap becomes white.
void applyclipshape(const grcontext& g, int shape, QImage& working) {
  QImage mask(working.size(), QImage::Format_ARGB32);
  mask.fill(claBlack);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(white));
    if (shape == 1)
      p.drawEllipse(ellipsebox(g));
    else
      p.drawPolygon(cliptriangle(g));
  }
  for (int y = 0; y < working.height(); ++y) {
    const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    QRgb* line = reinterpret_cast<QRgb*>(working.scanLine(y));
    for (int x = 0; x < working.width(); ++x)
      if (m[x] == claBlack) line[x] = white;
  }
}

// The SVG clip path of a clip shape, with the id the image refers to.
void svgclippath(Trender& rc, int shape, const QString& id) {
  const grcontext& g = rc.g;
  if (shape == 1) {
    const QRectF b = ellipsebox(g);
    svgwriteline(rc, docline("<clipPath id=\"%1\"> <ellipse cx=\"%2\" cy=\"%3\" rx=\"%4\" ry=\"%5\"/></clipPath>", id,
                             b.center().x(), b.center().y(), b.width() / 2, b.height() / 2));
  } else {
    const QPolygonF t = cliptriangle(g);
    svgwriteline(rc, docline("<clipPath id=\"%1\"> <path d=\"M %2 %3 L %4 %5 %6 %7\"/></clipPath>", id, t[0].x(),
                             t[0].y(), t[1].x(), t[1].y(), t[2].x(), t[2].y()));
  }
}

// The PDF clip of a clip shape, in force for what follows in the same save.
QString pdfclippath(const Trender& rc, int shape) {
  const grcontext& g = rc.g;
  if (shape == 1) {
    const QRectF b = ellipsebox(g);
    return pdfpath(b.center().x(), rc.H - b.center().y(), b.width() / 2, b.height() / 2, false, false,
                   true, QString(), QString(), 1, QString(), QString());
  }
  const QPolygonF t = cliptriangle(g);
  return docline("%1 %2 m %3 %4 l %5 %6 l W n ", t[0].x(), rc.H - t[0].y(), t[1].x(), rc.H - t[1].y(),
                 t[2].x(), rc.H - t[2].y());
}

}  // namespace

void addmatrix(grcontext& g, const TarrayDD& matrix, double x1, double y1, double x2, double y2,
               int layer, int clip, bool smooth) {
  grobject& o = appendobject(g, otype::Matrix, x1, y1, x2, y2, layer, 0);
  o.symbol = clip;
  o.colormapped = smooth;
  const std::ptrdiff_t M = std::max<std::ptrdiff_t>(matrix.length() - 1, 0);
  const std::ptrdiff_t N = std::max<std::ptrdiff_t>(matrix.cols() - 1, 0);
  o.matrix = TarrayDD(M + 1, N + 1);
  for (std::ptrdiff_t i = 1; i <= M; ++i)
    for (std::ptrdiff_t j = 1; j <= N; ++j) o.matrix[i][j] = matrix[i][j];
}

void drawmatrix(Trender& rc, int index) {
  grcontext& g = rc.g;
  grobject& o = g.grobjects[index];
  const QImage& image = objectimage(g, o);
  const int w = image.width(), h = image.height();
  const Tvisible v = visiblepart(g, o, w, h);
  const QRectF source = v.source(w, h);
  const QRectF dest(QPointF(g.xmargin + v.left, g.ymargin + v.top),
                    QPointF(rc.W - g.xmargin - v.right, rc.H - g.ymargin - v.bottom));
  const bool visible = source.width() > 0 && source.height() > 0 && dest.width() > 0 && dest.height() > 0;

  // The canvas: a white bitmap of the canvas's size with the visible part
  // stretched into the rectangle's place, cut to the clip shape, drawn one to
  // one (the plot area's clip applies).
  QImage working(rc.W, rc.H, QImage::Format_ARGB32_Premultiplied);
  working.fill(white);
  if (visible) {
    QPainter p(&working);
    p.setRenderHint(QPainter::SmoothPixmapTransform, o.colormapped);
    p.drawImage(dest, image, source);
  }
  if (o.symbol == 1 || o.symbol == 2) applyclipshape(g, o.symbol, working);
  const QRectF whole(QPointF(0, 0), QPointF(rc.W - 1, rc.H - 1));
  rc.canvas.drawbitmap(working, whole, whole, 1, true);
  if (!visible) return;

  const bool clipped = o.symbol == 1 || o.symbol == 2;
  const int number = rc.matrixnumber(index);
  // The image runs from the top-left corner of the rectangle's visible part
  // to where the rectangle or the plot area ends.
  const double placedw = rc.W - 2 * g.xmargin - v.left - v.right;
  const double placedh = rc.H - 2 * g.ymargin - v.top - v.bottom;
  if (rc.svg()) {
    const int cropw = pixelbound(source.right() - v.sx1), croph = pixelbound(source.bottom() - v.sy1);
    if (cropw > 0 && croph > 0) {
      const QString id = number <= 1 ? QStringLiteral("MYCLIP") : QStringLiteral("MYCLIP%1").arg(number);
      if (clipped) svgclippath(rc, o.symbol, id);
      const QImage crop = image.copy(pixelbound(v.sx1), pixelbound(v.sy1), cropw, croph);
      svgwriteline(rc, docline("<image preserveAspectRatio=\"none\" width=\"%1\" height=\"%2\" x=\"%3\" y=\"%4\"",
                               placedw, placedh, g.xmargin + v.left, g.ymargin + v.top) +
                           (o.colormapped ? QString() : QStringLiteral(" image-rendering=\"pixelated\"")) +
                           (clipped ? QStringLiteral(" clip-path=\"url(#%1)\"").arg(id) : QString()) +
                           QStringLiteral(" xlink:href=\"data:image/png;base64,") + pngbase64(crop) +
                           QStringLiteral("\"/>"));
    }
  }
  if (rc.pdf()) {
    pdfemit(rc, QStringLiteral("q "));
    if (clipped) pdfemit(rc, pdfclippath(rc, o.symbol));
    pdfemit(rc, docline("%1 0 0 %2 %3 %4 cm /Im%5 Do Q ", placedw, placedh, g.xmargin + v.left,
                        g.ymargin + v.bottom, number));
  }
}

void pdfmatriximage(Trender& rc, int index) {
  const grcontext& g = rc.g;
  const grobject& m = g.grobjects[index];
  const int rows = matrixrows(m), cols = matrixcols(m);
  // The part of the full image, one pixel per cell and mirrored on reversed
  // axes as on the screen, that the viewport shows; a viewport far beyond
  // the matrix asks for no more than the matrix.
  const QRectF crop = visiblepart(g, m, cols, rows).source(cols, rows);
  const int w = std::max(pixelbound(crop.width()), 0), h = std::max(pixelbound(crop.height()), 0);
  const int x0 = pixelbound(crop.left()), y0 = pixelbound(crop.top());

  static const char digits[] = "0123456789ABCDEF";
  QByteArray hex(6 * qsizetype(w) * h, Qt::Uninitialized);
  char* out = hex.data();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixel (x0 + x, y0 + y) of the full image shows cell (i, j).
      int i = y0 + y + 1, j = x0 + x + 1;
      if (g.reversey) i = rows - i + 1;
      if (g.reversex) j = cols - j + 1;
      const TalphaColor c = i >= 1 && i <= rows && j >= 1 && j <= cols ? gradientcolor(g, m.matrix[i][j]) : white;
      for (int shift = 20; shift >= 0; shift -= 4) *out++ = digits[(c >> shift) & 15];
    }
  pdfwriteline(rc, QStringLiteral("/Width %1").arg(w));
  pdfwriteline(rc, QStringLiteral("/Height %1").arg(h));
  pdfwriteline(rc, QStringLiteral("/ColorSpace /DeviceRGB /BitsPerComponent 8"));
  if (m.colormapped) pdfwriteline(rc, QStringLiteral("/Interpolate true"));
  pdfwriteline(rc, QStringLiteral("/Length %1 /Filter /ASCIIHexDecode >>").arg(6LL * w * h + 2));
  pdfwriteline(rc, QStringLiteral("stream"));
  pdfwriteline(rc, QString::fromLatin1(hex) + QStringLiteral("> endstream endobj"));
}

}  // namespace vemra
