/*
 * Holds the window of the Mantel test and takes a selection through it. execute() checks the
 * selection, cuts it into blocks and keeps both. compute() reads the settings, asks its questions
 * and gives copies of it all to the background task, and showtest() writes what comes back. Until
 * execute() has accepted a selection, compute() returns at once.
 */
#include "mantelUnit.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <graph/paintbox.h>
#include <kit/backgroundtask.h>
#include <kit/distancechoice.h>
#include <kit/distancecombo.h>
#include <kit/document.h>
#include <kit/permutationpanel.h>
#include <kit/resulthint.h>
#include <kit/windowkit.h>
#include <numerics/permutation.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

namespace vemra {

namespace {

QString mantelline(const QString& label, const QString& value) { return resultline(label, value, 200); }

// What the test on the background task hands back.
struct Tmantelrun {
  int failed = 0;  // manteltest's status
  Tmantel result;
};

// The first check of the selection that fails, or nothing.
QString mantelrefusal(const Tmyarray& a) {
  if (a.numrows < 6) return QStringLiteral("At least 6 rows required");
  if (a.numgroups != 1) return QStringLiteral("One group column required");
  if (a.numgroups1 != 2 && a.numgroups1 != 3) return QStringLiteral("Two or three groups required");
  // Read only once numgroups1 is known to be 2 or 3, so entries 1 and 2 stand for groups; entry 3
  // is looked at only when there is a third. Sizes 4, 4 pass; 4, 4, 3 are refused.
  const TarrayI n = groupsizes(a);
  if (n[2] != n[1] || (a.numgroups1 == 3 && n[3] != n[1]))
    return QStringLiteral("The groups must have equal numbers of rows");
  return {};
}

}  // namespace

TmantelForm::TmantelForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing deletes the form, so it must be created with new and no pointer to it used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Mantel test"));
  resize(600, 330);

  optionsPanel = new QWidget;
  auto* column = new QVBoxLayout(optionsPanel);
  column->addWidget(new QLabel(QStringLiteral("Similarity index 1"), optionsPanel));
  corrCombo1 = new Tdistancecombo(optionsPanel, Tdistancelist::geographical);
  column->addWidget(corrCombo1);
  column->addWidget(new QLabel(QStringLiteral("Similarity index 2"), optionsPanel));
  corrCombo2 = new Tdistancecombo(optionsPanel, Tdistancelist::geographical);
  column->addWidget(corrCombo2);
  corrLabel3 = new QLabel(QStringLiteral("Similarity index 3"), optionsPanel);
  column->addWidget(corrLabel3);
  corrCombo3 = new Tdistancecombo(optionsPanel, Tdistancelist::geographicalnotamura);
  column->addWidget(corrCombo3);
  // Qt leaves a child that was disabled by itself disabled when its parent is enabled again, so
  // the end of a run on two blocks does not switch these on.
  corrLabel3->setEnabled(false);
  corrCombo3->setEnabled(false);
  column->addWidget(new QLabel(QStringLiteral("Permutation N:"), optionsPanel));
  nNumber = new QSpinBox(optionsPanel);
  nNumber->setRange(1, 1000000);
  nNumber->setValue(9999);
  column->addWidget(nNumber);
  recomputeButton = new QPushButton(QStringLiteral("Compute"), optionsPanel);
  column->addWidget(recomputeButton);
  column->addStretch();

  results = new Tresultarea(this);
  summaryText = results->addtext(QStringLiteral("Summary"), optionsPanel);
  sethint(summaryText, QString::fromLatin1(computehint));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("manteltest.html"));
  // Comes after the buttons and the panel, whose pointers it takes, and before the task, which is
  // built on it.
  busy = new Tbusystate(this, {buttons->closeButton, optionsPanel});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(recomputeButton, &QPushButton::clicked, this, &TmantelForm::compute);
}

void TmantelForm::execute() {
  TmyarrayP fresh = fetchaccepted(mantelrefusal);
  if (!fresh) return;
  // The blocks are cut before the move below, after which fresh no longer holds the selection.
  blocks = mantelblocks(*fresh);
  arr = std::move(fresh);
  if (blocks.size() == 3) {
    corrLabel3->setEnabled(true);
    corrCombo3->setEnabled(true);
  }
  show();
}

void TmantelForm::compute() {
  if (!arr || busy->processing()) return;
  const std::array<Tdistanceitem, 3> items = {corrCombo1->item(), corrCombo2->item(), corrCombo3->item()};
  const std::int32_t P = nNumber->value();
  // "Mixed" asks for each block's matrix, over that block's columns, before the run.
  Tmixedanswers mixed;
  // Answers are pushed in block order, so entry b belongs to block b. Asking happens here because
  // widgets may be used on the GUI thread only. With two blocks the third index is passed along
  // but not asked about.
  for (std::size_t b = 0; b < blocks.size(); ++b)
    mixed.choices.push_back(askmixed(items[b], blocks[b].datatypes, 1, this).at(0));
  // The work captures its inputs by value and never touches the form, and P is kept for the text,
  // which thus names the count that was run.
  task->startreporting(
      [blocks = blocks, items, P, mixed](const Tbackgroundtask::Treporter& reporter) {
        reporter.progress(0);
        Tmantelrun run;
        run.failed = manteltest(blocks, items, P, mixed, [&reporter](int percent) { reporter.progress(percent); },
                                run.result);
        return run;
      },
      [this, P](const Tmantelrun& run) { showtest(run.result, run.failed, P); });
}

void TmantelForm::showtest(const Tmantel& result, int failed, std::int32_t P) {
  // Messages come before the status check, so a failed run still reports them; it then leaves the
  // earlier summary standing.
  showbuildfailures(result.warnings, result.refusal);
  if (failed != 0) return;
  const auto number = [](double x) { return myfloat(x, 4, 2); };
  summaryText->setmarkup(
      QStringLiteral("<b>Mantel test</b><br><br>") +
      mantelline(QStringLiteral("Permutation <i>N</i>"), QString::number(P)) +
      mantelline(result.partial ? QStringLiteral("Partial correlation <i>R</i>") : QStringLiteral("Correlation <i>R</i>"),
                 number(result.R)) +
      mantelline(QStringLiteral("<i>p</i> (uncorr; onetailed)"), number(result.p)));
}

}  // namespace vemra
