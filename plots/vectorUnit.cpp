/*
 * Collects the options of an arrow plot and redraws it on demand. The constructor builds the
 * sliders and check boxes and gives the frame a callback to columnsplot. execute takes a selection
 * into arr and draws it, and columnsplot reads the controls afresh into a Tvectoroptions for
 * vectorplot. arr is the state they share: until a selection has been accepted, a redraw does
 * nothing.
 */
#include "vectorUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include <kit/windowkit.h>
#include <platform/combotrackbar.h>

#include "vectorplot.h"

namespace vemra {

namespace {

Tframetraits vectortraits() {
  Tframetraits t(QStringLiteral("Vector plot"), QSize(428, 428));
  t.newgraph = false;
  t.helppage = QStringLiteral("vectorplot.html");
  return t;
}

}  // namespace

TvectorForm::TvectorForm(QWidget* owner)
    : QWidget(owner, Qt::Window), frame(this, vectortraits(), [this] { columnsplot(); }, setupvectorplot) {
  const auto track = [this](const QString& caption, double low, double high, int decimals, double value) {
    frame.optionsColumn->addWidget(new QLabel(caption));
    auto* bar = new Tcombotrackbar;
    bar->setrange(low, high, decimals);
    bar->setvalue(value);
    frame.optionsColumn->addWidget(bar);
    // Connected after the start value is set, so building the slider does not call columnsplot
    // through this connection.
    connect(bar, &Tcombotrackbar::valueChanged, this, [this] { columnsplot(); });
    return bar;
  };
  headComboTrack = track(QStringLiteral("Head size:"), 0, 12, 0, 6);
  // The value is an exponent of ten: -1 to 1 draws the vectors at 0.1 to 10 times their length.
  scaleComboTrack = track(QStringLiteral("Scale:"), -1, 1, 2, 0);
  filledCheck = frame.addoption(QStringLiteral("Filled heads"));
  labelsCheck = frame.addoption(QStringLiteral("Labels"));
  anglesCheck = frame.addoption(QStringLiteral("Angles+lengths"));
  frame.optionsColumn->addStretch();
}

void TvectorForm::execute() {
  TmyarrayP fresh = fetchaccepted(vectorplotrefusal);
  if (!fresh) return;
  arr = std::move(fresh);
  M = arr->numrows;
  N = arr->numcolumns;
  columnsplot();
  frame.showwindow();
}

void TvectorForm::columnsplot() {
  if (!arr) return;
  grcontext& g = frame.startgraph();
  Tvectoroptions o;
  o.scale = scaleComboTrack->value();
  o.headsize = headComboTrack->value();
  o.filled = filledCheck->isChecked();
  o.labels = labelsCheck->isChecked();
  o.angles = anglesCheck->isChecked();
  vectorplot(g, *arr, o);
  frame.endgraph();
}

}  // namespace vemra
