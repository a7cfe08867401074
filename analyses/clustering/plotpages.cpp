/*
 * Builds a paint box with a white starting bitmap, and a page that sets it beside a controls
 * column.
 */
#include "plotpages.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <graph/paintbox.h>

namespace vemra {

TpaintBox* designbox(QWidget* parent, int width, int height) {
  auto* box = new TpaintBox(parent);
  box->bitmap = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  box->bitmap.fill(Qt::white);
  box->setMinimumSize(200, 160);
  return box;
}

QWidget* plotpage(TpaintBox* box, QVBoxLayout*& panel) {
  auto* page = new QWidget;
  // The page takes over the box, whatever parent it had.
  box->setParent(page);
  auto* row = new QHBoxLayout(page);
  row->addWidget(box, 1);
  panel = new QVBoxLayout;
  row->addLayout(panel);
  return page;
}

}  // namespace vemra
