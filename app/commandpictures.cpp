/*
 * Turns a picture number into an icon. commandicon() compares the number with the four custom
 * values and hands the matching drawing function to drawnicon(), which runs it on a fresh
 * transparent pixmap; other numbers go to the style.
 */
#include "commandpictures.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace vemra {

namespace {

// A 32 x 32 picture drawn on a 16 x 16 grid.
QIcon drawnicon(const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(32, 32);
  // A new pixmap has undefined contents, so it is cleared before anything is drawn.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(2, 2);
  draw(p);
  return QIcon(pixmap);
}

void scissors(QPainter& p) {
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
  p.drawLine(QPointF(4, 2), QPointF(10.5, 11));
  p.drawLine(QPointF(12, 2), QPointF(5.5, 11));
  p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 1.4));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(4.5, 12.5), 2.3, 2.3);
  p.drawEllipse(QPointF(11.5, 12.5), 2.3, 2.3);
}

void sheet(QPainter& p, double x, double y) {
  p.setPen(QPen(QColor(0x30, 0x30, 0x60), 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(x, y, 8, 10));
  for (double line = y + 3; line < y + 9; line += 2) p.drawLine(QPointF(x + 2, line), QPointF(x + 6, line));
}

// The second sheet's white fill hides the part of the first beneath it, so the order matters.
void twosheets(QPainter& p) {
  sheet(p, 2.5, 1.5);
  sheet(p, 6.5, 4.5);
}

void clipboard(QPainter& p) {
  p.setPen(QPen(QColor(0x60, 0x40, 0x20), 1));
  p.setBrush(QColor(0xC8, 0x96, 0x5A));
  p.drawRoundedRect(QRectF(2.5, 2.5, 11, 13), 1, 1);
  p.setBrush(QColor(0x90, 0x90, 0x90));
  p.drawRect(QRectF(5.5, 1.5, 5, 3));
  sheet(p, 4.5, 5);
}

void dashedframe(QPainter& p) {
  p.setPen(QPen(QColor(0x20, 0x50, 0xA0), 1, Qt::DashLine));
  p.setBrush(QColor(0xD0, 0xE0, 0xF8));
  p.drawRect(QRectF(1.5, 2.5, 13, 11));
}

}  // namespace

QIcon commandicon(QStyle::StandardPixmap picture, const QStyle* style) {
  if (picture == cutpicture) return drawnicon(scissors);
  if (picture == copypicture) return drawnicon(twosheets);
  if (picture == pastepicture) return drawnicon(clipboard);
  if (picture == selectallpicture) return drawnicon(dashedframe);
  // The style is used only here; the four drawn pictures do not touch it.
  return style->standardIcon(picture);
}

}  // namespace vemra
