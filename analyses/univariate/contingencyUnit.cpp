#include "contingencyUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include <app/backgroundtask.h>
#include <app/mainUnit.h>
#include <app/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

namespace vemra {

namespace {

constexpr TalphaColor contingencywhite = 0xFFFFFFFFu;
constexpr TalphaColor contingencysignificant = 0xFFFAEBD7u;

}  // namespace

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
  busy = new Tbusystate(this, {buttons->closeButton, computeButton});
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
  TarrayII counts;
  QString refusal;
  if (!contingencycounts(*fresh, counts, refusal)) {
    dialogs().showerror(refusal);
    return;
  }
  arr = std::move(fresh);
  arrI = std::move(counts);
  fisherstate = Tfisherstate::computing;
  fisher = Tcontingencyfisher();
  contingency_HTMLText->setmarkup(QStringLiteral("Processing ..."));
  show();
  task->start([counts = arrI, m = arr->numrows, n = arr->numcolumns] { return contingencyfisher(counts, m, n); },
              [this](Tcontingencyfisher& found) {
                fisher = found;
                fisherstate = Tfisherstate::done;
                if (fisher.error) failures_ << fisher.message;
                requestrebuild();
              });
}

void TcontingencyForm::requestrebuild() {
  if (!arr) return;
  // At the hand-back the task still runs, but its result is in: rebuild once
  // the window is idle, with progress.
  if (task->running() && fisherstate == Tfisherstate::computing) {
    rebuild();
    return;
  }
  if (rebuildqueued_) return;
  rebuildqueued_ = true;
  busy->whenidle([this] {
    rebuildqueued_ = false;
    rebuild();
  });
}

void TcontingencyForm::rebuild() {
  columnsplot();
  filltable();
}

// The Monte Carlo p of the counts with the current "Permutation N:", -1
// after its message; with progress unless the window is busy already.
double TcontingencyForm::montecarlop() {
  const std::int32_t reps = permNumber->value();
  QString message;
  double p = 0;
  if (processing()) {
    p = montecarl(arrI, arr->numrows, arr->numcolumns, reps, chisqorg, message);
  } else {
    Tbusystate::Trun run(*busy);
    p = montecarl(arrI, arr->numrows, arr->numcolumns, reps, chisqorg, message,
                  [this](int percent) { busy->progress(percent); });
  }
  if (!message.isEmpty()) failures_ << message;
  return p;
}

// The failures of the run in one box: Fisher's test and the Monte Carlo
// test can both fail on one table (too large for the one, a zero column
// total for the other).
void TcontingencyForm::showfailures() {
  if (failures_.isEmpty()) return;
  const QString text = failures_.join(QLatin1Char('\n'));
  failures_.clear();
  dialogs().showerror(text);
}

void TcontingencyForm::columnsplot() {
  if (!arr) return;
  Tcontingencytextinput in;
  in.m = arr->numrows;
  in.n = arr->numcolumns;
  in.expected = expectedCheck->isChecked();
  if (in.expected) {
    if (in.n != 2) {
      failures_ << QStringLiteral("Two columns required (sample and expected values)");
      showfailures();
      return;
    }
    in.chi = sampleexpected(arrI, *arr);
    chisqorg = in.chi.chisq;
  } else {
    in.chi = cntab1(arrI, in.m, in.n);
    chisqorg = in.chi.chisq;
    in.montecarlop = montecarlop();
    in.fisherstate = fisherstate;
    in.fisher = fisher;
  }
  contingency_HTMLText->setmarkup(contingencytext(in, mainForm->decimalseparator()));
  showfailures();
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
      g.setcell(j, i, std::isnan(v) ? QStringLiteral("N/A") : mainForm->myfloat(v, 5, 2));
      g.setcellcolor(j, i, colour && v < 0.05 ? contingencysignificant : contingencywhite);
    }
  }
  g.endupdate();
}

}  // namespace vemra
