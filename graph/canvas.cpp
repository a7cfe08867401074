/*
 * Turns a pixel size into points: at 96 dpi, 16 pixels become 12 points.
 */
#include "canvas.h"

#include <QFont>
#include <QPaintDevice>

namespace vemra {

QFont canvasfont(const QString& family, double size, const QPaintDevice& device) {
  QFont font(family);
  font.setPointSizeF(size * 72.0 / device.logicalDpiY());
  return font;
}

}  // namespace vemra
