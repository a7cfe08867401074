#include "histogramUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <app/mainUnit.h>
#include <app/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>

namespace vemra {

namespace {

Tframetraits histogramtraits() {
  Tframetraits t(QStringLiteral("Histogram"), QSize(428, 402));
  t.helppage = QStringLiteral("histogram.html");
  t.plotcaption = QStringLiteral("Histogram");
  return t;
}

}  // namespace

ThistogramForm::ThistogramForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, histogramtraits(), [this] { columnsplot(); }, [](grcontext& g) { g.axes = true; }) {
  frame.Panel2->addWidget(new QLabel(QStringLiteral("Bins:")));
  binsSpin = new QSpinBox;
  binsSpin->setRange(1, 1000);
  frame.Panel2->addWidget(binsSpin);
  frame.Panel2->addWidget(new QLabel(QStringLiteral("Start:")));
  startEdit = new QLineEdit;
  frame.Panel2->addWidget(startEdit);
  frame.Panel2->addWidget(new QLabel(QStringLiteral("End:")));
  endEdit = new QLineEdit;
  frame.Panel2->addWidget(endEdit);
  confidenceCheck = frame.addoption(QStringLiteral("95% confidence"));
  normalCheck = frame.addoption(QStringLiteral("Fit normal"));
  kernelCheck = frame.addoption(QStringLiteral("Kernel density"));
  flipCheck = frame.addoption(QStringLiteral("Flip axes"));
  bihistogramCheck = frame.addoption(QStringLiteral("Bihistogram"));
  bihistogramCheck->setEnabled(false);
  frame.Panel2->addStretch();
  numbersGrid = frame.results->addgrid(QStringLiteral("Numbers"));

  connect(binsSpin, &QSpinBox::valueChanged, this, [this](int value) {
    numbins = value;
    columnsplot();
    fillgrid();
  });
  connect(startEdit, &QLineEdit::textChanged, this, [this](const QString& t) { boundedited(t, startbin); });
  connect(endEdit, &QLineEdit::textChanged, this, [this](const QString& t) { boundedited(t, endbin); });
}

void ThistogramForm::boundedited(const QString& text, double& bound) {
  double value = 0;
  if (!texttofinite(text, localedecimalseparator(), value)) return;
  bound = value;
  columnsplot();
  fillgrid();
}

void ThistogramForm::execute() {
  TcolumnsP fresh = fetchcolumns();
  if (!fresh) return;
  if (fresh->numcolumns == 1) {
    TcolumnsP split;
    mainForm->getgroups_ascolumns(fresh, split);
    fresh = std::move(split);
  }
  if (const QString refusal = histogramrefusal(*fresh); !refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  frame.newselection();
  columns = std::move(fresh);
  histogramrange(*columns, numbins, startbin, endbin);
  {
    const QSignalBlocker quietbins(binsSpin), quietstart(startEdit), quietend(endEdit),
        quietbi(bihistogramCheck);
    binsSpin->setValue(numbins);
    numbins = binsSpin->value();
    startEdit->setText(floattostr(startbin));
    endEdit->setText(floattostr(endbin));
    if (columns->numcolumns != 2) bihistogramCheck->setChecked(false);
    bihistogramCheck->setEnabled(columns->numcolumns == 2);
  }
  columnsplot();
  fillgrid();
  frame.showwindow();
}

void ThistogramForm::columnsplot() {
  if (!columns) return;
  Thistogramoptions o;
  o.bins = numbins;
  o.start = startbin;
  o.end = endbin;
  o.confidence = confidenceCheck->isChecked();
  o.normal = normalCheck->isChecked();
  o.kernel = kernelCheck->isChecked();
  o.flip = flipCheck->isChecked();
  o.bihistogram = bihistogramCheck->isChecked();
  histogramplot(frame.startgraph(), *columns, o);
  frame.endgraph();
}

void ThistogramForm::fillgrid() {
  if (columns) histogramnumbers(*numbersGrid, *columns, numbins, startbin, endbin);
}

}  // namespace vemra
