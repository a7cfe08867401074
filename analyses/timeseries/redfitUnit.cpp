/*
 * Drives the red-noise test from a window and shows its outcome as labels, plot and table. Loading
 * and computing are separate: execute checks, centres and sorts the selected series into the
 * members, and compute hands copies of it with the chosen options to the background task. When a
 * complete result set comes back it replaces the one held, and showresult refreshes the controls,
 * the curves and the grid from it. Drawing reads the held set and its own options, not the option
 * boxes, which may have been changed since the run.
 */
#include "redfitUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/resulthint.h>
#include <kit/runboxes.h>
#include <kit/serieswindow.h>
#include <kit/windowkit.h>
#include <numerics/descriptive.h>
#include <numerics/roundingzero.h>
#include <numerics/sorting.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "lomb.h"

namespace vemra {

namespace {

// Checked in execute before the series is centred and sorted, so a longer selection costs no
// further work.
constexpr std::int32_t redfitmaxpoints = 6000;

// A spectrum times a factor, [1..n].
TarrayD redfitscaled(const TarrayD& y, std::int32_t n, double factor) {
  // The chi-square levels are the theoretical spectrum times one factor; plot and table both form
  // them here, so they agree. Slot 0 is left unused.
  TarrayD out(n + 1);
  for (std::int32_t k = 1; k <= n; ++k) out[k] = factor * y[k];
  return out;
}

}  // namespace

// The pointer members have no initial values, so the builders must run before anything uses the
// widgets. result is declared ahead of frame in the class and is therefore constructed, with nout
// 0, before the frame receives the redraw callback.
TredfitForm::TredfitForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("REDFIT spectral analysis"), QSize(459, 414),
                              QStringLiteral("redfit.html")),
            [this] { columnsplot(); }, seriesgraphsetup(QStringLiteral("Frequency"), QStringLiteral("Power"))) {
  sethint(frame.plotBox, QString::fromLatin1(computehint));
  addoptions();
  addlevelboxes();
  addvaluelabels();
  frame.optionsColumn->addStretch();
  spectrumGrid = addseriesgrid(frame, 12, 90);
  // Comes after addoptions, which creates the four controls passed here, and before the task,
  // which is built on the busy state.
  busy = addframebusystate(this, frame, {monteCheck, ofacSpinBox, winCombo, segSpinBox});
  task = new Tbackgroundtask(busy);
}

void TredfitForm::addoptions() {
  auto* form = new QFormLayout;
  winCombo = new QComboBox;
  // compute passes the index of the entry as iwin, and winbw and getdof look up their tables with
  // it. The order must stay that of the window codes, or a name would run with another window's
  // weights.
  winCombo->addItems({QStringLiteral("Rectangle"), QStringLiteral("Welch"), QStringLiteral("Hanning"),
                      QStringLiteral("Triangle"), QStringLiteral("Blackman-Harris")});
  form->addRow(QStringLiteral("Window:"), winCombo);
  ofacSpinBox = new QSpinBox;
  // The lower bound matters: redfitlayout divides by the oversampling factor.
  ofacSpinBox->setRange(1, 64);
  ofacSpinBox->setValue(2);
  form->addRow(QStringLiteral("Oversample:"), ofacSpinBox);
  segSpinBox = new QSpinBox;
  // More segments mean shorter ones: 100 points give segments of 100 for 1, 66 for 2 and 18 for
  // 10. redfitcompute refuses segments of 4 points or fewer.
  segSpinBox->setRange(1, 10);
  segSpinBox->setValue(2);
  form->addRow(QStringLiteral("Segments:"), segSpinBox);
  frame.optionsColumn->addLayout(form);
  monteCheck = new QCheckBox(QStringLiteral("Monte Carlo"));
  frame.optionsColumn->addWidget(monteCheck);
  computeButton = new QPushButton(QStringLiteral("Compute"));
  connect(computeButton, &QPushButton::clicked, this, [this] { compute(); });
  frame.optionsColumn->addWidget(computeButton);
}

