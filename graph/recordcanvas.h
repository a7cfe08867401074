#pragma once
// The canvas backend that records what is drawn: one primitive per call, with
// the state it was drawn in. Tests compare these lists instead of pixels.
// Texts are measured in the same font metrics as on a bitmap.

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <vector>

#include "canvas.h"

namespace vemra {

struct Tprimitive {
  QString op;                 // "line", "rect", "fillrect", "text", "clip", ...
  std::vector<double> values;  // coordinates as passed
  QString text;               // texts; alignment for "text"
  TalphaColor color = 0;      // stroke colour of outlines, fill colour of areas and texts
  double thickness = 0;       // outlines only
  TStrokeDash dash = TStrokeDash::Solid;
  double opacity = 1;
  // One line: the op, the values in the documents' number format, then the
  // text and the state that applies, e.g. "line 0 0 10 10 FF000000 w1".
  QString str() const;
};

class TrecordCanvas : public Tcanvas {
 public:
  TrecordCanvas(int width, int height);

  std::vector<Tprimitive> primitives;
  // The pictures of the "bitmap" primitives, in their order.
  std::vector<QImage> bitmaps;
  // Every primitive as str(), optionally only those whose op is given.
  QStringList lines(const QString& op = QString()) const;

  int width() const override { return width_; }
  int height() const override { return height_; }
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
  QTransform matrix() const override { return matrix_; }
  void setmatrix(const QTransform& m) override;
  void savestate() override;
  void restorestate() override;
  void intersectclip(const QRectF& r) override;

 private:
  void stroke(const QString& op, std::vector<double> values, double opacity);
  void fill(const QString& op, std::vector<double> values, double opacity);
  // A primitive without colour: matrix, save, restore, clip.
  void mark(const QString& op, std::vector<double> values = {});

  int width_, height_;
  QImage metricsdevice_;  // gives the font metrics a resolution
  QFontMetricsF metrics_;
  QTransform matrix_;
  std::vector<QTransform> saved_;
};

}  // namespace vemra
