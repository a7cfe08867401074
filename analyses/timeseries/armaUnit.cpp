/*
 * Fits an ARMA model with an optional intervention to one data column and shows curves, statistics
 * and tables. execute loads the series and starts the first fit; later changes of the boxes or
 * radio buttons lead to compute, which has startcompute hand copies of the data and settings to a
 * background task. showresult then moves the outcome into the members that filltables and
 * columnsplot read. Series are held from index 1 in arrays of n + 1 elements, and updating_ keeps
 * changes made by the code from being taken for user input.
 */
#include "armaUnit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include <graph/builders.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/serieswindow.h>
#include <kit/windowkit.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "armaintervention.h"
#include "onecolumnwindow.h"

namespace vemra {

namespace {

constexpr TalphaColor armadatacolor = claBlue, armaresidualcolor = claRed, armainterventioncolor = claGreen;
// Far wider than a usual series, so that the change handlers judge the range against n and can
// report a bad value.
constexpr int armaboxlimit = 1000000;

QString armalabelnumber(double x) { return myfloat(x, 4, 2); }
// A value that is not a number leaves its cell empty.
QString armatablenumber(double x) { return std::isnan(x) ? QString() : myfloat(x, 6, 2); }

}  // namespace

// Builds the options, the result grids and the background task. The signals are connected last, so
// that giving the controls their first values starts no fit.
TarmaForm::TarmaForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(
          this, tabbedframetraits(QStringLiteral("ARMA models"), QSize(448, 416), QStringLiteral("arma.html")),
          [this] { columnsplot(); },
          [](grcontext& g) {
            seriesgraphsetup(QStringLiteral("Time"), QStringLiteral("Signal"))(g);
            g.grid = true;
          }) {
  auto* model = new QFormLayout;
  pSpin = spinbox(0, 9, 2);
  qSpin = spinbox(0, 9, 0);
  model->addRow(QStringLiteral("AR coeffs"), pSpin);
  model->addRow(QStringLiteral("MA coeffs"), qSpin);
  lhoodLabel = addvaluelabel(model, QStringLiteral("Log l.hood:"));
  akaLabel = addvaluelabel(model, QStringLiteral("Akaike IC:"));
  frame.optionsColumn->addLayout(model);
  dataCheck = frame.addoption(QStringLiteral("Data"), true);
  residualCheck = frame.addoption(QStringLiteral("Residual"), true);

  auto* heading = new QLabel(QStringLiteral("Intervention analysis"));
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  frame.optionsColumn->addWidget(heading);
  auto* range = new QFormLayout;
  firstnNumber = spinbox(-armaboxlimit, armaboxlimit, 1);
  lastnNumber = spinbox(-armaboxlimit, armaboxlimit, 0);
  range->addRow(QStringLiteral("First N"), firstnNumber);
  range->addRow(QStringLiteral("Last N"), lastnNumber);
  frame.optionsColumn->addLayout(range);
  // Without keyboard tracking a value counts only once typing is finished; otherwise entering 12
  // would first start a fit, or raise an error message, for 1.
  for (QSpinBox* box : {pSpin, qSpin, firstnNumber, lastnNumber}) box->setKeyboardTracking(false);
  QVBoxLayout* kind = frame.addgroup(QStringLiteral("Intervention model"));
  stepRadio = new QRadioButton(QStringLiteral("Step"));
  pulseRadio = new QRadioButton(QStringLiteral("Pulse"));
  stepRadio->setChecked(true);
  kind->addWidget(stepRadio);
  kind->addWidget(pulseRadio);
  auto* found = new QFormLayout;
  magLabel = addvaluelabel(found, QStringLiteral("Magnitude:"));
  errLabel = addvaluelabel(found, QStringLiteral("Stand. error:"));
  deltaLabel = addvaluelabel(found, QStringLiteral("Delta:"));
  frame.optionsColumn->addLayout(found);
  interventCheck = frame.addoption(QStringLiteral("Plot intervention"));
  frame.optionsColumn->addStretch();
  for (QLabel* label : {lhoodLabel, akaLabel, magLabel, errLabel, deltaLabel}) label->setText(QStringLiteral("-"));

  residualsGrid = frame.results->addgrid(QStringLiteral("Residuals"));
  coefficientsGrid = frame.results->addgrid(QStringLiteral("Coefficients"));
  optimizationGrid = frame.results->addgrid(QStringLiteral("Optimization"));
  residualsGrid->setcolcount(3);
  for (Tgrid* g : {coefficientsGrid, optimizationGrid}) g->setcolcount(2);
  for (Tgrid* g : {residualsGrid, coefficientsGrid, optimizationGrid}) {
    // Only the heading row exists until a fit succeeds.
    g->setfixedcols(0);
    g->setrowcount(1);
  }

  busy = addframebusystate(this, frame, {pSpin, qSpin, firstnNumber, lastnNumber, stepRadio, pulseRadio});
  task = new Tbackgroundtask(busy);

  auto recompute = [this] {
    // Orders may be changed before any series is loaded; there is nothing to fit then.
    if (updating_ || dat.length() == 0) return;
    compute();
  };
  connect(pSpin, &QSpinBox::valueChanged, this, recompute);
  connect(qSpin, &QSpinBox::valueChanged, this, recompute);
  for (QRadioButton* radio : {stepRadio, pulseRadio})
    connect(radio, &QRadioButton::toggled, this, [recompute](bool on) {
      // Switching between the two buttons toggles both, and only the one turned on may start the
      // fit, or it would run twice.
      if (on) recompute();
    });
  connect(firstnNumber, &QSpinBox::valueChanged, this, &TarmaForm::firstnNumberChange);
  connect(lastnNumber, &QSpinBox::valueChanged, this, &TarmaForm::lastnNumberChange);
}

void TarmaForm::execute() {
  std::vector<double> values;
  // When no column is obtained, the earlier series and its results stay as they are.
  if (!fetchonecolumn(0, QString(), values)) return;
  n = static_cast<std::int32_t>(values.size());
  dat.setlength(n + 1);
  // Sample i goes to dat[i], leaving element 0 unused.
  std::copy(values.begin(), values.end(), dat.data() + 1);
  // Nothing of the earlier series stays in view, even when this fit fails.
  e = TarrayD(n + 1);
  // Both arrays take the new length at once, because columnsplot can draw them before this series
  // has a fitted model.
  indicator = TarrayD(n + 1);
  for (Tgrid* g : {residualsGrid, coefficientsGrid, optimizationGrid}) g->setrowcount(1);
  firstsamp = 1;
  lastsamp = n;
  setboxquietly(firstnNumber, 1);
  setboxquietly(lastnNumber, n);
  frame.showwindow();
  compute();
}

void TarmaForm::setboxquietly(QSpinBox* box, int value) {
  // setValue emits valueChanged before it returns, so the flag needs to stand only around the
  // call. Without it the handlers would validate the value and start another fit.
  updating_ = true;
  box->setValue(value);
  updating_ = false;
}

// A First N must leave at least four samples and stay below Last N.
void TarmaForm::firstnNumberChange() {
  if (updating_ || dat.length() == 0) return;
  const int value = firstnNumber->value();
  // With n = 10 the largest First N is 6, and less if Last N is 6 or lower. A refused value falls
  // back to 1 and the fit still runs, over the range from the first sample.
  if (value >= 1 && value <= n - 4 && value < lastsamp) {
    firstsamp = value;
  } else {
    dialogs().showerror(QStringLiteral("Invalid value"));
    firstsamp = 1;
    setboxquietly(firstnNumber, 1);
  }
  compute();
}

// A Last N must be at least four and stay above First N.
void TarmaForm::lastnNumberChange() {
  if (updating_ || dat.length() == 0) return;
  const int value = lastnNumber->value();
  // The comparison uses the stored firstsamp, the last accepted value, not the text in the other
  // box. A refused value falls back to n, and the fit runs with that.
  if (value >= 4 && value <= n && value > firstsamp) {
    lastsamp = value;
  } else {
    dialogs().showerror(QStringLiteral("Invalid value"));
    lastsamp = n;
    setboxquietly(lastnNumber, n);
  }
  compute();
}

void TarmaForm::clearlikelihood() {
  lhoodLabel->setText(QStringLiteral("-"));
  akaLabel->setText(QStringLiteral("-"));
}

void TarmaForm::compute() {
  // Nothing is captured but the window, so startcompute reads the boxes when it runs, and a start
  // that had to wait uses the settings of that moment.
  busy->whenidle([this] { startcompute(); });
}

void TarmaForm::startcompute() {
  const std::int32_t np = pSpin->value(), nq = qSpin->value();
  // A model without coefficients leaves nothing to optimise. The statistics are cleared so that
  // they don't seem to belong to the new orders, while the plot keeps the earlier curves.
  if (np + nq == 0) {
    dialogs().showerror(QStringLiteral("p and q can not both be zero"));
    clearlikelihood();
    columnsplot();
    return;
  }
  task->startstoppable(
      [dat = dat, n = n, first = firstsamp, last = lastsamp, np, nq,
       pulse = pulseRadio->isChecked()](const Tbackgroundtask::Treporter& reporter) {
        // The scope object has to live until runarma returns, hence a named variable and not a
        // temporary.
        const Tinterruptscope stoppable = reporter.checkscope();
        return runarma(dat, n, first, last, np, nq, pulse);
      },
      [this](Tarmarun& run) { showresult(run); });
}

void TarmaForm::showresult(Tarmarun& run) {
  const Tarmafit& fit = run.fit;
  if (fit.status > 0) {
    // The coefficients of a failed fit are not a model: the earlier
    // residuals, intervention and tables stay.
    dialogs().showerror(fit.status == 1 ? QStringLiteral("Optimization did not converge")
                                        : QStringLiteral("Error in optimization"));
    clearlikelihood();
    columnsplot();
    return;
  }
  // Residuals and model are taken over before the range is judged, so a refused range still plots
  // the new residuals, while the indicator and the tables keep their earlier content.
  e = std::move(run.e);
  p = fit.p;
  q = fit.q;
  alpha = fit.alpha;
  beta = fit.beta;
  if (run.a == 0) {
    // The intervention must begin or end with the series: for n = 50 the ranges 1 .. 30 and 20 ..
    // 50 qualify, 20 .. 30 does not.
    dialogs().showerror(QStringLiteral("Analyzed range must include one end point"));
    clearlikelihood();
    columnsplot();
    return;
  }
  Tintervention& found = run.intervention;
  indicator = std::move(found.indicator);
  deltavec = std::move(found.deltavec);
  sevec = std::move(found.sevec);
  // Without an intervention the labels go back to dashes, so no magnitude of an earlier run
  // remains beside the new likelihood.
  if (found.found) {
    magLabel->setText(armalabelnumber(found.magnitude));
    errLabel->setText(std::isnan(found.standarderror) ? QStringLiteral("-") : armalabelnumber(found.standarderror));
    deltaLabel->setText(armalabelnumber(found.delta));
  } else {
    for (QLabel* label : {magLabel, errLabel, deltaLabel}) label->setText(QStringLiteral("-"));
  }
  // am2ll is minus twice the log likelihood: with p = 2, q = 0 and am2ll = 100 the labels show -50
  // and the Akaike value 2 * 2 + 100 = 104.
  lhoodLabel->setText(armalabelnumber(-0.5 * fit.am2ll));
  akaLabel->setText(armalabelnumber(2.0 * (p + q) + fit.am2ll));
  filltables();
  columnsplot();
}

void TarmaForm::filltables() {
  Tgrid& r = *residualsGrid;
  r.beginupdate();
  // One heading row and n samples, so that row i holds sample i.
  r.setrowcount(n + 1);
  r.setcell(0, 0, QStringLiteral("i"));
  r.setcell(1, 0, QStringLiteral("Residual"));
  r.setcell(2, 0, QStringLiteral("Intervention"));
  for (std::int32_t i = 1; i <= n; ++i) {
    r.setcell(0, i, QString::number(i));
    r.setcell(1, i, armatablenumber(e[i]));
    r.setcell(2, i, armatablenumber(indicator[i]));
  }
  r.endupdate();

  Tgrid& c = *coefficientsGrid;
  c.beginupdate();
  // The longer of the two coefficient lists sets the height. All cells are emptied first, as the
  // shorter column would otherwise show values of an earlier model: p = 2 and q = 0 must leave two
  // blank MA cells.
  const std::int32_t rows = std::max(p, q) + 1;
  c.setrowcount(rows);
  for (int row = 1; row < rows; ++row)
    for (int col = 0; col < 2; ++col) c.setcell(col, row, QString());
  c.setcell(0, 0, QStringLiteral("AR"));
  c.setcell(1, 0, QStringLiteral("MA"));
  for (std::int32_t i = 1; i <= p; ++i) c.setcell(0, i, armatablenumber(alpha[i]));
  for (std::int32_t i = 1; i <= q; ++i) c.setcell(1, i, armatablenumber(beta[i]));
  c.endupdate();

  // Element 0 of deltavec is unused, so the number of passes is one less than its length.
  const auto passes = static_cast<std::int32_t>(deltavec.length()) - 1;
  fillseriesgrid(*optimizationGrid, {QStringLiteral("Delta"), QStringLiteral("SE")}, {&deltavec, &sevec}, passes,
                 armatablenumber);
}

void TarmaForm::columnsplot() {
  // The frame can ask for a redraw before execute has loaded a series.
  if (dat.length() == 0) return;
  grcontext& g = frame.startgraph();
  updatescale(g);
  if (dataCheck->isChecked()) plotvectorline(g, dat, 1, armadatacolor, TStrokeDash::Solid, false, -1);
  // The residuals share the axes and the sample numbering of the data, so a residual stands at the
  // position of its observation.
  if (residualCheck->isChecked()) plotvectorline(g, e, 1, armaresidualcolor, TStrokeDash::Solid, false, -1);
  if (interventCheck->isChecked())
    plotvectorline(g, indicator, 1, armainterventioncolor, TStrokeDash::Solid, false, -1);
  autoscale(g, false, true);
  frame.endgraph();
}

}  // namespace vemra
