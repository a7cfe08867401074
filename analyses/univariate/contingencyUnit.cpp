/*
 * Carries a table of counts from the selection through its tests to the result text and the
 * residual grid. execute parks a new selection in pending_ and starts the task; accept turns it
 * into arr, arrI and fisher, while a refusal or a stop puts the earlier text back. columnsplot
 * works on the accepted counts and ends in showresult. The task works on copies taken before it
 * starts, and the options are read again when its result is handed back. A new text brings a new
 * grid with it, whereas a change of the residual view refills the grid alone.
 */
#include "contingencyUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <utility>

#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/resulttables.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/interrupt.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

namespace vemra {

TcontingencyForm::TcontingencyForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Contingency table"));
  resize(560, 420);

  auto* testspanel = new QWidget;
  auto* strip = new QHBoxLayout(testspanel);
  strip->setContentsMargins(0, 0, 0, 0);
  expectedCheck = new QCheckBox(QStringLiteral("Sample vs. expected"), testspanel);
  permNumber = new QSpinBox(testspanel);
  permNumber->setRange(0, 9999999);
  permNumber->setValue(999);
  computeButton = new QPushButton(QStringLiteral("Recompute"), testspanel);
  strip->addWidget(expectedCheck);
  strip->addWidget(new QLabel(QStringLiteral("Permutation N:"), testspanel));
  strip->addWidget(permNumber);
  strip->addWidget(computeButton);
  strip->addStretch();

  auto* residpanel = new QWidget;
  auto* residrow = new QHBoxLayout(residpanel);
  residrow->setContentsMargins(0, 0, 0, 0);
  residCombo = new QComboBox(residpanel);
  // The order has to match Tresidualview, because filltable casts the current index to it.
  residCombo->addItems({QStringLiteral("Raw residuals"), QStringLiteral("Standardized residuals"),
                        QStringLiteral("Adjusted residuals"), QStringLiteral("p values"),
                        QStringLiteral("Bonferroni corrected p"), QStringLiteral("Expected values")});
  residrow->addWidget(residCombo);
  residrow->addStretch();

