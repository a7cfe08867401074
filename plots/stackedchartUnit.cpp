/*
 * Ties the window's controls to the stacked chart: execute replaces the held matrix, and
 * columnsplot redraws it from the current state of the controls, which are read afresh at each
 * drawing.
 */
#include "stackedchartUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

#include <kit/plotpage.h>
#include <kit/windowkit.h>

#include "stackedchart.h"

namespace vemra {

namespace {

Tframetraits stackedtraits() {
  Tframetraits t(QStringLiteral("Stacked chart"), QSize(428, 428));
  t.newgraph = false;
  return t;
}

}  // namespace

TstackedchartForm::TstackedchartForm(QWidget* owner)
    : QWidget(owner, Qt::Window), frame(this, stackedtraits(), [this] { columnsplot(); }, setupstackedchart) {
  typeComboBox = addcombo(frame.optionsColumn, QStringLiteral("Graph style"));
  typeComboBox->addItems({QStringLiteral("Stacked bar"), QStringLiteral("Stacked area")});
  // Connected after the items are added, since the first item moves the index from -1 to 0 and
  // would already call columnsplot.
  connect(typeComboBox, &QComboBox::currentIndexChanged, this, [this] { columnsplot(); });
  flipCheck = frame.addoption(QStringLiteral("Flip axes"));
  percCheck = frame.addoption(QStringLiteral("Percentages"));
  xvaluesCheck = frame.addoption(QStringLiteral("First col. x vals"));
  frame.optionsColumn->addStretch();
}

void TstackedchartForm::execute() {
  // Fetched into a local, so that a null result returns before arr is touched.
  TmyarrayP fresh = fetcharray();
  if (!fresh) return;
  arr = std::move(fresh);
  columnsplot();
  frame.showwindow();
}

void TstackedchartForm::columnsplot() {
  // An option can be changed before execute has stored a selection.
  if (!arr) return;
  grcontext& g = frame.startgraph();
  Tstackedoptions o;
  o.area = typeComboBox->currentIndex() == 1;
  o.flip = flipCheck->isChecked();
  o.percentages = percCheck->isChecked();
  o.xvalues = xvaluesCheck->isChecked();
  if (stackedchartplot(g, *arr, o)) frame.endgraph();
}

}  // namespace vemra
