#pragma once
// The drawing surface of the graph engine. Every drawing routine draws through
// this thin interface, so the same render pass can paint a bitmap (the QPainter
// backend) or record its primitives for tests (the recording backend).
//
// The canvas keeps the stroke and fill state that a routine sets before it
// draws (colour, dash, thickness) and the font; the document writers read that
// state back to write the same colours and widths into SVG and PDF. Each
// primitive takes an opacity that multiplies the colour's own alpha.

#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <numerics/arrays.h>

class QFont;
class QPaintDevice;

namespace vemra {

// Dash style of a stroke; the numbers are stored in graph files.
enum class TStrokeDash : std::int32_t { Solid, Dash, Dot, DashDot, DashDotDot, Custom };

// Alignment of a text in its box.
enum class Ttextalign { leading, center, trailing };

inline constexpr TalphaColor claWhite = 0xFFFFFFFFu;

class Tcanvas {
 public:
  virtual ~Tcanvas() = default;

  // Stroke and fill state, set by each drawing routine before it draws.
  TalphaColor strokecolor = 0xFF000000u;
  TalphaColor fillcolor = 0xFF000000u;
  TStrokeDash dash = TStrokeDash::Solid;
  double thickness = 1;

  // Size of the surface in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;

  // Font of every text drawn and measured; size in pixels.
  virtual void setfont(const QString& family, double size) = 0;
  virtual double textwidth(const QString& text) const = 0;
  virtual double textheight(const QString& text) const = 0;

  // Fills the whole surface, ignoring clip and matrix state.
  virtual void clear(TalphaColor color) = 0;

  // Outlines with the stroke state.
  virtual void drawline(QPointF a, QPointF b, double opacity) = 0;
  virtual void drawrect(const QRectF& r, double opacity) = 0;
  virtual void drawellipse(const QRectF& box, double opacity) = 0;
  virtual void drawpolygon(const QPolygonF& points, double opacity) = 0;  // closed
  virtual void drawpath(const QPainterPath& path, double opacity) = 0;
  // Areas in the fill colour, without outline.
  virtual void fillrect(const QRectF& r, double opacity) = 0;
  virtual void fillellipse(const QRectF& box, double opacity) = 0;
  virtual void fillpolygon(const QPolygonF& points, double opacity) = 0;
  virtual void fillpath(const QPainterPath& path, double opacity) = 0;
  // One line of text in the fill colour, aligned in the box, never wrapped or
  // cut at the box.
  virtual void filltext(const QRectF& box, const QString& text, Ttextalign horizontal,
                        Ttextalign vertical, double opacity) = 0;
  // The source rectangle of the image into the destination rectangle; smooth
  // interpolates, otherwise each pixel stays a sharp block.
  virtual void drawbitmap(const QImage& image, const QRectF& source, const QRectF& dest,
                          double opacity, bool smooth) = 0;

  // The transformation applied to every coordinate (identity at the start).
  virtual QTransform matrix() const = 0;
  virtual void setmatrix(const QTransform& m) = 0;
  // Saves matrix and clip; restorestate brings back the last saved ones.
  virtual void savestate() = 0;
  virtual void restorestate() = 0;
  // Narrows the clip to the rectangle (in untransformed pixels).
  virtual void intersectclip(const QRectF& r) = 0;
};

// The font of a given pixel size on a device (sizes are pixels, as in the
// SVG and PDF documents, whatever the device's resolution).
QFont canvasfont(const QString& family, double size, const QPaintDevice& device);

}  // namespace vemra