  results = new Tresultarea(this);
  contingency_HTMLText = results->addtext(QStringLiteral("Tests"), testspanel, true);
  contingency_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  residualGrid = results->addgrid(QStringLiteral("Residuals"), residpanel, true);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("contigency.html"));
  // Which test the text shows and what the grid shows are chosen while
  // Fisher's test runs too; the permutation count is read by the run.
  setdisplayonly({expectedCheck, residCombo});
  busy = new Tbusystate(this, {buttons->closeButton, permNumber, computeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(computeButton, &QPushButton::clicked, this, &TcontingencyForm::columnsplot);
  connect(expectedCheck, &QCheckBox::toggled, this, &TcontingencyForm::requestrebuild);
  connect(residCombo, &QComboBox::currentIndexChanged, this, &TcontingencyForm::filltable);
}

bool TcontingencyForm::processing() const { return busy->processing(); }

void TcontingencyForm::execute() {
  TmyarrayP fresh = fetcharray();
  if (!fresh) return;
  Tcontingencycounts table = contingencycounts(*fresh);
  if (!showrunboxes({}, table.refusal)) return;
  pending_ = std::make_unique<Tpending>();
  pending_->arr = std::move(fresh);
  pending_->counts = std::move(table.counts);
  // Read before the text is overwritten below, as this is what a stop or a refusal puts back.
  pending_->shown = contingency_HTMLText->markup();
  contingency_HTMLText->setmarkup(QStringLiteral("Processing ..."));
  show();
  task->startreporting(
      [in = montecarloinput(*pending_->arr, pending_->counts)](const Tbackgroundtask::Treporter& reporter) {
        Tcontingencyrun run;
        {
          // Covers Fisher's test only, which is given no progress callback; the scope closes
          // before the Monte Carlo tables, which report through reporter.
          const Tinterruptscope stoppable = reporter.checkscope();
          run.fisher = contingencyfisher(in.counts, in.m, in.n);
        }
        runmontecarlo(in, run, [&reporter](int percent) { reporter.progress(percent); });
        return run;
      },
      [this](Tcontingencyrun& run) { accept(run); },
      [this] {
        contingency_HTMLText->setmarkup(pending_->shown);
        restorecheck();
        pending_.reset();
      });
}

TcontingencyForm::Tmontecarloinput TcontingencyForm::montecarloinput(const Tmyarray& a,
                                                                     const TarrayII& counts) const {
  Tmontecarloinput in;
  in.counts = counts;
  in.m = a.numrows;
  in.n = a.numcolumns;
  in.reps = permNumber->value();
  // The association chi-square is taken even while "Sample vs. expected" is ticked: the box can
  // change during the run, and the p has to be there if the association text is the one wanted at
  // the end.
  in.chisq = cntab1(counts, in.m, in.n).chisq;
  return in;
}

void TcontingencyForm::runmontecarlo(const Tmontecarloinput& in, Tcontingencyrun& run,
                                     const std::function<void(int)>& progress) {
  // montecarl reports only after a batch of tables, so the start is reported here.
  progress(0);
  const Tmontecarlo found = montecarl(in.counts, in.m, in.n, in.reps, in.chisq, progress);
  run.montecarlop = found.p;
  run.montecarlomessage = found.refusal;
}

void TcontingencyForm::accept(const Tcontingencyrun& run) {
  // Taking the selection out first leaves pending_ empty on both ways out of this function.
  const std::unique_ptr<Tpending> selection = std::move(pending_);
  failures_ << run.fisher.refusal;
  QString markup;
  double chisq = 0;
  // Refused when the box is ticked and the table does not have exactly two columns; a failed
  // Fisher or Monte Carlo test only adds a message. arr, arrI and fisher are untouched up to here,
  // so the earlier text still fits them.
  if (resulttext(*selection->arr, selection->counts, run, markup, chisq) != Ttextmade::made) {
    contingency_HTMLText->setmarkup(selection->shown);
    showfailures();
    return;
  }
  arr = std::move(selection->arr);
  arrI = std::move(selection->counts);
  fisher = run.fisher;
  chisqorg = chisq;
  textexpected_ = expectedCheck->isChecked();
  contingency_HTMLText->setmarkup(markup);
  filltable();
  showfailures();
}

void TcontingencyForm::restorecheck() {
  // Without the blocker a changed box would emit toggled, and requestrebuild could start another
  // run.
  const QSignalBlocker quiet(expectedCheck);
  expectedCheck->setChecked(textexpected_);
}

void TcontingencyForm::requestrebuild() {
  if (!processing()) columnsplot();
}

void TcontingencyForm::columnsplot() {
  if (!arr || processing()) return;
  Tcontingencyrun run;
  // Fisher's result depends on the counts alone, so the stored one is reused and only the Monte
  // Carlo p is drawn again.
  run.fisher = fisher;
  // This test has no Monte Carlo part, so it is computed at once, without the task.
  if (expectedCheck->isChecked()) {
    showresult(run);
    return;
  }
  task->startreporting(
      [in = montecarloinput(*arr, arrI), run](const Tbackgroundtask::Treporter& reporter) mutable {
        runmontecarlo(in, run, [&reporter](int percent) { reporter.progress(percent); });
        return run;
      },
      [this](Tcontingencyrun& done) { showresult(done); }, [this] { restorecheck(); });
}

void TcontingencyForm::showresult(const Tcontingencyrun& run) {
  QString markup;
  double chisq = 0;
  // The box is read again here, as it may have been ticked during the run; if that leads to a
  // refusal, the earlier text and grid stay.
  if (resulttext(*arr, arrI, run, markup, chisq) == Ttextmade::made) {
    chisqorg = chisq;
    textexpected_ = expectedCheck->isChecked();
    contingency_HTMLText->setmarkup(markup);
    filltable();
  }
  showfailures();
}

// The failures of the run in one box: Fisher's test and the Monte Carlo
// test can both fail on one table (too large for the one, a zero column
// total for the other).
void TcontingencyForm::showfailures() {
  // Empties the list as it is read, so that a message does not come up again after the next run.
  const QStringList failures = std::exchange(failures_, {});
  showinonebox(failures);
}

TcontingencyForm::Ttextmade TcontingencyForm::resulttext(const Tmyarray& a, const TarrayII& counts,
                                                         const Tcontingencyrun& run, QString& markup,
                                                         double& chisq) {
  Tcontingencytextinput in;
  in.m = a.numrows;
  in.n = a.numcolumns;
  in.expected = expectedCheck->isChecked();
  if (in.expected) {
    if (in.n != 2) {
      failures_ << QStringLiteral("Two columns required (sample and expected values)");
      return Ttextmade::refused;
    }
    in.chi = sampleexpected(counts, a);
  } else {
    in.chi = cntab1(counts, in.m, in.n);
    // The message matters only to the association text; when the box was ticked during the run, it
    // is dropped.
    if (!run.montecarlomessage.isEmpty()) failures_ << run.montecarlomessage;
    in.montecarlop = run.montecarlop;
    in.fisher = run.fisher;
  }
  chisq = in.chi.chisq;
  markup = contingencytext(in, decimalseparator());
  return Ttextmade::made;
}

void TcontingencyForm::filltable() {
  if (!arr) return;
  const bool expected = expectedCheck->isChecked();
  if (expected && arr->numcolumns != 2) return;  // refused in the text; the grid stays
  const std::int32_t m = arr->numrows, n = arr->numcolumns;
  const auto view = static_cast<Tresidualview>(residCombo->currentIndex());
  const TarrayDD values = contingencyresiduals(arrI, *arr, expected, view);
  const bool colour = !expected && (view == residp || view == residbonferroni);
  Tgrid& g = *residualGrid;
  g.beginupdate();
  g.setrowcount(m + 1);
  g.setcolcount(n + 1);
  g.clearcells(0, 0, n, m);
  for (std::int32_t j = 1; j <= n; ++j) g.setcell(j, 0, arr->colnames.value(j - 1));
  for (std::int32_t i = 1; i <= m; ++i) {
    g.setcell(0, i, arr->rownames.value(i - 1));
    for (std::int32_t j = 1; j <= n; ++j) {
      const double v = values[i][j];
      g.setcell(j, i, std::isnan(v) ? QStringLiteral("N/A") : myfloat(v, 5, 2));
      // NaN < 0.05 is false, so an "N/A" cell stays plain. The colour is set for plain cells too,
      // so that none keeps the colour of an earlier view.
      g.setcellcolor(j, i, colour && v < 0.05 ? significantcolor : plaincolor);
    }
  }
  g.endupdate();
}

}  // namespace vemra
