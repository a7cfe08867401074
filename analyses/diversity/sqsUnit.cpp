/*
 * Lets the user set quorum, trials and exclusions, and tabulates the subsampled richness of each
 * selected column. execute() accepts a new selection and compute() checks that a run may start.
 * filltable() then gathers the options and samples for the background task, and showsamples()
 * writes what it returns. The run ends at the first sample without a result, so the list handed
 * back can be shorter than the columns; showsamples() relies on that sample being the last in it.
 */
#include "sqsUnit.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/numberbox.h>

#include "countlimits.h"
#include "sqs.h"

namespace vemra {

TsqsForm::TsqsForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing the window destroys it, so a pointer kept to it elsewhere becomes invalid then.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Shareholder quorum subsampling"));
  resize(560, 300);

  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  auto* form = new QFormLayout;
  quotaNumber = new Tnumberbox;
  // The box admits 0 and 1 themselves; quotaaccepted() turns both away.
  quotaNumber->setRange(0, 1);
  quotaNumber->setDecimals(4);
  quotaNumber->setSingleStep(0.05);
  quotaNumber->setValue(0.5);
  form->addRow(QStringLiteral("Quorum:"), quotaNumber);
  trialsNumber = new QSpinBox;
  trialsNumber->setRange(0, 1000000);
  trialsNumber->setValue(1000);
  form->addRow(QStringLiteral("Trials:"), trialsNumber);
  column->addLayout(form);
  singletonCheck = new QCheckBox(QStringLiteral("Ignore singletons"));
  dominantCheck = new QCheckBox(QStringLiteral("Ignore dominant"));
  computeButton = new QPushButton(QStringLiteral("Recompute"));
  column->addWidget(singletonCheck);
  column->addWidget(dominantCheck);
  column->addWidget(computeButton);
  column->addStretch();

  results = new Tresultarea(this);
  sqsGrid = results->addgrid(QStringLiteral("Shareholder quorum subsampling"), panel);
  // One header row and the four rows N, S_obs, Good's u and S_SQS; showsamples() changes only the
  // number of columns.
  sqsGrid->setrowcount(5);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("sqs.html"));
  busy = new Tbusystate(this, {buttons->closeButton, quotaNumber, trialsNumber, singletonCheck, dominantCheck,
                               computeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
  connect(computeButton, &QPushButton::clicked, this, [this] { compute(); });
}

bool TsqsForm::quotaaccepted() const {
  const double q = quotaNumber->value();
  // At 0 a trial would end before its first draw, since the coverage starts at 0, and no trial
  // would have a positive richness.
  if (q > 0 && q < 1) return true;
  dialogs().showerror(QStringLiteral("Quota must be >0 and <1"));
  return false;
}

void TsqsForm::execute() {
  // Without a new selection the earlier columns and table remain as they are.
  TcolumnsP fresh = fetchcolumns();
  if (!fresh) return;
  // The trials draw from each sample's individuals laid out one by one.
  if (const QString refusal = countsrefusal(largestsample(*fresh), maxdrawnindividuals); !refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  // Replaced only after the size check, so a refused selection leaves the earlier one available to
  // the Recompute button.
  columns = std::move(fresh);
  ncols = columns->numcolumns;
  compute();
  show();
}

void TsqsForm::compute() {
  // The button can be pressed before a selection exists or during a run; the quorum is tested
  // last, so its message appears only when a run could otherwise start.
  if (!columns || busy->processing() || !quotaaccepted()) return;
  filltable();
}

void TsqsForm::filltable() {
  // Options and samples are gathered here, before the task starts, so the worker reads neither the
  // widgets nor the columns member.
  Tsqsoptions o;
  o.quorum = quotaNumber->value();
  o.trials = trialsNumber->value();
  o.ignoresingletons = singletonCheck->isChecked();
  o.ignoredominant = dominantCheck->isChecked();
  std::vector<std::pair<TarrayD, std::int32_t>> samples;
  for (const TcolumnP& column : columns->columnlist) samples.emplace_back(column->vec, column->nall);
  // The samples in order, up to the first without S_SQS.
  task->startreporting(
      [samples = std::move(samples), o](const Tbackgroundtask::Treporter& reporter) {
        const auto n = static_cast<std::int32_t>(samples.size());
        std::vector<Tsqssample> found;
        for (std::int32_t c = 1; c <= n; ++c) {
          const auto& [values, nall] = samples[static_cast<std::size_t>(c - 1)];
          found.push_back(sqssample(values, nall, o, [&reporter, c, n](double done) {
            // Each sample takes an equal share of the bar: halfway through sample 2 of 4 this
            // reports 100 * 1.5 / 4, cut to 37.
            reporter.progress(static_cast<int>(100 * (c - 1 + done) / n));
          }));
          if (found.back().stop != Tsqsstop::none) break;
          // sqssample() reports only every 10000 trials, so with fewer trials this is the one
          // report per sample.
          reporter.progress(100 * c / n);
        }
        return found;
      },
      [this](const std::vector<Tsqssample>& found) { showsamples(found); });
}

void TsqsForm::showsamples(const std::vector<Tsqssample>& found) {
  // Good's u of a sample without individuals, and S_SQS without trials, are
  // 0 / 0: "N/A".
  const auto number = [](double x) { return definedfloattext(x, 4, 2, decimalseparator()); };
  Tgrid& g = *sqsGrid;
  g.setcolcount(ncols + 1);
  // Clears everything first, because an early return below leaves the columns after the failed
  // sample unwritten.
  g.clearcells(0, 0, ncols, 4);
  g.setcell(0, 1, QStringLiteral("N"));
  g.setcell(0, 2, QStringLiteral("S_obs"));
  g.setcell(0, 3, QStringLiteral("Good\u00B4s u"));
  g.setcell(0, 4, QStringLiteral("S_SQS"));
  for (std::int32_t c = 1; c <= ncols; ++c) {
    g.setcell(c, 0, columns->columnlist[static_cast<std::size_t>(c - 1)]->name);
    // In range even for a shortened list: the sample that stopped the run is its last entry, and
    // the loop returns on it.
    const Tsqssample& s = found[static_cast<std::size_t>(c - 1)];
    g.setcell(c, 1, QString::number(s.N));
    g.setcell(c, 2, QString::number(s.S));
    // Written before the stop tests, so a failed sample still shows N, S_obs and u beside the
    // message.
    g.setcell(c, 3, number(s.u));
    if (s.stop == Tsqsstop::zerocoverage) {
      dialogs().showerror(QStringLiteral("Coverage is zero because all taxa are singletons"));
      return;
    }
    if (s.stop == Tsqsstop::quotatoolarge) {
      dialogs().showerror(QStringLiteral("SQS quota is too large relative to the estimated coverage"));
      return;
    }
    g.setcell(c, 4, number(s.ssqs));
  }
}

}  // namespace vemra
