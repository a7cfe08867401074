/*
 * Holds a selection of two columns and shows its diversity indices with permutation p values. A
 * new selection and a change of the Unbiased box both lead to compute, which waits until the
 * window is idle before run starts the background task. The finished result goes to showresult,
 * which reports a fault and then rebuilds the grid from whatever was formed.
 */
#include "divcompareUnit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "countlimits.h"
#include "divcompare.h"

namespace vemra {

TdivcompareForm::TdivcompareForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Diversity permutation test"));
  resize(520, 360);
  auto* panel = new QWidget;
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  unbiasCheck = new QCheckBox(QStringLiteral("Unbiased"));
  row->addWidget(unbiasCheck);
  row->addStretch();
  results = new Tresultarea(this);
  divpermGrid = results->addgrid(QStringLiteral("Diversity permutation test"), panel, true);
  divpermGrid->setcolcount(4);
  // One heading row and eleven index rows.
  divpermGrid->setrowcount(12);
  divpermGrid->setcolwidth(0, 130);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("diversityperm.html"));
  busy = new Tbusystate(this, {buttons->closeButton, unbiasCheck});
  // The task is built on the busy state, which therefore has to be created first.
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
  // A toggle recomputes the held selection with newly drawn tables; before the first selection run
  // returns at once.
  connect(unbiasCheck, &QCheckBox::toggled, this, [this] { compute(); });
}

void TdivcompareForm::execute() {
  TmyarrayP fresh = fetchaccepted([](const Tmyarray& a) {
    // The test reads columns 1 and 2 of the table and no others, so exactly two are required.
    if (a.numcolumns != 2) return QStringLiteral("Two columns must be selected");
    return countsrefusal(largestsample(a.arr, a.numrows, a.numcolumns), maxcountedindividuals);
  });
  if (!fresh) return;
  arr = std::move(fresh);
  show();
  compute();
}

void TdivcompareForm::compute() {
  // Deferring run also means that the box is read when the run starts, not when it was requested.
  busy->whenidle([this] { run(); });
}

void TdivcompareForm::run() {
  if (!arr) return;
  // The row count and the state of the box are captured here, so the worker never touches the
  // widget and a toggle during the run does not alter it.
  task->startreporting(
      [table = arr->arr, rows = arr->numrows, unbiased = unbiasCheck->isChecked()](
          const Tbackgroundtask::Treporter& reporter) {
        return divcompare(table, rows, unbiased, divcomparereplicates,
                          [&reporter](int percent) { reporter.progress(percent); });
      },
      [this](const Tdivcompare& found) { showresult(found); });
}

void TdivcompareForm::showresult(const Tdivcompare& found) {
  // A fault concerns the random tables alone: after the message the observed indices are still
  // written, with the p column left empty.
  if (found.fault == 5)
    dialogs().showerror(QStringLiteral("Error in permutation, N>30000"));
  else if (found.fault != 0)
    dialogs().showerror(QStringLiteral("Error ") + QString::number(found.fault) + QStringLiteral(" in permutation"));

  static const char* const labels[divcompareindices] = {
      "Taxa S",    "Individuals", "Dominance",      "Shannon H",    "Evenness e^H/S", "Simpson indx",
      "Menhinick", "Margalef",    "Equitability J", "Fisher alpha", "Berger-Parker"};
  const auto f = [](double x) { return myfloat(x, 4, 2); };
  Tgrid& g = *divpermGrid;
  g.beginupdate();
  // Cells skipped below, such as undefined indices, would otherwise keep the values of the
  // preceding result.
  g.clearcells(0, 0, 3, 11);
  g.setcell(3, 0, QStringLiteral("Perm p(eq)"));
  // Grid row r shows index r - 1, row 0 being the heading; row 4 is value[3], Shannon H.
  for (int row = 1; row <= divcompareindices; ++row) g.setcell(0, row, QLatin1String(labels[row - 1]));
  for (int c = 1; c <= found.samples; ++c) {
    const Tdivcompareindices& s = found.observed[c - 1];
    g.setcell(c, 0, arr->colnames[c - 1]);
    // S and N are whole numbers, so they are shown without decimals, unlike the indices from row 3
    // on.
    g.setcell(c, 1, QString::number(static_cast<std::int64_t>(s.value[0])));
    g.setcell(c, 2, QString::number(static_cast<std::int64_t>(s.value[1])));
    // An empty sample has no further indices, and divcompare formed none after it.
    if (s.value[1] == 0) break;
    for (int row = 3; row <= divcompareindices; ++row)
      if (s.defined[row - 1]) g.setcell(c, row, f(s.value[row - 1]));
  }
  if (found.tested)
    for (int row = 1; row <= divcompareindices; ++row) {
      if (!found.pdefined[row - 1]) continue;
      // Row 2 holds a plain 1 or 0 for equal or unequal totals, not a permutation probability.
      g.setcell(3, row, row == 2 ? QString::number(found.p[1]) : f(found.p[row - 1]));
    }
  g.endupdate();
}

}  // namespace vemra
