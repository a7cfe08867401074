/*
 * Holds the selected columns and redraws them as pies whenever an option changes. A new selection
 * first refills the list of slices that can be pulled out, then settles the paint box's height,
 * and only then draws. Drawing also records whether negative values were left out, which the
 * warning after it reads.
 */
#include "piechartUnit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/dialogs.h>

#include "piechart.h"
#include "rowattributes.h"

namespace vemra {

namespace {

Tframetraits pietraits() {
  Tframetraits t(QStringLiteral("Pie chart"), QSize(385, 405));
  t.panzoom = false;
  t.newgraph = false;
  return t;
}

}  // namespace

TpiechartForm::TpiechartForm(QWidget* owner)
    : QWidget(owner, Qt::Window), frame(this, pietraits(), [this] { columnsplot(); }, setuppiechart) {
  rowlabelsCheck = frame.addoption(QStringLiteral("Row labels"));
  doughCheck = frame.addoption(QStringLiteral("Doughnut"));
  explodeCheck = frame.addoption(QStringLiteral("Explode all"));
  explodeLabel = new QLabel(QStringLiteral("Explode one"));
  frame.optionsColumn->addWidget(explodeLabel);
  explodeCombo = new QComboBox;
  frame.optionsColumn->addWidget(explodeCombo);
  explodeCombo->addItem(QStringLiteral("None"));
  // Connected after "None" is in, since adding the first item to an empty box already changes its
  // index.
  connect(explodeCombo, &QComboBox::currentIndexChanged, this, [this] { columnsplot(); });
  legendCheck = frame.addoption(QStringLiteral("Legend"), true);
  frame.optionsColumn->addStretch();
  // The standard buttons stand in the options column, one under the other.
  frame.buttonBar->hide();
  // The cast is unchecked and relies on the buttons having a box layout.
  static_cast<QBoxLayout*>(frame.buttons->layout())->setDirection(QBoxLayout::TopToBottom);
  frame.optionsColumn->addWidget(frame.buttons);
}

void TpiechartForm::execute() {
  TcolumnsP fresh = fetchplotcolumns(piechartrefusal);
  if (!fresh) return;
  columns = std::move(fresh);
  {
    // Clearing and refilling change the current index; unblocked, this would draw the new columns
    // while the old grid rows are still in place.
    const QSignalBlocker quiet(explodeCombo);
    explodeCombo->clear();
    explodeCombo->addItem(QStringLiteral("None"));
    explodegridrows_ = TarrayI();
    if (columns->numcolumns > 0) {
      const Tcolumn& first = *columns->columnlist[0];
      // The names come from the first column only. "None" takes item 0, so item k belongs to
      // gridrows[k], which counts from 1.
      explodeCombo->addItems(rowattributes(*columns, first).names);
      explodegridrows_ = first.gridrows;
    }
    explodeCombo->setCurrentIndex(0);
  }
  // The window settles its size first, so that the pies are drawn once, at
  // that size.
  fitpaintbox();
  frame.showwindow();
  columnsplot();
  // Read after columnsplot has set it. The warning stands here and not in columnsplot, so that
  // changing an option does not repeat it.
  if (negatives_) dialogs().showwarning(QStringLiteral("Negative values are not shown"));
}

void TpiechartForm::columnsplot() {
  if (!columns) return;
  grcontext& g = frame.startgraph();
  Tpieoptions o;
  o.rowlabels = rowlabelsCheck->isChecked();
  o.doughnut = doughCheck->isChecked();
  o.explodeall = explodeCheck->isChecked();
  const int item = explodeCombo->currentIndex();
  // Item 0 and an index of -1 both give 0, which pulls out no slice; the length test keeps the
  // index inside the array.
  o.exploderow = item > 0 && item < explodegridrows_.length() ? explodegridrows_[item] : 0;
  o.legend = legendCheck->isChecked();
  negatives_ = piechartplot(g, *columns, o);
  // Columns that sum to 0 or less get no slices: the empty pies say why.
  const bool anyslice = std::any_of(columns->columnlist.begin(), columns->columnlist.end(),
                                    [](const TcolumnP& column) { return piesum(*column) > 0; });
  frame.plotBox->hint = anyslice ? QString() : QStringLiteral("No column has a positive sum");
  frame.endgraph();
}

void TpiechartForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitpaintbox();
}

void TpiechartForm::fitpaintbox() {
  // The height depends on the number of pies, so nothing is fitted before the first selection.
  if (columns) frame.fitpaintboxheight(piepaintboxheight(frame.plotBox->width(), columns->numcolumns));
}

}  // namespace vemra
