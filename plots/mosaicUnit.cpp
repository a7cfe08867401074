/*
 * Shows a table of counts as a mosaic and redraws it whenever an option changes. A new selection
 * is turned into a table once, in execute, and kept; columnsplot then reads the controls afresh at
 * each call and draws from that held table, so option changes never fetch data again.
 */
#include "mosaicUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <kit/windowkit.h>

namespace vemra {

namespace {

Tframetraits mosaictraits() {
  Tframetraits t(QStringLiteral("Mosaic plot"), QSize(404, 375));
  t.panzoom = false;
  return t;
}

}  // namespace

TmosaicForm::TmosaicForm(QWidget* owner)
    : QWidget(owner, Qt::Window), frame(this, mosaictraits(), [this] { columnsplot(); }, setupmosaic) {
  spacingTrack = new QSlider(Qt::Horizontal);
  spacingTrack->setRange(0, 5);
  // Set before the connection below, so the starting value triggers no drawing.
  spacingTrack->setValue(2);
  frame.optionsColumn->addWidget(spacingTrack);
  spacingLabel = new QLabel(mosaicspacingtext(2));
  frame.optionsColumn->addWidget(spacingLabel);
  connect(spacingTrack, &QSlider::valueChanged, this, [this] { columnsplot(); });
  noneRadio = new QRadioButton(QStringLiteral("None"));
  givenRadio = new QRadioButton(QStringLiteral("Given values"));
  percentRadio = new QRadioButton(QStringLiteral("Percentages"));
  noneRadio->setChecked(true);
  for (QRadioButton* r : {noneRadio, givenRadio, percentRadio}) {
    frame.optionsColumn->addWidget(r);
    connect(r, &QRadioButton::toggled, this, [this](bool checked) {
      // Switching radios toggles two buttons, one off and one on; reacting only to the one
      // switched on gives a single redraw.
      if (checked) columnsplot();
    });
  }
  hidezeroCheck = frame.addoption(QStringLiteral("Hide zero cells"));
  frame.optionsColumn->addStretch();
}

void TmosaicForm::execute() {
  TmyarrayP fresh = fetchaccepted(mosaicrefusal);
  if (!fresh) return;
  frame.newselection();
  // The table is built from fresh before the move below empties that pointer.
  table = mosaictable(*fresh);
  arr = std::move(fresh);
  columnsplot();
  frame.showwindow();
}

void TmosaicForm::columnsplot() {
  // Controls can fire before a first selection exists; there is nothing to draw then.
  if (!arr) return;
  grcontext& g = frame.startgraph();
  spacingLabel->setText(mosaicspacingtext(spacingTrack->value()));
  Tmosaicoptions o;
  o.spacing = spacingTrack->value();
  o.annotation = givenRadio->isChecked() ? 1 : percentRadio->isChecked() ? 2 : 0;
  o.hidezero = hidezeroCheck->isChecked();
  mosaicplot(g, table, o);
  frame.endgraph();
}

}  // namespace vemra
