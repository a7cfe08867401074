/*
 * Treats each selected column as a sequence of states, counts and tests the transitions in the
 * background, and shows one of four matrices beside chi2 and p. A full run replaces counts and
 * test together. Toggling the embedded option recomputes only the test from the counts held, and
 * choosing another matrix only refills the grid.
 */
#include "markovUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

namespace vemra {

namespace {

// The present values of each column, in row order.
std::vector<std::vector<double>> sequencesof(const Tcolumns& columns) {
  std::vector<std::vector<double>> sequences;
  for (const TcolumnP& c : columns.columnlist) {
    std::vector<double> s;
    // Missing values are dropped without splitting the sequence, so 1, missing, 2 yields the
    // transition from 1 to 2.
    for (std::int32_t i = 1; i <= c->nall; ++i)
      if (!ismissing(c->vec[i])) s.push_back(c->vec[i]);
    sequences.push_back(std::move(s));
  }
  return sequences;
}

// What the counting on the background task hands back: no counts when a
// state has no successor.
struct Tmarkovrun {
  bool counted = false;
  Tmarkovcounts counts;
  Tmarkovtest test;
};

}  // namespace

TmarkovForm::TmarkovForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Markov chain"));
  resize(620, 400);
  auto* side = new QWidget;
  auto* panel = new QGridLayout(side);
  matrixCombo = new QComboBox;
  // The order of these items must match the array of matrices in fillgrid(), which is indexed by
  // the current item.
  matrixCombo->addItems(
      {"Transition frequencies", "Transition probabilities", "Expected frequencies", "Expected probabilities"});
  embedCheck = new QCheckBox(QStringLiteral("Embedded (no repeats)"));
  chi2Label = new QLabel;
  pLabel = new QLabel;
  panel->addWidget(new QLabel(QStringLiteral("Matrix")), 0, 0, 1, 2);
  panel->addWidget(matrixCombo, 1, 0, 1, 2);
  panel->addWidget(embedCheck, 2, 0, 1, 2);
  panel->addWidget(new QLabel(QStringLiteral("chi2:")), 3, 0);
  panel->addWidget(chi2Label, 3, 1);
  panel->addWidget(new QLabel(QStringLiteral("p:")), 4, 0);
  panel->addWidget(pLabel, 4, 1);
  panel->setRowStretch(5, 1);

  results = new Tresultarea(this);
  matrixGrid = results->addgrid(QStringLiteral("Markov chain"), side);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("markov.html"));
  // "Embedded" is what a run reads besides the selection.
  busy = new Tbusystate(this, {buttons->closeButton, embedCheck});
  task = new Tbackgroundtask(busy);
  setdisplayonly({matrixCombo});  // it only shows another matrix of the results held
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
  // Both handlers do nothing until a run has delivered states, as there is no matrix to show or
  // retest before that.
  connect(matrixCombo, &QComboBox::currentIndexChanged, this, [this] {
    if (counts.nsyms > 0) fillgrid();
  });
  connect(embedCheck, &QCheckBox::toggled, this, [this] {
    if (counts.nsyms > 0) retest();
  });
}

void TmarkovForm::execute() {
  const TcolumnsP columns = fetchcolumns();
  if (!columns) return;
  // The sequences and the option are captured here, before the job starts, so the job reads
  // neither the columns nor the check box.
  task->start(
      [sequences = sequencesof(*columns), embedded = embedCheck->isChecked()] {
        Tmarkovrun run;
        run.counted = markovcounts(sequences, run.counts);
        if (run.counted) run.test = markovtest(run.counts, embedded);
        return run;
      },
      [this](Tmarkovrun& run) {
        if (!run.counted) {
          dialogs().showerror(QStringLiteral("Found states without successors - exiting"));
          // Closing deletes this form because of WA_DeleteOnClose, so it waits until the busy
          // state, which the form's task uses, is idle.
          busy->whenidle([this] { close(); });
          return;
        }
        counts = std::move(run.counts);
        test = std::move(run.test);
        showtest();
        fillgrid();
        show();
      });
}

void TmarkovForm::retest() {
  // The job gets its own copy of the counts, which do not depend on the embedded option; only the
  // test is replaced at the hand-back.
  task->start([held = std::make_shared<const Tmarkovcounts>(counts),
               embedded = embedCheck->isChecked()] { return markovtest(*held, embedded); },
              [this](Tmarkovtest& fresh) {
                test = std::move(fresh);
                showtest();
                fillgrid();
              });
}

void TmarkovForm::showtest() {
  chi2Label->setText(myfloat(test.chi2, 4, 2));
  // Without degrees of freedom p is still its initial 0, which would read as highly significant,
  // so a dash is shown instead.
  pLabel->setText(test.tested ? myfloat(test.p, 4, 2) : QStringLiteral("-"));
}

void TmarkovForm::fillgrid() {
  const TarrayDD* matrices[4] = {&counts.obsfreq, &counts.obsprob, &test.expfreq, &test.expprob};
  // A combo box without a current item reports -1, which is taken as the first matrix.
  const TarrayDD& m = *matrices[std::max(0, matrixCombo->currentIndex())];
  const std::int32_t n = counts.nsyms;
  Tgrid& g = *matrixGrid;
  g.beginupdate();
  // One extra row and column hold the state values as headings.
  g.setrowcount(n + 1);
  g.setcolcount(n + 1);
  for (std::int32_t k = 1; k <= n; ++k) {
    const QString state = floattostr(counts.states[static_cast<std::size_t>(k - 1)]);
    g.setcell(k, 0, state);
    g.setcell(0, k, state);
  }
  // Cells are addressed column first, so the state i runs down the rows and its successor j across
  // the columns.
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) g.setcell(j, i, myfloat(m[i][j], 4, 2));
  g.endupdate();
}

}  // namespace vemra
