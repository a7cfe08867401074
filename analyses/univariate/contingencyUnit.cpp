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
  if (processing()) return;
  TmyarrayP fresh = fetcharray();
  if (!fresh) return;
  Tcontingencycounts table = contingencycounts(*fresh);
  if (!showrunboxes({}, table.refusal)) return;
  pending_ = std::make_unique<Tpending>();
  pending_->arr = std::move(fresh);
  pending_->counts = std::move(table.counts);
  pending_->shown = contingency_HTMLText->markup();
  contingency_HTMLText->setmarkup(QStringLiteral("Processing ..."));
  show();
  const std::int32_t m = pending_->arr->numrows, n = pending_->arr->numcolumns;
  task->startstoppable(
      [counts = pending_->counts, m, n](const Tbackgroundtask::Treporter& reporter) {
        const Tinterruptscope stoppable = reporter.checkscope();
        Tcontingencyfisher found = contingencyfisher(counts, m, n);
        reporter.check();
        return found;
      },
      [this](Tcontingencyfisher& found) {
        pending_->fisher = found;
        busy->whenidle([this] { accept(); });
      },
      [this] {
        contingency_HTMLText->setmarkup(pending_->shown);
        restorecheck();
        pending_.reset();
      });
}

void TcontingencyForm::accept() {
  const std::unique_ptr<Tpending> run = std::move(pending_);
  failures_ << run->fisher.refusal;
  QString markup;
  double chisq = 0;
  const Ttextmade made = resulttext(*run->arr, run->counts, Tfisherstate::done, run->fisher, markup, chisq);
  if (made != Ttextmade::made) {
    contingency_HTMLText->setmarkup(run->shown);
    if (made == Ttextmade::stopped) {
      restorecheck();
      busy->saystopped();
    }
    showfailures();
    return;
  }
  arr = std::move(run->arr);
  arrI = std::move(run->counts);
  fisher = run->fisher;
  chisqorg = chisq;
  textexpected_ = expectedCheck->isChecked();
  contingency_HTMLText->setmarkup(markup);
  filltable();
  showfailures();
}

void TcontingencyForm::restorecheck() {
  const QSignalBlocker quiet(expectedCheck);
  expectedCheck->setChecked(textexpected_);
}

void TcontingencyForm::requestrebuild() {
  if (pending_ && task->running()) {
    QString markup;
    double chisq = 0;
    if (resulttext(*pending_->arr, pending_->counts, Tfisherstate::computing, {}, markup, chisq) == Ttextmade::made)
      contingency_HTMLText->setmarkup(markup);
    showfailures();
    return;
  }
  if (!arr || rebuildqueued_) return;
  rebuildqueued_ = true;
  busy->whenidle([this] {
    rebuildqueued_ = false;
    rebuild();
  });
}

void TcontingencyForm::rebuild() {
  if (columnsplot()) filltable();
}

std::optional<double> TcontingencyForm::montecarlop(const Tmyarray& a, const TarrayII& counts, double chisq) {
  const std::int32_t reps = permNumber->value();
  Tmontecarlo found;
  if (processing()) {
    found = montecarl(counts, a.numrows, a.numcolumns, reps, chisq);
  } else {
    const bool finished = busy->run([&] {
      busy->progress(0);
      found = montecarl(counts, a.numrows, a.numcolumns, reps, chisq,
                        [this](int percent) { busy->progress(percent); });
    });
    if (!finished) return std::nullopt;
  }
  failures_ << found.refusal;
  return found.p;
}

// The failures of the run in one box: Fisher's test and the Monte Carlo
// test can both fail on one table (too large for the one, a zero column
// total for the other).
void TcontingencyForm::showfailures() {
  const QStringList failures = std::exchange(failures_, {});
  showinonebox(failures);
}

TcontingencyForm::Ttextmade TcontingencyForm::resulttext(const Tmyarray& a, const TarrayII& counts,
                                                         Tfisherstate state, const Tcontingencyfisher& f,
                                                         QString& markup, double& chisq) {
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
    const std::optional<double> p = montecarlop(a, counts, in.chi.chisq);
    if (!p) {
      failures_.clear();  // a stopped run tells nothing
      return Ttextmade::stopped;
    }
    in.montecarlop = *p;
    in.fisherstate = state;
    in.fisher = f;
  }
  chisq = in.chi.chisq;
  markup = contingencytext(in, decimalseparator());
  return Ttextmade::made;
}

bool TcontingencyForm::columnsplot() {
  if (!arr) return false;
  QString markup;
  double chisq = 0;
  const Ttextmade made = resulttext(*arr, arrI, Tfisherstate::done, fisher, markup, chisq);
  if (made == Ttextmade::made) {
    chisqorg = chisq;
    textexpected_ = expectedCheck->isChecked();
    contingency_HTMLText->setmarkup(markup);
  }
  if (made == Ttextmade::stopped) restorecheck();
  showfailures();
  return made == Ttextmade::made;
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
      g.setcellcolor(j, i, colour && v < 0.05 ? significantcolor : plaincolor);
    }
  }
  g.endupdate();
}

}  // namespace vemra
