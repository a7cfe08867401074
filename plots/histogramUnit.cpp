#include "histogramUnit.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <kit/document.h>
#include <kit/windowkit.h>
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
  histogram = new Thistogramcontrols(frame.optionsColumn, true, [this] {
    columnsplot();
    fillgrid();
  });
  confidenceCheck = frame.addoption(QStringLiteral("95% confidence"));
  frame.optionsColumn->insertWidget(frame.optionsColumn->indexOf(histogram->normalCheck), confidenceCheck);
  bihistogramCheck = frame.addoption(QStringLiteral("Bihistogram"));
  bihistogramCheck->setEnabled(false);
  frame.optionsColumn->addStretch();
  numbersGrid = frame.results->addgrid(QStringLiteral("Numbers"));
}

void ThistogramForm::execute() {
  TcolumnsP fresh = fetchcolumns();
  if (!fresh) return;
  if (fresh->numcolumns == 1) {
    TcolumnsP split;
    document().getgroups_ascolumns(fresh, split);
    fresh = std::move(split);
  }
  if (const QString refusal = histogramrefusal(*fresh); !refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  frame.newselection();
  columns = std::move(fresh);
  int bins = 2;
  double start = 0, end = 0;
  histogramrange(*columns, bins, start, end);
  histogram->setvalues(bins, start, end, floattostr(start), floattostr(end));
  {
    const QSignalBlocker quiet(bihistogramCheck);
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
  o.bins = histogram->numbins;
  o.start = histogram->startbin;
  o.end = histogram->endbin;
  o.confidence = confidenceCheck->isChecked();
  o.normal = histogram->normalCheck->isChecked();
  o.kernel = histogram->kernelCheck->isChecked();
  o.flip = histogram->flipCheck->isChecked();
  o.bihistogram = bihistogramCheck->isChecked();
  histogramplot(frame.startgraph(), *columns, o);
  frame.endgraph();
}

void ThistogramForm::fillgrid() {
  if (columns) histogramnumbers(*numbersGrid, *columns, histogram->numbins, histogram->startbin, histogram->endbin);
}

}  // namespace vemra
