/*
 * Paints the chart buttons' icons in code on a transparent 16 by 16 pixmap. chartpicture sets up
 * one antialiased painter and hands it to the helper for the requested picture. The helpers work
 * in fixed coordinates of that square and set their own pen, and a brush where they fill.
 */
#include "stratchartpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vemra {

namespace {
constexpr int chartpicturesize = 16;

void drawcross(QPainter& p, const QColor& color) {
  p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(4, 4), QPointF(12, 12));
  p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

// A magnifying glass with a plus or a minus in its lens.
void drawlens(QPainter& p, bool plus) {
  p.setPen(QPen(QColor(40, 40, 40), 1.6));
  p.setBrush(QColor(225, 240, 255));
  // The lens is centred on (6.5, 6.5), where the strokes of the plus cross too, so moving one
  // means moving the others.
  p.drawEllipse(QPointF(6.5, 6.5), 4.8, 4.8);
  p.setPen(QPen(QColor(40, 40, 40), 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(10.2, 10.2), QPointF(14.5, 14.5));
  p.setPen(QPen(QColor(40, 40, 40), 1.4));
  p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
  if (plus) p.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
}

void drawarrow(QPainter& p, bool left) {
  QPainterPath arrow;
  arrow.moveTo(2, 8);
  arrow.lineTo(8, 2);
  arrow.lineTo(8, 5.5);
  arrow.lineTo(14, 5.5);
  arrow.lineTo(14, 10.5);
  arrow.lineTo(8, 10.5);
  arrow.lineTo(8, 14);
  arrow.closeSubpath();
  // Mirrors x to 16 - x: the tip at 2 lands on 14 and the tail at 14 on 2, so both arrows share
  // one outline.
  if (!left) arrow = QTransform(-1, 0, 0, 1, chartpicturesize, 0).map(arrow);
  p.setPen(QPen(QColor(20, 70, 140), 1));
  p.setBrush(QColor(70, 130, 210));
  p.drawPath(arrow);
}

void drawcopy(QPainter& p) {
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(Qt::white);
  // The second sheet is drawn last, and its white fill hides the corner of the first that it
  // overlaps.
  p.drawRect(QRectF(1.5, 1.5, 8, 10));
  p.drawRect(QRectF(6.5, 4.5, 8, 10));
}
}  // namespace

QIcon chartpicture(Tchartpicture picture) {
  QPixmap pixmap(chartpicturesize, chartpicturesize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  switch (picture) {
    case Tchartpicture::close: drawcross(p, QColor(60, 60, 60)); break;
    case Tchartpicture::copy: drawcopy(p); break;
    case Tchartpicture::deletepanel: drawcross(p, QColor(200, 30, 30)); break;
    case Tchartpicture::zoomin: drawlens(p, true); break;
    case Tchartpicture::zoomout: drawlens(p, false); break;
    case Tchartpicture::moveleft: drawarrow(p, true); break;
    case Tchartpicture::moveright: drawarrow(p, false); break;
  }
  return QIcon(pixmap);
}

}  // namespace vemra
