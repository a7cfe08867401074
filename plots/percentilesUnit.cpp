/*
 * Connects the percentile drawing to its window. A selection passes the refusal test, is split
 * into groups if it is a single column, and is then held for redraws when an option changes.
 */
#include "percentilesUnit.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>

#include "percentiles.h"

namespace vemra {

TpercentilesForm::TpercentilesForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, Tframetraits(QStringLiteral("Percentile plot"), QSize(435, 402)), [this] { columnsplot(); },
            setuppercentiles) {
  QVBoxLayout* method = frame.addgroup(QStringLiteral("Method"));
  roundingRadio = new QRadioButton(QStringLiteral("Rounding"));
  interpolRadio = new QRadioButton(QStringLiteral("Interpolation"));
  roundingRadio->setChecked(true);
  method->addWidget(roundingRadio);
  method->addWidget(interpolRadio);
  flipCheck = frame.addoption(QStringLiteral("Flip axes"));
  frame.optionsColumn->addStretch();
  numbersGrid = frame.results->addgrid(QStringLiteral("Numbers"));
  // The two buttons exclude each other, so one connection catches a change either way; connecting
  // both would draw twice.
  connect(roundingRadio, &QRadioButton::toggled, this, [this] { columnsplot(); });
}

void TpercentilesForm::execute() {
  TcolumnsP fresh = fetchplotcolumns(percentilesrefusal);
  // Leaves before anything held is touched.
  if (!fresh) return;
  if (fresh->numcolumns == 1) {
    TcolumnsP split;
    document().getgroups_ascolumns(fresh, split);
    fresh = std::move(split);
  }
  frame.newselection();
  columns = std::move(fresh);
  columnsplot();
  frame.showwindow();
}

void TpercentilesForm::columnsplot() {
  // An option can be changed before the first selection, when there is nothing to draw.
  if (!columns) return;
  percentilesplot(frame.startgraph(), *numbersGrid, *columns, interpolRadio->isChecked(), flipCheck->isChecked());
  frame.endgraph();
}

}  // namespace vemra
