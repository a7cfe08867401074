/*
 * Runs the change-point sampler on the selected data and shows its result as bars, a fitted line
 * or a history trace, with a matching table. execute fetches the selection into arr and fills its
 * gaps; compute sends a copy to the background task, which hands back the result together with the
 * data it was run on. Plot and table read that pair, result and resultarr, and not arr. computed
 * guards them: execute clears it and showresults sets it.
 */
#include "changepointUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/plot.h>
#include <graph/polygons.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/resulthint.h>
#include <kit/windowkit.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

namespace vemra {

namespace {

constexpr TalphaColor changepointteal = 0xFF008080u;

}  // namespace

TchangepointForm::TchangepointForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("Change-point model"), QSize(459, 428), QStringLiteral("changepoint.html")),
            [this] { columnsplot(); }, [](grcontext& g) { g.axes = true; }) {
  auto* form = new QFormLayout;
  npointsNumber = spinbox(1, 1000, 10);
  form->addRow(QStringLiteral("Max chpoints:"), npointsNumber);
  // Typed values below 50000 are refused by Compute with a message.
  nsimNumber = spinbox(1, 1000000, 100000);
  form->addRow(QStringLiteral("Simulations:"), nsimNumber);
  frame.optionsColumn->addLayout(form);
  computeButton = new QPushButton(QStringLiteral("Compute"));
  frame.optionsColumn->addWidget(computeButton);
  auto* average = new QFormLayout;
  nLabel = new QLabel(QStringLiteral("-"));
  average->addRow(QStringLiteral("Av. # chpoints:"), nLabel);
  frame.optionsColumn->addLayout(average);
  QVBoxLayout* views = frame.addgroup(QStringLiteral("Plot"));
  cpRadio = new QRadioButton(QStringLiteral("Change points"));
  modelRadio = new QRadioButton(QStringLiteral("Av. model"));
  historyRadio = new QRadioButton(QStringLiteral("History"));
  cpRadio->setChecked(true);
  for (QRadioButton* radio : {cpRadio, modelRadio, historyRadio}) {
    views->addWidget(radio);
    connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
      // A switch of view toggles two buttons, one off and one on; acting only on the checked one
      // draws and fills once.
      if (!checked || !computed) return;
      columnsplot();
      filltable();
    });
  }
  varComboBox = addcombo(frame.optionsColumn, QStringLiteral("Model plot"));
  flipCheck = frame.addoption(QStringLiteral("Flip axes"));
  xlabelsCheck = frame.addoption(QStringLiteral("Row labels"));
  frame.optionsColumn->addStretch();
  resultGrid = frame.results->addgrid(QStringLiteral("Numbers"));
  sethint(frame.plotBox, QString::fromLatin1(computehint));
  resultGrid->setcolcount(4);
  resultGrid->setfixedcols(0);
  for (int c = 0; c < 4; ++c) resultGrid->setcolwidth(c, 125);
  setdisplayonly({cpRadio, modelRadio, historyRadio, varComboBox});
  busy = new Tbusystate(this, {frame.buttons->closeButton, npointsNumber, nsimNumber, computeButton});
  busy->addto(static_cast<QHBoxLayout*>(frame.buttonBar->layout()));
  task = new Tbackgroundtask(busy);
  connect(computeButton, &QPushButton::clicked, this, [this] { compute(); });
  // Only the plot follows this choice, as the model table lists every variable at once.
  connect(varComboBox, &QComboBox::currentIndexChanged, this, [this] { columnsplot(); });
}

void TchangepointForm::execute() {
  // This must come before the combo box is refilled: clear and addItems change its index and so
  // call columnsplot, which would otherwise draw the previous result under the new names.
  computed = false;
  arr = fetcharray();
  if (!arr) return;
  // interimpute counts columns from 1 and colnames from 0, hence the - 1. Dropping arr on refusal
  // makes compute return at once until a usable selection is taken.
  if (const std::int32_t empty = interimpute(arr->arr, arr->numrows, arr->numcolumns); empty > 0) {
    dialogs().showerror(QStringLiteral("No values for variable ") + arr->colnames.value(empty - 1));
    arr.reset();
    return;
  }
  varComboBox->clear();
  varComboBox->addItems(arr->colnames);
  varComboBox->setCurrentIndex(0);
  frame.showwindow();
}

