/*
 * Turns canvas calls into QPainter operations on one QImage. A draw or fill call first loads pen,
 * brush and opacity from the canvas fields strokecolor, fillcolor, dash and thickness, so a caller
 * sets those before the call and the paint of an earlier shape does not carry over. The font,
 * matrix and clip work differently: they stay in the painter until they are changed or a saved
 * state is restored. Text is measured with metrics kept in step with the painter's font.
 */
#include "paintercanvas.h"

#include <QFontMetricsF>
#include <QPen>

namespace vemra {

// The metrics take both the painter's font and the bitmap, so that measured sizes match the
// resolution text is drawn at.
TpainterCanvas::TpainterCanvas(QImage& bitmap)
    : bitmap_(bitmap), painter_(&bitmap), metrics_(painter_.font(), &bitmap) {
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setRenderHint(QPainter::TextAntialiasing);
}

void TpainterCanvas::setfont(const QString& family, double size) {
  painter_.setFont(canvasfont(family, size, bitmap_));
  // Must follow each font change: textwidth and textheight answer from these metrics, and callers
  // place text by the sizes they return.
  metrics_ = QFontMetricsF(painter_.font(), &bitmap_);
}

double TpainterCanvas::textwidth(const QString& text) const {
  return metrics_.horizontalAdvance(text);
}

// The line height of the font, the same for each text, so the argument is not used.
double TpainterCanvas::textheight(const QString&) const {
  return metrics_.height();
}

void TpainterCanvas::clear(TalphaColor color) {
  painter_.save();
  painter_.resetTransform();
  painter_.setClipping(false);
  painter_.setOpacity(1);
  // Source mode replaces pixels instead of blending, so a translucent colour also wipes out what
  // was there. With matrix, clip and opacity set aside, the whole bitmap is covered.
  painter_.setCompositionMode(QPainter::CompositionMode_Source);
  painter_.fillRect(QRect(0, 0, width(), height()), QColor::fromRgba(color));
  painter_.restore();
}

// Dash patterns in multiples of the stroke thickness.
static QList<qreal> dashpattern(TStrokeDash dash) {
  switch (dash) {
    // At thickness 2 this gives dashes of 6 pixels and gaps of 2.
    case TStrokeDash::Dash: return {3, 1};
    case TStrokeDash::Dot: return {1, 1};
    case TStrokeDash::DashDot: return {3, 1, 1, 1};
    case TStrokeDash::DashDotDot: return {3, 1, 1, 1, 1, 1};
    default: return {};
  }
}

void TpainterCanvas::usestroke(double opacity) {
  // Flat caps keep the gaps open: square or round ones would lengthen a dash by half the thickness
  // at both ends and close a gap of one unit.
  QPen pen(QColor::fromRgba(strokecolor), thickness, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  const QList<qreal> pattern = dashpattern(dash);
  if (!pattern.isEmpty()) pen.setDashPattern(pattern);
  painter_.setPen(pen);
  painter_.setBrush(Qt::NoBrush);
  painter_.setOpacity(opacity);
}

void TpainterCanvas::usefill(double opacity) {
  // Without a pen the QPainter shape calls paint the interior alone, so outlines and fills can
  // share them.
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(QColor::fromRgba(fillcolor));
  painter_.setOpacity(opacity);
}

void TpainterCanvas::drawline(QPointF a, QPointF b, double opacity) {
  usestroke(opacity);
  painter_.drawLine(a, b);
}

void TpainterCanvas::drawrect(const QRectF& r, double opacity) {
  usestroke(opacity);
  painter_.drawRect(r);
}

void TpainterCanvas::drawellipse(const QRectF& box, double opacity) {
  usestroke(opacity);
  painter_.drawEllipse(box);
}

void TpainterCanvas::drawpolygon(const QPolygonF& points, double opacity) {
  usestroke(opacity);
  painter_.drawPolygon(points);
}

void TpainterCanvas::drawpath(const QPainterPath& path, double opacity) {
  usestroke(opacity);
  painter_.drawPath(path);
}

void TpainterCanvas::fillrect(const QRectF& r, double opacity) {
  usefill(opacity);
  painter_.drawRect(r);
}

void TpainterCanvas::fillellipse(const QRectF& box, double opacity) {
  usefill(opacity);
  painter_.drawEllipse(box);
}

void TpainterCanvas::fillpolygon(const QPolygonF& points, double opacity) {
  usefill(opacity);
  painter_.drawPolygon(points);
}

void TpainterCanvas::fillpath(const QPainterPath& path, double opacity) {
  usefill(opacity);
  painter_.drawPath(path);
}

static int alignflags(Ttextalign horizontal, Ttextalign vertical) {
  const int h = horizontal == Ttextalign::leading  ? Qt::AlignLeft
                : horizontal == Ttextalign::center ? Qt::AlignHCenter
                                                   : Qt::AlignRight;
  const int v = vertical == Ttextalign::leading  ? Qt::AlignTop
                : vertical == Ttextalign::center ? Qt::AlignVCenter
                                                 : Qt::AlignBottom;
  return h | v;
}

void TpainterCanvas::filltext(const QRectF& box, const QString& text, Ttextalign horizontal,
                              Ttextalign vertical, double opacity) {
  // QPainter draws text with the pen, not the brush, so the fill colour goes there.
  painter_.setPen(QColor::fromRgba(fillcolor));
  painter_.setOpacity(opacity);
  painter_.drawText(box, alignflags(horizontal, vertical) | Qt::TextSingleLine | Qt::TextDontClip,
                    text);
}

void TpainterCanvas::drawbitmap(const QImage& image, const QRectF& source, const QRectF& dest,
                                double opacity, bool smooth) {
  painter_.save();
  painter_.setOpacity(opacity);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  painter_.drawImage(dest, image, source);
  painter_.restore();
}

void TpainterCanvas::intersectclip(const QRectF& r) {
  // The clip is given in pixels, whatever matrix is in force.
  const QTransform kept = painter_.worldTransform();
  painter_.resetTransform();
  // The first clip replaces, later ones can only narrow it; to widen it again, restore a state
  // saved before.
  painter_.setClipRect(r, painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  painter_.setWorldTransform(kept);
}

}  // namespace vemra
