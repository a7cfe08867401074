#pragma once
// A scrollable picture viewer with a bitmap scale: the picture is shown at
// scale x its size (centred when smaller than the view), scroll bars always
// shown. Positions convert exactly between the view's canvas and the
// picture's pixels (y downwards), both ways. Mouse presses and moves on the
// canvas are reported with their canvas position; whatever the owner draws on
// top is painted by `overlay` in canvas coordinates.

#include <QGraphicsView>
#include <QImage>

#include <functional>

class QGraphicsPixmapItem;

namespace vemra {

class TimageViewer : public QGraphicsView {
  Q_OBJECT

 public:
  explicit TimageViewer(QWidget* parent = nullptr);

  // Shows `image` at the current scale.
  void setbitmap(const QImage& image);
  double bitmapscale() const { return scale_; }
  void setbitmapscale(double scale);

  // Canvas (viewport) position to picture pixels, and back.
  QPointF canvastobitmap(const QPointF& canvas) const;
  QPointF bitmaptocanvas(const QPointF& bitmap) const;

  // Paints over the picture in canvas coordinates.
  std::function<void(QPainter&)> overlay;

 signals:
  void canvasmousedown(QPointF canvas);
  void canvasmousemove(QPointF canvas);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void drawForeground(QPainter* painter, const QRectF& rect) override;

 private:
  QGraphicsPixmapItem* pixmap_;
  double scale_ = 1.0;
};

}  // namespace vemra
