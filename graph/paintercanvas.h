/*
 * Joins a caller's QImage, a QPainter opened on it and the metrics of the current font into one
 * Tcanvas. Shapes pass through usestroke or usefill, which load the canvas's paint fields into the
 * painter just before drawing. While the object lives the image counts as being painted, which is
 * how plot notices a pass already under way.
 */
#pragma once
// The canvas backend that paints into a bitmap with QPainter. The drawing
// scene lasts from construction to destruction.

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include "canvas.h"

namespace vemra {

class TpainterCanvas : public Tcanvas {
 public:
  explicit TpainterCanvas(QImage& bitmap);

  int width() const override { return bitmap_.width(); }
  int height() const override { return bitmap_.height(); }
  void setfont(const QString& family, double size) override;
  double textwidth(const QString& text) const override;
  double textheight(const QString& text) const override;
  void clear(TalphaColor color) override;
  void drawline(QPointF a, QPointF b, double opacity) override;
  void drawrect(const QRectF& r, double opacity) override;
  void drawellipse(const QRectF& box, double opacity) override;
  void drawpolygon(const QPolygonF& points, double opacity) override;
  void drawpath(const QPainterPath& path, double opacity) override;
  void fillrect(const QRectF& r, double opacity) override;
  void fillellipse(const QRectF& box, double opacity) override;
  void fillpolygon(const QPolygonF& points, double opacity) override;
  void fillpath(const QPainterPath& path, double opacity) override;
  void filltext(const QRectF& box, const QString& text, Ttextalign horizontal,
                Ttextalign vertical, double opacity) override;
  void drawbitmap(const QImage& image, const QRectF& source, const QRectF& dest,
                  double opacity, bool smooth) override;
  QTransform matrix() const override { return painter_.worldTransform(); }
  // Replaces the matrix in force; it does not multiply the two.
  void setmatrix(const QTransform& m) override { painter_.setWorldTransform(m); }
  // Covers the painter's state, such as matrix and clip, but not the colour, dash and thickness
  // fields, which keep their latest values after restorestate.
  void savestate() override { painter_.save(); }
  void restorestate() override { painter_.restore(); }
  void intersectclip(const QRectF& r) override;

 private:
  void usestroke(double opacity);
  void usefill(double opacity);

  // Not owned: the image must outlive the canvas.
  QImage& bitmap_;
  // Declared before metrics_, whose initialiser reads this painter's font.
  QPainter painter_;
  QFontMetricsF metrics_;  // of the painter's font
};

}  // namespace vemra
