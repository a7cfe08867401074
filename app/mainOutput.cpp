// Output services of the main window for every result window: the text of a
// number with the document's decimal separator, and printing a window.

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

#include <numerics/numbertext.h>
#include <platform/print.h>

#include "mainUnit.h"

namespace vemra {

QString TmainForm::myfloat(double x, int precision, int digits) const {
  return generalfloattext(x, precision, digits, decimalseparator());
}

QChar TmainForm::decimalseparator() const {
  if (decimalsep == 1) return QLatin1Char('.');
  if (decimalsep == 2) return QLatin1Char(',');
  return localedecimalseparator();
}

QRectF printformrect(double pagewidth, double pageheight, double w, double h) {
  QRectF rect(0.2 * pagewidth, 0.2 * pageheight, 0.6 * pagewidth, 0.6 * pagewidth * h / w);
  if (rect.bottom() > pageheight) {
    const double height = 0.8 * pageheight, width = height * w / h;
    rect = QRectF(0.5 * (pagewidth - width), 0.2 * pageheight, width, height);
  }
  return rect;
}

bool TmainForm::printform(QWidget* layout) {
  const QPixmap picture = layout->grab();
  if (picture.isNull()) return false;  // nothing to show
  return printjob(
      [&picture](QPainter& painter, QPrinter& printer) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(printformrect(printer.width(), printer.height(), picture.width(), picture.height()),
                           picture, QRectF(picture.rect()));
      },
      1200);
}

}  // namespace vemra
