/*
 * Keeps a drawing in a bitmap at its own size and scales it only while painting, so zooming loses
 * no detail. Each zoom change ends in applyzoom, which resizes the box that the scroll area
 * scrolls over. setdrawingsize replaces the bitmap, so drawing has to come after it.
 */
#include "treeview.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

#include <kit/windowkit.h>

namespace vemra {

Tzoompaintbox::Tzoompaintbox(QWidget* parent) : TpaintBox(parent) {
  followsize = false;
  panzoom = false;
}

void Tzoompaintbox::setdrawingsize(QSize size) {
  // A null image cannot be painted on, so each side is at least 1: 0 x 40 becomes 1 x 40.
  bitmap = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  bitmap.fill(Qt::white);
  applyzoom();
}

void Tzoompaintbox::applyzoom() {
  // The cast truncates: 25 pixels at zoom 0.25 give 6.
  setFixedSize(std::max(1, static_cast<int>(bitmap.width() * zoom)),
               std::max(1, static_cast<int>(bitmap.height() * zoom)));
  update();
}

void Tzoompaintbox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.scale(zoom, zoom);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom < 1);
  painter.drawImage(0, 0, bitmap);
}

Ttreeview::Ttreeview(QWidget* parent) : QScrollArea(parent), paintbox(new Tzoompaintbox) {
  setWidget(paintbox);
  setWidgetResizable(false);
  setBackgroundRole(QPalette::Base);
}

void Ttreeview::zoomin() {
  // Halvings of 1 double back exactly: 0.25, 0.5, 1, then no further.
  if (paintbox->zoom < 1) paintbox->zoom *= 2;
  paintbox->applyzoom();
}

void Ttreeview::zoomout() {
  paintbox->zoom /= 2;
  paintbox->applyzoom();
}

Ttreewindow treewindowframe(QWidget* window, QLayout* panel, const QString& helppage,
                            const QList<QWidget*>& runoptions) {
  auto* view = new Ttreeview;
  auto* body = new QHBoxLayout;
  body->addWidget(view, 1);
  body->addLayout(panel);
  auto* buttons = new Tstandardbuttons(window, nullptr, helppage);
  // Copies the unscaled bitmap, whatever the zoom.
  buttons->oncopy = [view] { QGuiApplication::clipboard()->setImage(view->paintbox->bitmap); };
  auto* busy = new Tbusystate(window, QList<QWidget*>{buttons->closeButton} + runoptions);
  auto* layout = new QVBoxLayout(window);
  layout->addLayout(body, 1);
  layout->addLayout(buttonrow(buttons, busy));
  return {view, buttons, busy};
}

void Ttreeview::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  // onresize may be unset, and calling an empty std::function throws.
  if (onresize && event->size() != event->oldSize()) onresize();
}

void Ttreeview::resetzoom() {
  paintbox->zoom = 1;
  paintbox->applyzoom();
}

}  // namespace vemra
