/*
 * Runs the ternary plot window: it holds the accepted selection, reads the controls into plain
 * options and lets ternaryplot fill the frame's graph. execute takes a new selection and discards
 * the old fit, while columnsplot redraws what is held. The gridded map is passed as a callback, so
 * the fit is made only once a drawing asks for it.
 */
#include "ternaryUnit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/combotrackbar.h>
#include <platform/dialogs.h>

#include "ternary.h"

namespace vemra {

namespace {

Tframetraits ternarytraits() {
  Tframetraits t(QStringLiteral("Ternary plot"), QSize(395, 395));
  t.panzoom = false;
  return t;
}

}  // namespace

TternaryForm::TternaryForm(QWidget* owner)
    : QWidget(owner, Qt::Window), frame(this, ternarytraits(), [this] { columnsplot(); }, setupternary) {
  finegridCheck = frame.addoption(QStringLiteral("Fine grid"));
  labelsCheck = frame.addoption(QStringLiteral("Row labels"));
  grouplabelsCheck = frame.addoption(QStringLiteral("Group labels"));
  grouplegendCheck = frame.addoption(QStringLiteral("Group legend"));
  convexCheck = frame.addoption(QStringLiteral("Convex hulls"));
  densityCheck = frame.addoption(QStringLiteral("Density map"));
  QVBoxLayout* fourth = frame.addgroup(QStringLiteral("Fourth column as"));
  fourthGroup = static_cast<QGroupBox*>(fourth->parentWidget());
  bubblesRadio = new QRadioButton(QStringLiteral("Bubbles"));
  mapRadio = new QRadioButton(QStringLiteral("Gridded map"));
  bubblesRadio->setChecked(true);
  fourth->addWidget(bubblesRadio);
  fourth->addWidget(mapRadio);
  // The two buttons exclude each other, so one connection covers a change either way; connecting
  // both would draw twice. It is made after setChecked, which therefore triggers no drawing.
  connect(bubblesRadio, &QRadioButton::toggled, this, [this] { columnsplot(); });
  bubbleSizeLabel = new QLabel(QStringLiteral("Bubble size"));
  frame.optionsColumn->addWidget(bubbleSizeLabel);
  bubbleComboTrackBar = new Tcombotrackbar;
  frame.optionsColumn->addWidget(bubbleComboTrackBar);
  subtractCheck = frame.addoption(QStringLiteral("Subtract minimum"));
  frame.optionsColumn->addStretch();
}

void TternaryForm::execute() {
  TmyarrayP fresh = fetchaccepted(ternaryrefusal);
  if (!fresh) return;
  frame.newselection();
  // The selection and its map are replaced together; a map kept from the previous selection would
  // otherwise be drawn under the new rows.
  arr = std::move(fresh);
  mapfitted = false;
  map = Tternarymap();
  const bool four = arr->numcolumns == 4;
  for (QWidget* w : {static_cast<QWidget*>(fourthGroup), static_cast<QWidget*>(bubbleSizeLabel),
                     static_cast<QWidget*>(bubbleComboTrackBar), static_cast<QWidget*>(subtractCheck)})
    w->setVisible(four);
  // Comes after the loop above because it hides the bubble controls again when "Gridded map" is
  // chosen.
  columnsplot();
  frame.showwindow();
}

Tternaryoptions TternaryForm::options() const {
  Tternaryoptions o;
  o.finegrid = finegridCheck->isChecked();
  o.labels = labelsCheck->isChecked();
  o.grouplabels = grouplabelsCheck->isChecked();
  o.grouplegend = grouplegendCheck->isChecked();
  o.hulls = convexCheck->isChecked();
  o.density = densityCheck->isChecked();
  // May be true with three columns, as the hidden button keeps its state; ternaryplot heeds it
  // only with four.
  o.gridded = mapRadio->isChecked();
  o.bubblesize = bubbleComboTrackBar->value();
  o.subtract = subtractCheck->isChecked();
  return o;
}

const Tternarymap* TternaryForm::fittedmap() {
  if (!mapfitted) {
    // Set before the fit, so that a refused one is not tried again, with its message, at each
    // redraw. The map is returned even then, and its drawn flag decides whether it appears.
    mapfitted = true;
    const QString refusal = fitternarymap(*arr, map);
    if (!refusal.isEmpty()) dialogs().showerror(refusal);
  }
  M2 = map.M2;
  return &map;
}

void TternaryForm::columnsplot() {
  if (!arr) return;
  grcontext& g = frame.startgraph();
  const Tternaryoptions o = options();
  if (arr->numcolumns == 4) {
    bubbleSizeLabel->setVisible(!o.gridded);
    bubbleComboTrackBar->setVisible(!o.gridded);
    subtractCheck->setVisible(!o.gridded);
  }
  const QString stop = ternaryplot(g, *arr, o, [this] { return fittedmap(); });
  if (!stop.isEmpty()) {
    dialogs().showerror(stop);
    // Leaves without endgraph, because the graph holds only the objects added before the row of
    // zeros.
    return;
  }
  frame.endgraph();
}

void TternaryForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layout has already given the paint box its width from the window's.
  frame.fitpaintboxheight(frame.plotBox->width());
}

}  // namespace vemra
