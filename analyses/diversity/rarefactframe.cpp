/*
 * Builds the frame settings and the table tab that the rarefaction windows have in common, so that
 * their look is set in one place.
 */
#include "rarefactframe.h"

#include <QComboBox>
#include <QVBoxLayout>

#include <kit/displayonly.h>
#include <kit/plotframe.h>
#include <kit/windowkit.h>

namespace vemra {

Tframetraits diversityframetraits(const QString& caption, QSize bitmap, const QString& helppage) {
  Tframetraits t(caption, bitmap);
  t.newgraph = false;
  t.helppage = helppage;
  t.plotcaption = QStringLiteral("Plot");
  return t;
}

Tframetraits rarefactframetraits(const QString& caption, const QString& helppage) {
  return diversityframetraits(caption, QSize(480, 414), helppage);
}

QComboBox* addsigmagrid(Tplotframe& frame, Tgrid*& grid) {
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  auto* combo = new QComboBox;
  // The positions carry meaning: the table code reads 1 as doubled errors and 2 as no error
  // columns, so a new order must be matched there.
  combo->addItems({QStringLiteral("One-sigma"), QStringLiteral("Two-sigma"), QStringLiteral("None")});
  combo->setMaximumWidth(120);
  setdisplayonly({combo});
  column->addWidget(combo);
  // Sets the caller's pointer through the reference, so grid is usable only after this call.
  grid = frame.results->addgrid(QStringLiteral("Numbers"), panel, true);
  return combo;
}

}  // namespace vemra
