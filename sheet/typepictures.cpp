/*
 * Paints small letter-in-a-ring pictures in code and hands them out by type name, so no image
 * files are needed.
 */
#include <QHash>
#include <QPainter>

#include "sheetlayout.h"

namespace vemra {

namespace {
// A 16 x 16 picture of a letter in a ring.
QImage ringletter(QChar letter) {
  QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 0, 128), 1.2));
  // The pen reaches 0.6 beyond the outline, so the ring spans 0.4 to 15.6 and is not clipped by
  // the 16-pixel image.
  p.drawEllipse(QRectF(1, 1, 14, 14));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(9);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QString(letter));
  return image;
}
}  // namespace

QImage typepicture(const QString& type) {
  // Painted once, on the first call; later calls share the table. Drawing text needs a running
  // QGuiApplication, so that call must not come before it exists.
  static const QHash<QString, QImage> pictures{
      {QStringLiteral("Group"), ringletter(QLatin1Char('G'))},
      {QStringLiteral("Ordinal"), ringletter(QLatin1Char('O'))},
      {QStringLiteral("Nominal"), ringletter(QLatin1Char('N'))},
      {QStringLiteral("Binary"), ringletter(QLatin1Char('B'))},
      {QStringLiteral("String"), ringletter(QLatin1Char('S'))},
      {QStringLiteral("Switch"), ringletter(QLatin1Char('X'))}};
  // A name outside the table gives a null QImage.
  return pictures.value(type);
}

}  // namespace vemra
