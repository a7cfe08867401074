/*
 * Shows the Rayleigh spectrum of one column of event times as a graph and a table. execute()
 * stores the sorted times, compute() runs the simulations on a background task, and its completion
 * stores the result and refreshes both views. Changing the gamma shape or the wrapping correction
 * computes anew, while drawing works from the stored result alone.
 */
#include "pointperiodsUnit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/serieswindow.h>
#include <kit/windowkit.h>
#include <numerics/descriptive.h>
#include <numerics/numbertext.h>
#include <numerics/sorting.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

namespace vemra {

namespace {

// The minimum of 4 fits the trial periods, which run from the mean gap T / (N - 1) to T / 3: with
// 4 events the two ends coincide, and with 3 the gap T / 2 would already lie above the upper end.
// Equal times would leave no span and thus no period to fold on.
QString eventsrefusal(const Tcolumns& c) {
  if (c.numcolumns == 0) return QStringLiteral("No data selected");
  if (c.numcolumns > 1) return QStringLiteral("One column of event times must be selected");
  const Tcolumn& events = *c.columnlist.front();
  if (events.n < 4) return QStringLiteral("At least 4 event times required");
  if (equalwithinrounding(events.vec, events.nall)) return QStringLiteral("The event times must not all be equal");
  return {};
}

}  // namespace

TpointspectrumForm::TpointspectrumForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("Point events spectrum"), QSize(419, 380),
                              QStringLiteral("pointspectrum.html")),
            [this] { columnsplot(); }, seriesgraphsetup(QStringLiteral("Period"), QStringLiteral("R"))) {
  QVBoxLayout* shape = frame.addgroup(QStringLiteral("Gamma shape"));
  gamma1Radio = new QRadioButton(QStringLiteral("k=1 (exponential)"));
  gamma2Radio = new QRadioButton(QStringLiteral("k=2"));
  gamma3Radio = new QRadioButton(QStringLiteral("k=3"));
  for (QRadioButton* radio : {gamma1Radio, gamma2Radio, gamma3Radio}) {
    shape->addWidget(radio);
    // A change of choice toggles two buttons, one off and one on; reacting only to the latter
    // starts one computation instead of two.
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      if (on) compute();
    });
  }
  // The signal is already connected, so this enters compute() before wrapCheck, busy and task are
  // set. Only its N == 0 test, which comes first, keeps them from being used, so N must still be 0
  // here.
  gamma1Radio->setChecked(true);
  wrapCheck = addcheck(frame.optionsColumn, QStringLiteral("Wrapping correction"), true);
  connect(wrapCheck, &QCheckBox::toggled, this, [this] { compute(); });
  sigCheck = frame.addoption(QStringLiteral("95% significance"), true);
  phaseCheck = frame.addoption(QStringLiteral("Phases"));
  frame.optionsColumn->addStretch();
  periodGrid = addseriesgrid(frame, 4, 100);
  busy = addframebusystate(this, frame, {gamma1Radio, gamma2Radio, gamma3Radio, wrapCheck});
  task = new Tbackgroundtask(busy);
  frame.buttons->graphButton->setEnabled(false);
}

void TpointspectrumForm::execute() {
  TcolumnsP fresh = fetchplotcolumns(eventsrefusal);
  if (!fresh) return;
  const Tcolumn& c = *fresh->columnlist.front();
  TarrayD times(c.n + 1);
  std::int32_t count = 0;
  // Missing values are left out, so count, not c.nall, is the number of events from here on.
  for (std::int32_t i = 1; i <= c.nall; ++i)
    if (!ismissing(c.vec[i])) times[++count] = c.vec[i];
  // The spectrum takes the first time as origin and last minus first as span, which holds only for
  // ascending times.
  heapsort(count, times);
  columns = std::move(fresh);
  vec = std::move(times);
  N = count;
  frame.showwindow();
  compute();
}

void TpointspectrumForm::compute() {
  // The order matters: N is tested before busy is dereferenced, because the constructor gets here
  // before busy exists.
  if (N == 0 || busy->processing()) return;
  const std::int32_t shape = gamma3Radio->isChecked() ? 3 : gamma2Radio->isChecked() ? 2 : 1;
  const bool wrap = wrapCheck->isChecked();
  task->startreporting(
      [t = vec, n = N, shape, wrap](const Tbackgroundtask::Treporter& reporter) {
        // Progress arrives every 50 of the 1000 runs, thus in steps of 5 percent.
        return pointspectrum(t, n, shape, wrap, [&reporter](int percent) { reporter.progress(percent); });
      },
      [this](Tpointspectrum& found) {
        result = std::move(found);
        frame.buttons->graphButton->setEnabled(true);
        columnsplot();
        filltable();
      });
}

void TpointspectrumForm::columnsplot() {
  // Until the first result arrives there is nothing to draw, and the graph is left as it is.
  if (result.periodvec.empty()) return;
  grcontext& g = frame.startgraph();
  const bool phases = phaseCheck->isChecked();
  g.ylabeltext = phases ? QStringLiteral("Phase") : QStringLiteral("R");
  updatescale(g);
  const std::int32_t n = pointspectrumperiods;
  bool drawn;
  if (phases) {
    // Phases are plotted as times, within half a period of the first event: with period 10, first
    // event at 3 and an angle of a quarter turn, the value is 10 / 4 + 3 = 5.5.
    drawn = addfinitepolyline(g, result.periodvec, result.phasevec, n, claGreen);
  } else {
    drawn = addfinitepolyline(g, result.periodvec, result.Rvec, n, claBlue);
    // The call stands left of the || so that the level is added even when the R curve was drawn;
    // the other way round, short-circuiting would skip it.
    if (sigCheck->isChecked()) drawn = addfinitepolyline(g, result.periodvec, result.sigvec, n, claRed) || drawn;
  }
  if (drawn) {
    autoscale(g, false, true);
    // Set after autoscale, so that the period axis starts at 0 rather than at the mean gap, the
    // shortest trial period.
    g.xscalestart = 0;
    updatescale(g);
  }
  frame.endgraph();
}

void TpointspectrumForm::filltable() {
  const QChar separator = decimalseparator();
  // The table takes all four series whatever the options show, one row per trial period.
  fillseriesgrid(*periodGrid,
                 {QStringLiteral("Period"), QStringLiteral("R"), QStringLiteral("95% level"), QStringLiteral("Phase")},
                 {&result.periodvec, &result.Rvec, &result.sigvec, &result.phasevec}, pointspectrumperiods,
                 [separator](double x) { return generalfloattext(x, 6, 2, separator); });
}

}  // namespace vemra