void TchangepointForm::compute() {
  if (busy->processing() || !arr) return;
  Tchangepointoptions o;
  o.nsims = nsimNumber->value();
  o.maxpoints = npointsNumber->value();
  // The sampler discards its first 20000 iterations, so the smallest run accepted here still
  // counts 30000.
  if (o.nsims <= 49999) {
    dialogs().showerror(QStringLiteral("Number of simulations must be at least 50000"));
    return;
  }
  // The task owns its copy of the data, so a later selection can replace arr without touching the
  // run. The lambda is mutable so that the copy can be moved out again beside the result; the
  // reporter is captured by reference only for the duration of the call to changepoint.
  task->startreporting(
      [data = *arr, o](const Tbackgroundtask::Treporter& reporter) mutable {
        Tchangepoint found = changepoint(data.arr, data.numrows, data.numcolumns, o,
                                         [&reporter](int percent) { reporter.progress(percent); });
        return std::make_pair(std::move(found), std::move(data));
      },
      [this](std::pair<Tchangepoint, Tmyarray>& ran) {
        result = std::move(ran.first);
        resultarr = std::move(ran.second);
        showresults();
      });
}

void TchangepointForm::showresults() {
  // Set first, because columnsplot and filltable both return while it is false.
  computed = true;
  nLabel->setText(myfloat(result.avchp, 3, 2));
  columnsplot();
  filltable();
}

void TchangepointForm::columnsplot() {
  if (!computed) return;
  const bool flip = flipCheck->isChecked();
  const bool history = historyRadio->isChecked();
  grcontext& g = frame.startgraph();
  updatescale(g);
  QString position = QStringLiteral("Position"), value;
  if (history) {
    g.xlabeltext = QStringLiteral("Iteration");
    g.ylabeltext = QStringLiteral("Log likelihood");
  } else {
    // The index is -1 when the combo box has no entry; max turns that into the first column.
    value = cpRadio->isChecked() ? QStringLiteral("Change points (%)")
                                 : resultarr.colnames.value(std::max(varComboBox->currentIndex(), 0));
    g.xlabeltext = flip ? value : position;
    g.ylabeltext = flip ? position : value;
  }
  // The history counts iterations along x, so row names do not apply to it, and the flip option is
  // ignored as well.
  g.xlabels = xlabelsCheck->isChecked() && !history;
  if (g.xlabels) g.xlabelstringlist = resultarr.rownames;
  if (history)
    plothistory(g);
  else if (cpRadio->isChecked())
    plotchangepoints(g, flip);
  else
    plotmodel(g, flip);
  if (history)
    autoscale(g, false, true);
  else
    autoscale(g, flip, !flip);
  frame.endgraph();
}

void TchangepointForm::plotchangepoints(grcontext& g, bool flip) {
  for (std::int32_t i = 1; i <= result.M; ++i) {
    // The share of counted iterations with a change point here: 4000 of 80000 gives 5. An
    // iteration adds one count for each of its change points, so the bars add up to 100 times the
    // average number of change points, not to 100. The last bar is 0, since change points lie
    // below M.
    const double v = static_cast<double>(result.histogram[i]) * 100 / result.nupdated;
    if (flip)
      addrec(g, 0, i - 0.5, v, i + 0.5, 1, changepointteal, false, false);
    else
      addrec(g, i - 0.5, 0, i + 0.5, v, 1, changepointteal, false, false);
  }
}

