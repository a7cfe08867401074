/*
 * Shows a graph's bitmap in a widget and turns mouse input into panning and zooming. Painting only
 * copies the bitmap, so a changed picture needs a plot first and then an update. While a hold is
 * alive, a resize is merely noted and the mouse leaves the viewport alone; the last hold to end
 * redraws if the size differs.
 */
#include "paintbox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <utility>

#include "plot.h"
#include "viewport.h"

namespace vemra {

TpaintBox::TpaintBox(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TpaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Qt does not erase behind an opaque widget, so this fill covers what a bitmap smaller than the
  // box leaves bare.
  painter.fillRect(rect(), Qt::white);
  painter.drawImage(0, 0, bitmap);
  if ((!graph || graph->grobjects.empty()) && !hint.isEmpty()) {
    painter.setPen(Qt::darkGray);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, hint);
  }
}

void TpaintBox::blank() {
  graph = nullptr;
  bitmap.fill(Qt::white);
  update();
}

void TpaintBox::resizeEvent(QResizeEvent*) {
  if (!followsize || width() == 0 || height() == 0) return;
  if (holds_ > 0) {
    resized_ = true;
    return;
  }
  followresize();
}

TpaintBox::Trenderhold::Trenderhold(TpaintBox& box) : box_(box) { ++box_.holds_; }

// The bitmap drawn before the hold still serves when the box ends at its size.
TpaintBox::Trenderhold::~Trenderhold() {
  // The count is tested first, so an inner hold leaves resized_ set for the last one.
  if (--box_.holds_ > 0 || !std::exchange(box_.resized_, false)) return;
  if (box_.followsize && !box_.size().isEmpty() && box_.size() != box_.bitmap.size()) box_.followresize();
}

void TpaintBox::followresize() {
  bitmap = QImage(size(), QImage::Format_ARGB32_Premultiplied);
  bitmap.fill(Qt::white);
  if (graph) {
    updatescale(*graph);
    plot(*graph);
  }
  update();
}

void TpaintBox::mousePressEvent(QMouseEvent* event) {
  if (onclick) onclick();
  if (!graph || !panzoom || !pan || holds_ > 0) return;
  pan_xstart = event->position().x();
  pan_ystart = event->position().y();
  pan_xscalestart = graph->xscalestart;
  pan_xscaleend = graph->xscaleend;
  pan_yscalestart = graph->yscalestart;
  pan_yscaleend = graph->yscaleend;
  panning = true;
}

void TpaintBox::mouseMoveEvent(QMouseEvent* event) {
  if (!panning || !graph || holds_ > 0) return;
  // Offsets run from the press, not the previous move: 50 pixels right at scalex 10 gives dx 5,
  // and a range 0 to 20 becomes -5 to 15.
  const double dx = (event->position().x() - pan_xstart) / graph->scalex;
  const double dy = (event->position().y() - pan_ystart) / graph->scaley;
  // dy is added because screen y grows downward.
  setviewport(*graph, pan_xscalestart - dx, pan_xscaleend - dx, pan_yscalestart + dy,
              pan_yscaleend + dy);
  plot(*graph);
  update();
}

void TpaintBox::mouseReleaseEvent(QMouseEvent*) { panning = false; }

void TpaintBox::leaveEvent(QEvent*) { panning = false; }

void TpaintBox::wheelEvent(QWheelEvent* event) {
  if (!graph || !panzoom || holds_ > 0) return;
  if (event->angleDelta().y() > 0)
    zoomin(*graph);
  else
    zoomout(*graph);
  update();
}

grcontextP newboxgraph(TpaintBox& box, QWidget* owner, std::function<void()> rebuild) {
  grcontextP g = newgraph(&box.bitmap, &box, owner);
  g->plotcallback = std::move(rebuild);
  // The box keeps a bare pointer, which must not be used once the graph is gone; blank clears it.
  box.graph = g.get();
  return g;
}

}  // namespace vemra
