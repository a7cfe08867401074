/*
 * Gives the paint box all the extra width and keeps the control panel fixed; the page must not
 * have a layout yet, since Qt accepts only one per widget.
 */
#include "plotpage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <graph/paintbox.h>

namespace vemra {

QVBoxLayout* univariateplotpage(QWidget* page, QSize size, TpaintBox*& box) {
  box = new TpaintBox(page);
  box->bitmap = QImage(size, QImage::Format_ARGB32_Premultiplied);
  box->bitmap.fill(Qt::white);
  box->setMinimumSize(200, 160);
  auto* panel = new QWidget(page);
  panel->setFixedWidth(160);
  auto* row = new QHBoxLayout(page);
  row->addWidget(box, 1);
  row->addWidget(panel);
  return new QVBoxLayout(panel);
}

}  // namespace vemra