void TchangepointForm::plotmodel(grcontext& g, bool flip) {
  const std::int32_t c = std::max(varComboBox->currentIndex(), 0) + 1;
  // Keeps the chosen variable within the columns of the result before meanmodel is indexed.
  if (c > result.N) return;
  TarrayD positions(result.M + 1), data(result.M + 1), model(result.M + 1);
  for (std::int32_t r = 1; r <= result.M; ++r) {
    positions[r] = r;
    // resultarr was filled by interimpute before the run, so interpolated cells are drawn as
    // symbols like the measured ones.
    data[r] = resultarr.arr[r][c];
    // Undoes the standardising: a level of 1.5 with spread 2 and mean 10 is drawn at 13. A column
    // without spread has colstd 0 and gives its mean at every row.
    model[r] = result.meanmodel[c][r] * result.colstd[c] + result.colmeans[c];
  }
  plotsymbols(g, positions, data, 1, resultarr.rowsymbols, resultarr.rownames, resultarr.rowcolors, flip);
  plotvectorline(g, model, 1, claRed, TStrokeDash::Solid, flip, -1);
}

void TchangepointForm::plothistory(grcontext& g) {
  const std::int32_t n = result.nhistory;
  TarrayD x(n + 1);
  double lo = 0, hi = -HUGE_VAL;
  for (std::int32_t r = 1; r <= n; ++r) {
    // The sampler stores the value of every tenth iteration from the first on, so entries 1, 2 and
    // 3 belong to iterations 1, 11 and 21, and entry 2001 to 20001, the first one counted.
    x[r] = (r - 1) * changepointthinning + 1;
    // Log likelihoods here are at most 0, so starting lo at 0 cannot hide a lower value, while hi
    // has to start below them all.
    lo = std::min(lo, result.history[r]);
    hi = std::max(hi, result.history[r]);
  }
  addpolyline(g, x, result.history, 2, claRed, TStrokeDash::Solid, false, -1);
  // Marks the end of the burn-in over the height of the trace. Without entries hi would still be
  // minus infinity, hence the test.
  if (n > 0) addline(g, changepointburnin, lo, changepointburnin, hi, 1, claBlue, TStrokeDash::Solid, -1);
}

void TchangepointForm::filltable() {
  if (!computed) return;
  Tgrid& grid = *resultGrid;
  const auto number = [](double v, int precision) { return myfloat(v, precision, 2); };
  grid.beginupdate();
  // Clears at the old size, before the chosen view sets its own number of rows and columns.
  grid.clearcells(0, 0, grid.colcount() - 1, grid.rowcount() - 1);
  if (historyRadio->isChecked()) {
    // Row 0 holds the headings, so entry r goes to grid row r and the grid needs one row more than
    // there are entries.
    grid.setrowcount(result.nhistory + 1);
    grid.setcolcount(2);
    grid.setcell(0, 0, QStringLiteral("Iteration"));
    grid.setcell(1, 0, QStringLiteral("Log likel."));
    for (std::int32_t r = 1; r <= result.nhistory; ++r) {
      grid.setcell(0, r, number((r - 1) * changepointthinning + 1, 5));
      grid.setcell(1, r, number(result.history[r], 5));
    }
  } else if (cpRadio->isChecked()) {
    grid.setrowcount(result.M + 1);
    grid.setcolcount(2);
    grid.setcell(0, 0, QStringLiteral("Position"));
    grid.setcell(1, 0, QStringLiteral(" % change points"));
    for (std::int32_t r = 1; r <= result.M; ++r) {
      grid.setcell(0, r, resultarr.rownames.value(r - 1));
      grid.setcell(1, r, number(static_cast<double>(result.histogram[r]) * 100 / result.nupdated, 4));
    }
  } else {
    grid.setrowcount(result.M + 1);
    grid.setcolcount(result.N + 1);
    grid.setcell(0, 0, QStringLiteral("Position"));
    for (std::int32_t c = 1; c <= result.N; ++c) grid.setcell(c, 0, resultarr.colnames.value(c - 1));
    for (std::int32_t r = 1; r <= result.M; ++r) {
      grid.setcell(0, r, resultarr.rownames.value(r - 1));
      // The same return to the data's unit as in plotmodel; the two must agree for the table to
      // match the line drawn.
      for (std::int32_t c = 1; c <= result.N; ++c)
        grid.setcell(c, r, number(result.meanmodel[c][r] * result.colstd[c] + result.colmeans[c], 5));
    }
  }
  grid.endupdate();
}

}  // namespace vemra