void TredfitForm::addlevelboxes() {
  significanceExpander = new QToolButton;
  significanceExpander->setText(QStringLiteral("Significance lines"));
  // Being checkable, the button itself holds the open or closed state, and its toggled signal
  // drives the panel.
  significanceExpander->setCheckable(true);
  significanceExpander->setArrowType(Qt::RightArrow);
  significanceExpander->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  significanceExpander->setAutoRaise(true);
  setdisplayonly({significanceExpander});
  frame.optionsColumn->addWidget(significanceExpander);
  auto* lines = new QWidget;
  auto* column = new QVBoxLayout(lines);
  column->setContentsMargins(12, 0, 0, 0);
  AR1Check = frame.addoption(QStringLiteral("Theoretical AR(1)"), false, column);
  chi80Check = frame.addoption(QStringLiteral("80% level chi2"), false, column);
  chi90Check = frame.addoption(QStringLiteral("90% level chi2"), false, column);
  chi95Check = frame.addoption(QStringLiteral("95% level chi2"), false, column);
  chi99Check = frame.addoption(QStringLiteral("99% level chi2"), false, column);
  chicritCheck = frame.addoption(QStringLiteral("Critical level chi2"), false, column);
  mc80Check = frame.addoption(QStringLiteral("80% Monte Carlo"), false, column);
  mc90Check = frame.addoption(QStringLiteral("90% Monte Carlo"), false, column);
  mc95Check = frame.addoption(QStringLiteral("95% Monte Carlo"), false, column);
  mc99Check = frame.addoption(QStringLiteral("99% Monte Carlo"), false, column);
  // Disabled until showresult meets a result computed with Monte Carlo, as no such levels exist
  // before.
  for (QCheckBox* box : {mc80Check, mc90Check, mc95Check, mc99Check}) box->setEnabled(false);
  // Hidden to match the unchecked button and its right-pointing arrow.
  lines->setVisible(false);
  frame.optionsColumn->addWidget(lines);
  connect(significanceExpander, &QToolButton::toggled, this, [this, lines](bool open) {
    lines->setVisible(open);
    significanceExpander->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    // Once the layouts have taken in the opened lines, the window grows
    // where they need more height.
    frame.results->updateGeometry();
    // A zero timer runs after the events now pending. With this as its context the call is dropped
    // if the window is destroyed first. The window is made taller here but not shrunk when the
    // panel closes.
    QTimer::singleShot(0, this, [this] {
      if (height() < minimumSizeHint().height()) resize(width(), minimumSizeHint().height());
    });
  });
}

void TredfitForm::addvaluelabels() {
  auto* form = new QFormLayout;
  tauLabel = addvaluelabel(form, QStringLiteral("tau:"));
  bwLabel = addvaluelabel(form, QStringLiteral("Bandwidth:"));
  alLabel = addvaluelabel(form, QStringLiteral("False-alarm:"));
  redtestCaption = new QLabel(QStringLiteral("Red-noise test:"));
  form->addRow(redtestCaption);
  runsLabel = addvaluelabel(form, QStringLiteral("Runs:"));
  runsintLabel = addvaluelabel(form, QStringLiteral("5% interval:"));
  // The form layout made these captions itself; they are kept so that showruns can grey them out
  // with the test.
  runsCaption = form->labelForField(runsLabel);
  runsintCaption = form->labelForField(runsintLabel);
  // The placeholder stands until a run supplies a value.
  for (QLabel* label : {tauLabel, bwLabel, alLabel, runsLabel, runsintLabel}) label->setText(QStringLiteral("-"));
  frame.optionsColumn->addLayout(form);
}

