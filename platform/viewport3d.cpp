/*
 * Draws a 3D scene at the widget's size in pixels and passes mouse and wheel input on as signals.
 * A paint takes its image from shownpicture, which returns the picture stored by showpicture while
 * it still matches and otherwise renders through picture. Saving and copying call picture
 * directly, so they render anew even when a stored picture would do.
 */
#include "viewport3d.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

#include "dialogs.h"
#include "savefile.h"
#include "scenecopy.h"

namespace vemra {

Tviewport3d::Tviewport3d(QWidget* parent) : QWidget(parent) {
  // Qt then skips erasing the background before a paint, so paintEvent has to cover the whole
  // widget, as an image of the full size does.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize Tviewport3d::picturesize() const {
  const qreal ratio = devicePixelRatioF();
  // Rounded, not cut off: a width of 333 at a ratio of 1.5 is 499.5 and gives 500 pixels.
  return {static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio))};
}

QImage Tviewport3d::picture() {
  const QSize size = picturesize();
  QImage image = renderer_.render(scene, size.width(), size.height());
  // Without the ratio the painter would take image pixels for widget units and draw those 500
  // pixels across 500 units instead of 333.
  image.setDevicePixelRatio(devicePixelRatioF());
  return image;
}

void Tviewport3d::showpicture(QImage picture, std::shared_ptr<const Tscene3d> drawn) {
  prepared_ = std::move(picture);
  prepareddrawn_ = std::move(drawn);
  update();
}

QImage Tviewport3d::shownpicture() {
  // Sizes are compared in pixels, so a changed device pixel ratio rules the stored picture out
  // too, before the scenes are compared.
  if (prepareddrawn_ && prepared_.size() == picturesize() && samescene(*prepareddrawn_, scene)) return prepared_;
  // Once outdated, the picture is gone for good: changing the scene back does not revive it.
  prepared_ = QImage();
  prepareddrawn_.reset();
  return picture();
}

bool Tviewport3d::savejpgimage() {
  Tfiledialog dialog;
  dialog.title = QStringLiteral("Save JPG image");
  dialog.filter = QStringLiteral("JPG image (*.jpg)");
  dialog.defaultext = QStringLiteral("jpg");
  if (!dialogs().savedialog(dialog)) return false;
  if (saveimagefile(picture(), dialog.filename)) return true;
  dialogs().showerror(QStringLiteral("Could not save the image to %1").arg(dialog.filename));
  return false;
}

void Tviewport3d::copyimage() { QGuiApplication::clipboard()->setImage(picture()); }

void Tviewport3d::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), shownpicture());
}

void Tviewport3d::mousePressEvent(QMouseEvent* event) { emit mousepressed(event->position(), event->button()); }

void Tviewport3d::mouseMoveEvent(QMouseEvent* event) { emit mousemoved(event->position(), event->buttons()); }

void Tviewport3d::mouseReleaseEvent(QMouseEvent* event) { emit mousereleased(event->position(), event->button()); }

void Tviewport3d::leaveEvent(QEvent*) { emit mouseleft(); }

void Tviewport3d::wheelEvent(QWheelEvent* event) {
  const QPoint angle = event->angleDelta();
  // A purely sideways turn reports its horizontal angle; when both parts are set, the vertical one
  // wins.
  emit wheelturned(angle.y() != 0 ? angle.y() : angle.x());
}

bool saveimagefile(const QImage& image, const QString& path) {
  const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
  // Lower case lets "view.JPG" match the writer's "jpg". A name without an extension ends here,
  // before the file is touched.
  if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) return false;
  // Encoded whole before the file is written: an image writer does not
  // notice every write that the disk cuts short.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // The file is written only after encoding succeeded; an empty result of savebytes counts as
  // success.
  return writer.write(image) && savebytes(path, bytes).isEmpty();
}

}  // namespace vemra
