/*
 * Checks the current selection, decomposes it once on the background task and shows the two
 * overall tests and the pairwise tests. execute stores the selection and its decomposition, and
 * both later paths start from these. A change of the constraints reruns only the tests on the
 * stored decomposition, and a change of the view only redraws the grid from the stored pairs. The
 * task's first function computes from captured values, while widgets and members are written in
 * the second, which receives the finished run.
 */
#include "manovaUnit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/resulttables.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/descriptive.h>
#include <numerics/permutation.h>
#include <platform/markuptext.h>

#include "pairwisegrid.h"

namespace vemra {

namespace {

// The first failed check gives the message, and an empty string accepts the selection. Together
// the checks establish what manova relies on: every row in a known group, no missing cells and at
// least two rows per group.
QString manovarefusal(const Tmyarray& a) {
  if (a.numrows < 4 || a.numcolumns < 2) return QStringLiteral("Must have at least 4 rows and 2 columns");
  // Passing this does not make W regular: its rank is at most N - g, so 6 rows in 3 groups with 5
  // columns pass here, and manova itself can still refuse them as singular.
  if (a.numcolumns >= a.numrows) return QStringLiteral("Need more cases than variables");
  if (a.numgroups1 < 2) return QStringLiteral("Must have at least two groups");
  if (unknowngroup(a)) return QStringLiteral("Group column can not contain unknown values");
  const TarrayI sizes = groupsizes(a);
  // With two or more rows in each group N - g is at least g, so the division of W by N - g in
  // manova has a positive divisor.
  for (std::int32_t k = 1; k <= a.numgroups1; ++k)
    if (sizes[k] < 2) return QStringLiteral("Each group must have more than one row");
  if (missingdata(a)) return QStringLiteral("Missing values not supported");
  // A variable without spread (values equal within rounding, 0.7 as 5) has
  // no within-group variance to test against: W is singular, and its
  // rounding would give lambda the noise of 1E-31 over 1E-31.
  for (std::int32_t j = 1; j <= a.numcolumns; ++j)
    if (columnequalwithinrounding(a.arr, a.numrows, j))
      return QStringLiteral("Zero variance on a dependent variable, can not run MANOVA");
  return {};
}

// Wilks on the left (values at 100), Pillai on the right (labels at 200,
// values at 300).
QString manovatext(const Tmanovatests& t) {
  const auto number = [](double x) { return myfloat(x, 4, 2); };
  const auto row = [](const QString& wilkslabel, const QString& wilks, const QString& pillailabel,
                      const QString& pillai) {
    return QStringLiteral(
               "<b>%1:</b><ind x=\"100\">%2<ind "
               "x=\"200\"><b>%3:</b><ind x=\"300\">%4")
        .arg(wilkslabel, wilks, pillailabel, pillai);
  };
  // Wilks' F and p are replaced together when F was not positive. With "Big" the Pillai F was not
  // formed, and the p beside it is the 0 it was initialised to.
  const QString error = QStringLiteral("error");
  const QString F = QStringLiteral("<i>F</i>"), p = QStringLiteral("<i>p</i> (same)");
  return row(QStringLiteral("Wilks\u00B4 lambda"), number(t.wilks), QStringLiteral("Pillai trace"), number(t.pillai)) +
         QStringLiteral("<br>") +
         row(QStringLiteral("df1"), number(t.wilksdf1), QStringLiteral("df1"), number(t.pillaidf1)) +
         QStringLiteral("<br>") +
         row(QStringLiteral("df2"), number(t.wilksdf2), QStringLiteral("df2"), number(t.pillaidf2)) +
         QStringLiteral("<br>") +
         row(F, t.wilksformed ? number(t.wilksF) : error, F, t.big ? QStringLiteral("Big") : number(t.pillaiF)) +
         QStringLiteral("<br>") + row(p, t.wilksformed ? number(t.wilksp) : error, p, number(t.pillaip)) +
         QStringLiteral("<br>");
}

// The tests and the pairwise tests of a run with c constraints.
struct Tmanovarun {
  Tmanova decomposition;
  Tmanovatests tests;
  Tmanovapairs pairs;
};

// A refused decomposition has no tests.
Tmanovarun manovarun(Tmanova decomposition, std::int32_t c) {
  Tmanovarun run;
  if (decomposition.refusal.isEmpty()) {
    run.tests = manovatests(decomposition, c);
    run.pairs = manovapairs(decomposition, c);
  }
  // Moved only now, because both tests above read the decomposition.
  run.decomposition = std::move(decomposition);
  return run;
}

}  // namespace

TmanovaForm::TmanovaForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing deletes the window, so it must be created with new, and pointers to it are invalid
  // afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("MANOVA"));
  resize(541, 364);

  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  constraintSpin = new QSpinBox(panel);
  constraintSpin->setRange(0, 0);
  column->addWidget(new QLabel(QStringLiteral("Constraints:"), panel));
  column->addWidget(constraintSpin);
  column->addStretch();
  results = new Tresultarea(this);
  summaryText = results->addtext(QStringLiteral("Summary"), panel);
  const Tpairwisetab pairwise = addpairwisetab(*results, QStringLiteral("Squared Mahalanobis distances"));
  pairwiseCombo = pairwise.pairwiseCombo;
  // Appended after the tab's own views, so its index lies above pairstatistic, which
  // fillstringgrid uses to recognise it.
  pairwiseCombo->addItem(QStringLiteral("Hotelling's t^2"));
  pairGrid = pairwise.pairGrid;
  buttons = new Tstandardbuttons(this, results, QStringLiteral("manova.html"));
  busy = new Tbusystate(this, {buttons->closeButton, constraintSpin});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  // A change made during a run recomputes once it has ended, with the
  // constraints then set.
  connect(constraintSpin, &QSpinBox::valueChanged, this, [this] { busy->whenidle([this] { compute_p(); }); });
  connect(pairwiseCombo, &QComboBox::currentIndexChanged, this, &TmanovaForm::fillstringgrid);
}

