/*
 * Reads the option controls into a Tpolaroptions and redraws the held columns with them. Drawing
 * happens in columnsplot, reached from execute, the frame's callback and the grid radio buttons;
 * it brackets polarplot between startgraph and endgraph. The held columns stay as fetched, so
 * switching an option needs no new fetch.
 */
#include "polarplotUnit.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <kit/windowkit.h>
#include <graph/paintbox.h>

#include "polarplot.h"
#include "xygraph.h"

namespace vemra {

namespace {

Tframetraits polartraits() {
  Tframetraits t(QStringLiteral("Polar plot"), QSize(380, 380));
  t.panzoom = false;
  return t;
}

constexpr int polaroptionswidth = 194;

}  // namespace

TpolarplotForm::TpolarplotForm(QWidget* owner)
    : QWidget(owner, Qt::Window), frame(this, polartraits(), [this] { columnsplot(); }, setuppolarplot) {
  pointsCheck = frame.addoption(QStringLiteral("Points"), true);
  lineCheck = frame.addoption(QStringLiteral("Line"));
  arrowCheck = frame.addoption(QStringLiteral("Spokes"));
  labelsCheck = frame.addoption(QStringLiteral("Labels"));
  convexCheck = frame.addoption(QStringLiteral("Convex hulls"));
  geoCheck = frame.addoption(QStringLiteral("Geogr. convention"));
  columnCheck = frame.addoption(QStringLiteral("Group by columns"));
  QVBoxLayout* grid = frame.addgroup(QStringLiteral("Grid type"));
  noneRadio = new QRadioButton(QStringLiteral("None"));
  coarseRadio = new QRadioButton(QStringLiteral("Coarse"));
  fineRadio = new QRadioButton(QStringLiteral("Fine"));
  // Checked before the signals are connected, so this does not trigger a drawing during
  // construction.
  fineRadio->setChecked(true);
  for (QRadioButton* r : {noneRadio, coarseRadio, fineRadio}) {
    grid->addWidget(r);
    // A switch emits toggled from the button going off and from the one going on; answering the
    // latter alone draws once.
    connect(r, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) columnsplot();
    });
  }
  radvalsCheck = frame.addoption(QStringLiteral("Radius values"));
  frame.optionsColumn->addStretch();
}

void TpolarplotForm::execute() {
  TcolumnsP fresh = fetchplotrows(xygraphrefusal, 2);
  if (!fresh) return;
  // Comes after the test above, so that a refused selection does not reset the frame.
  frame.newselection();
  columns = std::move(fresh);
  N2 = columns->numcolumns / 2;
  columnsplot();
  frame.showwindow();
}

void TpolarplotForm::columnsplot() {
  // An option can be toggled before the first accepted selection, when there is nothing to draw.
  if (!columns) return;
  grcontext& g = frame.startgraph();
  Tpolaroptions o;
  o.points = pointsCheck->isChecked();
  o.line = lineCheck->isChecked();
  o.spokes = arrowCheck->isChecked();
  o.labels = labelsCheck->isChecked();
  o.hulls = convexCheck->isChecked();
  o.geographic = geoCheck->isChecked();
  o.bycolumns = columnCheck->isChecked();
  o.grid = noneRadio->isChecked() ? Tpolargrid::none : coarseRadio->isChecked() ? Tpolargrid::coarse : Tpolargrid::fine;
  o.radiusvalues = radvalsCheck->isChecked();
  polarplot(g, *columns, o);
  frame.endgraph();
}

void TpolarplotForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A window 600 wide gives a height of 600 - 194 = 406.
  frame.fitpaintboxheight(width() - polaroptionswidth);
}

}  // namespace vemra
