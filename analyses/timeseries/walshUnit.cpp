/*
 * Turns one selected column into a sequency power spectrum and shows it as labels, a plot and a
 * table. execute() fetches the values and runs walshspectrum() on the background task; the
 * hand-back stores series and spectrum, and compute() then fills the labels, plot and table from
 * them. Drawing and filling the table read the stored spectrum, so a redraw does not repeat the
 * transform.
 */
#include "walshUnit.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <kit/serieswindow.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>

#include "onecolumnwindow.h"

namespace vemra {

TwalshForm::TwalshForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("Walsh-Hadamard transform"), QSize(419, 380), QStringLiteral("walsh.html")),
            [this] { columnsplot(); }, seriesgraphsetup(QStringLiteral("Sequency"), QStringLiteral("Power"))) {
  auto* form = new QFormLayout;
  fLabel = addvaluelabel(form, QStringLiteral("Peak sequency:"));
  powLabel = addvaluelabel(form, QStringLiteral("Peak power:"));
  frame.optionsColumn->addLayout(form);
  frame.optionsColumn->addStretch();
  spectrumGrid = addseriesgrid(frame, 2, 100);
  busy = addframebusystate(this, frame);
  task = new Tbackgroundtask(busy);
}

void TwalshForm::execute() {
  std::vector<double> values;
  if (!fetchonecolumn(4, QStringLiteral("At least four values must be given"), values)) return;
  auto series = std::make_shared<std::vector<double>>(std::move(values));
  // The worker reads the series through a shared pointer, so vec and spectrum stay as they were
  // until the hand-back moves the new ones in.
  task->start([series] { return walshspectrum(*series); },
              [this, series](Twalshspectrum& found) {
                if (!showrunboxes({}, found.refusal)) return;
                vec = std::move(*series);
                spectrum = std::move(found);
                compute();
                frame.showwindow();
              });
}

void TwalshForm::compute() {
  const auto number = [](double x) { return myfloat(x, 4, 2); };
  fLabel->setText(number(spectrum.xaxis[spectrum.peak]));
  powLabel->setText(number(spectrum.sequency[spectrum.peak]));
  columnsplot();
  filltable();
}

void TwalshForm::columnsplot() {
  // The frame calls this for redraws too; a length of 0 means that no spectrum has been stored
  // yet.
  if (spectrum.L == 0) return;
  grcontext& g = frame.startgraph();
  updatescale(g);
  // Half the length plus one points are drawn, as in the table: a length of 8 gives 5.
  if (addfinitepolyline(g, spectrum.xaxis, spectrum.sequency, spectrum.L / 2 + 1, claBlue)) autoscale(g, false, true);
  frame.endgraph();
}

void TwalshForm::filltable() {
  fillseriesgrid(*spectrumGrid, {QStringLiteral("Sequency"), QStringLiteral("Power")},
                 {&spectrum.xaxis, &spectrum.sequency}, spectrum.L / 2 + 1,
                 [](double x) { return myfloat(x, 5, 2); });
}

}  // namespace vemra
