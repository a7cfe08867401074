/*
 * Shows the autoassociation of one column of states as a plot and a table, in two passes. execute
 * vets the selection, decides whether the exact test may be ticked and shows chi-square results
 * straight away; compute then repeats the calculation on the background task, with exact p values
 * if ticked, and its hand-back replaces assoc. Plot and table both read assoc, so both are
 * refreshed after each replacement. Toggling the exact test calls compute alone, which works on
 * the vec and n that execute stored.
 */
#include "autoassocUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/serieswindow.h>
#include <kit/windowkit.h>
#include <numerics/descriptive.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>

#include "correlogramplot.h"

namespace vemra {
namespace {

// Returns the reason for refusing a selection, or an empty string to accept it. The column count
// is tested first because the later tests read columnlist[0]. Four cells are the fewest that give
// a lag beyond 0: 4 div 2 = 2 lags (0 and 1), but 3 div 2 = 1.
QString autoassocrefusal(const Tcolumns& c) {
  if (c.columnlist.size() != 1) return QStringLiteral("One column must be selected");
  const Tcolumn& col = *c.columnlist[0];
  if (col.nall < 4) return QStringLiteral("At least four values must be given");
  if (equalwithinrounding(col.vec, col.nall)) return QStringLiteral("All states are equal");
  return {};
}

// What one computation hands back to the window.
struct Tautoassocrun {
  Tautoassociation assoc;
  double totperm = 0;
};

}  // namespace

TautoassocForm::TautoassocForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("Autoassociation"), QSize(419, 380), QStringLiteral("autoassoc.html")),
            [this] { columnsplot(); }, seriesgraphsetup(QStringLiteral("Lag"), QStringLiteral("Association"))) {
  plotCombo = addcorrelogramstyle(frame, [this] { columnsplot(); });
  confCheck = frame.addoption(QStringLiteral("p values"));
  norepCheck = new QCheckBox(QStringLiteral("No repetitions"));
  frame.optionsColumn->addWidget(norepCheck);
  connect(norepCheck, &QCheckBox::toggled, this, [this] { compute(); });
  frame.optionsColumn->addWidget(new QLabel(QStringLiteral("Expected:")));
  expLabel = new QLabel;
  frame.optionsColumn->addWidget(expLabel);
  frame.optionsColumn->addStretch();
  associationGrid = addseriesgrid(frame, 3, 90);
  busy = addframebusystate(this, frame);
  task = new Tbackgroundtask(busy);
}

bool TautoassocForm::processing() const { return busy->processing(); }

void TautoassocForm::execute() {
  TcolumnsP fresh = fetchplotcolumns(autoassocrefusal);
  if (!fresh) return;
  const Tcolumn& col = *fresh->columnlist[0];
  n = col.nall;
  vec = col.vec;
  columns = std::move(fresh);
  // The exact test enumerates every repetition-free ordering: offered only
  // while they are few enough to finish, and when there is at least one.
  const double orderings = n <= norepmaxlength ? countnorepetitions(vec, n) : HUGE_VAL;
  // A sequence of 41 cells gets HUGE_VAL and fails the upper limit without being counted; states
  // a, a, a, b have 0 orderings and fail the lower one.
  exactoffered = orderings > 0 && orderings <= norepmaxorderings;
  if (!exactoffered) {
    // Unticking would otherwise emit toggled and enter compute from here, while assoc still
    // belongs to the previous column.
    const QSignalBlocker quiet(norepCheck);
    norepCheck->setChecked(false);
  }
  norepCheck->setEnabled(exactoffered);
  assoc = autoassoc(vec, n);
  expLabel->setText(myfloat(assoc.expected, 4, 2));
  columnsplot();
  filltable();
  frame.showwindow();
  compute();
}

void TautoassocForm::compute() {
  if (!columns || processing()) return;
  const bool exact = norepCheck->isChecked();
  // compute returns at once during a run, so a toggle made then would be lost and the box would
  // disagree with the p values shown.
  norepCheck->setEnabled(false);
  task->startstoppable(
      [v = vec, count = n, exact](const Tbackgroundtask::Treporter& reporter) {
        // Held in a named local so that it lasts through both calculations below.
        const Tinterruptscope stoppable = reporter.checkscope();
        Tautoassocrun run{autoassoc(v, count)};
        // Overwrites the chi-square p values that autoassoc put in run.assoc; without it totperm
        // stays 0.
        if (exact) norep_perm(v, count, run.assoc, run.totperm);
        return run;
      },
      [this](Tautoassocrun& run) {
        assoc = std::move(run.assoc);
        totperm = run.totperm;
        norepCheck->setEnabled(exactoffered);
        columnsplot();
        filltable();
      },
      [this] { norepCheck->setEnabled(exactoffered); });
}

void TautoassocForm::columnsplot() {
  if (!columns) return;
  grcontext& g = frame.startgraph();
  updatescale(g);
  const Tcorrelogramstyle style = correlogramstyle(plotCombo);
  plotcorrelogram(g, assoc.cvec, 0, style, 1, 1, style == Tcorrelogramstyle::Bars ? claBlue : claBlack, claBlack);
  // The p values are a red line whatever the plot style, on the same axes as the association,
  // since both are shares between 0 and 1.
  if (confCheck->isChecked()) plotcorrelogram(g, assoc.pvec, 0, Tcorrelogramstyle::Line, 1, 1, claRed, claRed);
  autoscale(g, false, false);
  frame.endgraph();
}

void TautoassocForm::filltable() {
  // Index 0 is unused: with 10 cells cn is 5, and lags[1..5] holds 0..4. A lag without pairs has
  // NaN in both other columns, which the formatter turns into empty cells.
  TarrayD lags(assoc.cn + 1);
  for (std::int32_t k = 1; k <= assoc.cn; ++k) lags[k] = k - 1;
  fillseriesgrid(*associationGrid,
                 {QStringLiteral("Lag"), QStringLiteral("Association"), QStringLiteral("p(no assoc.)")},
                 {&lags, &assoc.cvec, &assoc.pvec}, assoc.cn,
                 [](double x) { return std::isfinite(x) ? myfloat(x, 5, 2) : QString(); });
}

}  // namespace vemra