// Works on local copies throughout and moves them into the members after the last check, so a
// refusal at any step leaves the earlier series whole. The result held is not cleared: the plot
// keeps showing the last run until the next one completes.
void TredfitForm::execute() {
  TcolumnsP fresh = fetchrowcolumns(2);
  if (!fresh) return;
  TarrayD times, values;
  std::int32_t n = 0;
  // An empty text means success; the later checks run while it stays empty, so the first refusal
  // found is the one shown.
  QString refusal = loadtimeseries(*fresh, times, values, n);
  if (refusal.isEmpty() && n > redfitmaxpoints) refusal = QStringLiteral("Max N=6000 for REDFIT");
  if (refusal.isEmpty()) {
    // Values equal within rounding (0.3 beside 0.1 + 0.2) are a constant,
    // centred to 0: their deviations from the rounded mean, a few units in
    // their last place, would be estimated as a series of their own.
    const bool constant = equalwithinrounding(values, n);
    // The mean does not depend on the order, so centring can precede the sort: 2, 4, 9 become -3,
    // -1, 4.
    const double mean = vecmean(values);
    for (std::int32_t i = 1; i <= n; ++i) values[i] = constant ? 0.0 : values[i] - mean;
    // Carries the values along with their times. Sorting first lets the duplicate check below
    // compare neighbours alone, and makear1 needs the positive steps that result.
    heapsort2(n, times, values);
    // Times equal within rounding (0.3 beside 0.1 + 0.2) are duplicates.
    for (std::int32_t i = 2; i <= n && refusal.isEmpty(); ++i)
      if (rangewithinrounding(times[i - 1], times[i])) refusal = QStringLiteral("Duplicate time values not supported");
  }
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  // The four members change together, so np fits both arrays.
  columns = std::move(fresh);
  np = n;
  t = std::move(times);
  x = std::move(values);
  frame.showwindow();
}

// np is 0 until execute has accepted a series.
void TredfitForm::compute() {
  if (busy->processing() || np == 0) return;
  // The fields follow the order of Tredfitoptions: ofac, n50, iwin, mctest. The controls are read
  // once here, so the run and the result describe the same settings.
  const Tredfitoptions options{double(ofacSpinBox->value()), segSpinBox->value(), winCombo->currentIndex(),
                               monteCheck->isChecked()};
  // tau is shown as soon as it is known, before the simulations, through the
  // task's reports; a stopped run shows the tau of the results kept.
  const QString shownTau = tauLabel->text();
  // The job captures its own copies of the series and options and does not read the members while
  // it runs.
  task->startreporting(
      [this, times = t, values = x, n = np, options](const Tbackgroundtask::Treporter& reporter) {
        // Filled by reference while the run goes on, which is how the progress callback sees tau;
        // it stays 0, and unreported, until the estimate is made.
        Tredfitresult fresh;
        redfitcompute(times, values, n, options, fresh, [this, &reporter, &fresh](int percent) {
          if (fresh.tau > 0)
            reporter.report([this, tau = fresh.tau] { tauLabel->setText(myfloat(tau, 5, 2)); });
          reporter.progress(percent);
        });
        return fresh;
      },
      [this](Tredfitresult& fresh) {
        const bool complete = showtauwarnings(fresh);
        // Written ahead of the refusal check, since a run stopped at a chi-square quantile still
        // has a valid tau to show.
        if (fresh.tau > 0) tauLabel->setText(myfloat(fresh.tau, 5, 2));
        if (!complete) return;
        // Reached by complete runs alone; after a refusal the previous set, its plot and its table
        // remain.
        result = std::move(fresh);
        showresult();
      },
      [this, shownTau] { tauLabel->setText(shownTau); });
}

// The persistence estimate's warnings: with its failure in one error box, so
// that a failed run shows one message; as messages before the results of a
// run that went on. True when there is no refusal.
bool TredfitForm::showtauwarnings(const Tredfitresult& found) {
  if (!found.refusal.isEmpty()) {
    showinonebox(QStringList(found.warnings) << found.refusal);
    return false;
  }
  for (const QString& warning : found.warnings) dialogs().showmessage(warning);
  return true;
}

void TredfitForm::showresult() {
  showruns(result.showruns());
  if (result.showruns()) {
    runsLabel->setText(QString::number(result.runs));
    runsintLabel->setText(QStringLiteral("%1-%2").arg(result.runslower).arg(result.runsupper));
  }
  for (QCheckBox* box : {mc80Check, mc90Check, mc95Check, mc99Check}) {
    if (!result.options.mctest) {
      // Unchecking would emit the box's signals while the set is half shown; the plot is drawn
      // once further down. The blocker ends with this block.
      const QSignalBlocker quiet(box);
      box->setChecked(false);
    }
    box->setEnabled(result.options.mctest);
  }
  bwLabel->setText(myfloat(result.bandwidth, 4, 2));
  alLabel->setText(myfloat(result.falsealarm, 4, 2));
  // Follows the loop above because the plot reads the check boxes, and stale Monte Carlo boxes
  // have to be cleared by then.
  columnsplot();
  fillgrid();
}

