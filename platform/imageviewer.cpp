/*
 * Shows one image as the pixmap item of a scene, scaled by the view's transform, and reports mouse
 * positions to its owner as signals. The viewport transform holds both scale and scrolling, so the
 * conversions between canvas and picture follow it. Once the scene is drawn, the owner's overlay
 * paints on top in viewport pixels.
 */
#include "imageviewer.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

namespace vemra {

TimageViewer::TimageViewer(QWidget* parent) : QGraphicsView(parent) {
  setScene(new QGraphicsScene(this));
  pixmap_ = scene()->addPixmap(QPixmap());
  pixmap_->setTransformationMode(Qt::FastTransformation);
  setAlignment(Qt::AlignCenter);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setMouseTracking(true);
  // The overlay is fixed to the canvas, not the scene, so a partial repaint after scrolling would
  // leave shifted pieces of it behind.
  setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  setTransformationAnchor(QGraphicsView::AnchorViewCenter);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
  connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

void TimageViewer::setbitmap(const QImage& image) {
  pixmap_->setPixmap(QPixmap::fromImage(image));
  // The scene rectangle is set explicitly so that the scroll range follows the new picture, also
  // when it is smaller than the last.
  scene()->setSceneRect(0, 0, image.width(), image.height());
  viewport()->update();
}

void TimageViewer::setbitmapscale(double scale) {
  scale_ = scale;
  setTransform(QTransform::fromScale(scale, scale));
  viewport()->update();
}

QPointF TimageViewer::canvastobitmap(const QPointF& canvas) const {
  return viewportTransform().inverted().map(canvas);
}

QPointF TimageViewer::bitmaptocanvas(const QPointF& bitmap) const { return viewportTransform().map(bitmap); }

void TimageViewer::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit canvasmousedown(event->position());
}

void TimageViewer::mouseMoveEvent(QMouseEvent* event) { emit canvasmousemove(event->position()); }

// The wheel scrolls; it never changes the scale.
void TimageViewer::wheelEvent(QWheelEvent* event) { QAbstractScrollArea::wheelEvent(event); }

void TimageViewer::drawForeground(QPainter* painter, const QRectF&) {
  if (!overlay) return;
  painter->save();
  // The painter arrives with the scene's transform; dropping it gives the overlay canvas
  // coordinates.
  painter->resetTransform();
  overlay(*painter);
  painter->restore();
}

}  // namespace vemra