void TmanovaForm::execute() {
  std::shared_ptr<const Tmyarray> fresh = fetchaccepted(manovarefusal);
  if (!fresh) return;
  // The constraints as the spin box keeps them within the variables of the
  // new selection.
  const std::int32_t constraints = std::min(constraintSpin->value(), fresh->numcolumns - 1);
  // The shared pointer keeps the selection alive for as long as the task needs it.
  task->start([fresh, constraints] { return manovarun(manova(*fresh), constraints); },
              [this, fresh](Tmanovarun& run) {
                // A refusal leaves the earlier selection and results.
                if (!showrunboxes(run.decomposition.warnings, run.decomposition.refusal)) return;
                arr = fresh;
                decomposition = std::move(run.decomposition);
                {
                  // Lowering the maximum can change the value and would trigger compute_p for
                  // results just computed. With 4 set and 3 new columns, the run already used
                  // min(4, 2) = 2, the value the box is cut to.
                  const QSignalBlocker blocked(constraintSpin);
                  constraintSpin->setMaximum(decomposition.n - 1);
                }
                showtests(run.tests, std::move(run.pairs));
                show();
              });
}

void TmanovaForm::compute_p() {
  if (!arr) return;
  // The eigenvalues do not depend on the constraints, which alter only degrees of freedom: 5
  // variables, 3 groups and 1 constraint give df1 = 4 * 2 = 8. The task works on its own copy of
  // the decomposition.
  task->start([decomposition = decomposition, constraints = constraintSpin->value()] {
                return manovarun(decomposition, constraints);
              },
              [this](Tmanovarun& run) { showtests(run.tests, std::move(run.pairs)); });
}

void TmanovaForm::showtests(const Tmanovatests& tests, Tmanovapairs found) {
  showrunboxes(tests.warnings, {});
  summaryText->setmarkup(manovatext(tests));
  // Stored before the grid is filled, since fillstringgrid reads this member.
  pairs = std::move(found);
  fillstringgrid();
}

void TmanovaForm::fillstringgrid() {
  if (!arr) return;
  Tpairgridformat format;
  format.precision = format.statprecision = 5;
  // Applies to pairs manovapairs skipped: with 4 variables, groups of 2 and 3 rows are too small,
  // as 5 <= 4 + 1.
  format.notcomputed = QStringLiteral("fail");
  const int view = pairwiseCombo->currentIndex();
  if (view <= pairstatistic) {
    fillpairwisegrid(*pairGrid, arr->group1names, pairs.pairs, view, format);
    return;
  }
  // Works on a copy, so the distances in pairs survive for the other views. For groups of 4 and 6
  // rows a distance of 5 appears here as 5 * 24 / 10 = 12.
  Tpairwise t2 = pairs.pairs;  // the Hotelling's T^2 view
  t2.stats = pairs.t2;
  fillpairwisegrid(*pairGrid, arr->group1names, t2, pairstatistic, format);
}

}  // namespace vemra