// The captions are greyed but stay in place, while the numbers are hidden; texts from an earlier
// run may remain in the hidden labels.
void TredfitForm::showruns(bool shown) {
  for (QWidget* caption : {static_cast<QWidget*>(redtestCaption), runsCaption, runsintCaption}) caption->setEnabled(shown);
  runsLabel->setVisible(shown);
  runsintLabel->setVisible(shown);
}

void TredfitForm::columnsplot() {
  const Tredfitresult& r = result;
  // Before the first complete run the arrays are empty, and a redraw request ends here.
  if (r.nout == 0) return;
  grcontext& g = frame.startgraph();
  updatescale(g);
  // With Monte Carlo the corrected spectrum is drawn, because those levels were divided by the
  // same correction. Otherwise the correction rests on a single simulated series and the
  // uncorrected spectrum is shown.
  addfinitepolyline(g, r.freq, r.options.mctest ? r.gxxc : r.gxx, r.nout, claBlack);
  if (AR1Check->isChecked()) addfinitepolyline(g, r.freq, r.gredth, r.nout, claRed);
  const std::pair<QCheckBox*, double> chi[] = {{chi80Check, r.fac80}, {chi90Check, r.fac90}, {chi95Check, r.fac95},
                                               {chi99Check, r.fac99}, {chicritCheck, r.faccrit}};
  for (const auto& [box, factor] : chi)
    if (box->isChecked()) addfinitepolyline(g, r.freq, redfitscaled(r.gredth, r.nout, factor), r.nout, claGreen);
  // The level arrays are filled for Monte Carlo runs alone, so their boxes are not consulted
  // otherwise.
  if (r.options.mctest) {
    const std::pair<QCheckBox*, const TarrayD*> mc[] = {
        {mc80Check, &r.ci80}, {mc90Check, &r.ci90}, {mc95Check, &r.ci95}, {mc99Check, &r.ci99}};
    for (const auto& [box, level] : mc)
      if (box->isChecked()) addfinitepolyline(g, r.freq, *level, r.nout, claRed);
  }
  autoscale(g, false, true);
  frame.endgraph();
}

void TredfitForm::fillgrid() {
  const Tredfitresult& r = result;
  QStringList headers = {QStringLiteral("Freq"),     QStringLiteral("Power"),    QStringLiteral("Theor.AR(1)"),
                         QStringLiteral("chi2 80%"), QStringLiteral("chi2 90%"), QStringLiteral("chi2 95%"),
                         QStringLiteral("chi2 99%"), QStringLiteral("chi2 crit.")};
  // A named array rather than temporaries: data keeps pointers to these columns until the grid has
  // been filled.
  const TarrayD levels[] = {redfitscaled(r.gredth, r.nout, r.fac80), redfitscaled(r.gredth, r.nout, r.fac90),
                            redfitscaled(r.gredth, r.nout, r.fac95), redfitscaled(r.gredth, r.nout, r.fac99),
                            redfitscaled(r.gredth, r.nout, r.faccrit)};
  // Headers and columns are matched by position, so both lists must grow in the same order: 8
  // entries, or 12 with Monte Carlo.
  std::vector<const TarrayD*> data = {&r.freq, r.options.mctest ? &r.gxxc : &r.gxx, &r.gredth};
  for (const TarrayD& level : levels) data.push_back(&level);
  if (r.options.mctest) {
    headers << QStringLiteral("MoCa 80%") << QStringLiteral("MoCa 90%") << QStringLiteral("Moca 95%")
            << QStringLiteral("Moca 99%");
    data.insert(data.end(), {&r.ci80, &r.ci90, &r.ci95, &r.ci99});
  }
  // Set for each result, so that a run without Monte Carlo after one with it drops the four extra
  // columns.
  spectrumGrid->setcolcount(static_cast<int>(headers.size()));
  for (int c = 0; c < headers.size(); ++c) spectrumGrid->setcolwidth(c, 90);
  fillseriesgrid(*spectrumGrid, headers, data, r.nout, [](double v) { return myfloat(v, 5, 2); });
}

}  // namespace vemra
