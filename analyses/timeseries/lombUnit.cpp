/*
 * Fetches two columns, turns them into a time series, and runs the Lomb periodogram on it in the
 * background. The job owns its copies of the series, and the hand-back stores the outcome in the
 * form's result, from which the labels, plot and table are filled. The plot can also be redrawn
 * through the frame's callback, without a new run.
 */
#include "lombUnit.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

#include <graph/lines.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/serieswindow.h>
#include <kit/windowkit.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

namespace vemra {

TspectralForm::TspectralForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, tabbedframetraits(QStringLiteral("Lomb periodogram"), QSize(419, 378), QStringLiteral("periodogram.html")),
            [this] { columnsplot(); }, seriesgraphsetup(QStringLiteral("Frequency"), QStringLiteral("Power"))) {
  auto* form = new QFormLayout;
  fLabel = addvaluelabel(form, QStringLiteral("Peak freq:"));
  powLabel = addvaluelabel(form, QStringLiteral("Peak power:"));
  pLabel = addvaluelabel(form, QStringLiteral("p(random):"));
  p01LineLabel = addvaluelabel(form, QStringLiteral("p<0.01 line:"));
  p05LineLabel = addvaluelabel(form, QStringLiteral("p<0.05 line:"));
  frame.optionsColumn->addLayout(form);
  frame.optionsColumn->addStretch();
  spectrumGrid = addseriesgrid(frame, 2, 150);
  busy = addframebusystate(this, frame);
  task = new Tbackgroundtask(busy);
}

void TspectralForm::execute() {
  TcolumnsP fresh = fetchrowcolumns(2);
  if (!fresh) return;
  TarrayD x, y;
  std::int32_t n = 0;
  QString refusal = loadtimeseries(*fresh, x, y, n);
  if (refusal.isEmpty()) refusal = prepareperiodseries(x, y, n);
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  // Reached only once both checks have passed. The window opens before the run ends, so until the
  // hand-back it still shows the previous result or none.
  columns = std::move(fresh);
  frame.showwindow();
  task->startreporting(
      [x = std::move(x), y = std::move(y), n](const Tbackgroundtask::Treporter& reporter) {
        return period(x, y, n, 8, 2, [&reporter](int percent) { reporter.progress(percent); });
      },
      [this](Tlomb& found) { showresult(found); });
}

void TspectralForm::showresult(Tlomb& found) {
  // The move comes first because the plot and the table read the member, not the argument.
  result = std::move(found);
  const auto number = [](double x) { return myfloat(x, 4, 2); };
  const double nan = std::nan("");
  // The arrays are read from index 1, so a jmax of 0 means no peak, and NaN is passed on instead
  // of element 0.
  fLabel->setText(number(result.jmax > 0 ? result.px[result.jmax] : nan));
  powLabel->setText(number(result.jmax > 0 ? result.py[result.jmax] : nan));
  pLabel->setText(number(result.prob));
  p01LineLabel->setText(number(result.sig001));
  p05LineLabel->setText(number(result.sig005));
  columnsplot();
  fillgrid();
}

void TspectralForm::columnsplot() {
  if (result.nout == 0) return;
  grcontext& g = frame.startgraph();
  updatescale(g);
  if (addfinitepolyline(g, result.px, result.py, result.nout, claBlue)) {
    autoscale(g, false, true);
    // Only the lower half of the fitted frequency range is shown: an axis ending at 0.8 is cut to
    // 0.4. This precedes the level lines, which run from 0 to the new end.
    g.xscaleend /= 2;
    addline(g, 0, result.sig001, g.xscaleend, result.sig001, 1, claRed, TStrokeDash::Dash, -1);
    addline(g, 0, result.sig005, g.xscaleend, result.sig005, 1, claRed, TStrokeDash::Dash, -1);
    g.xscalestart = 0;
    updatescale(g);
  }
  frame.endgraph();
}

void TspectralForm::fillgrid() {
  // Integer division keeps the lower half of the frequencies, as the plot does: nout = 100 lists
  // 51 rows.
  fillseriesgrid(*spectrumGrid, {QStringLiteral("Frequency"), QStringLiteral("Power")}, {&result.px, &result.py},
                 result.nout / 2 + 1, [](double x) { return myfloat(x, 5, 2); });
}

}  // namespace vemra
