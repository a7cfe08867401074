/*
 * Drives the PERMANOVA window through two background runs, the main test and then the pairwise
 * tests. compute reads the settings, settles the questions of "Mixed" and starts the first run;
 * its handler shows the summary and, once the task is idle, calls testpairs for the second. The
 * settings and answers travel by value from one run to the next, so both use the same ones. The
 * pairs are stored in the form, from which fillstringgrid redraws whenever the combo changes.
 */
#include "permanovaUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

#include <graph/paintbox.h>
#include <kit/backgroundtask.h>
#include <kit/distancechoice.h>
#include <kit/distancecombo.h>
#include <kit/document.h>
#include <kit/permutationpanel.h>
#include <kit/resulttables.h>
#include <kit/windowkit.h>
#include <numerics/truncate.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "pairwisegrid.h"
#include "permanova.h"

namespace vemra {

namespace {

QString permanovaline(const QString& label, const QString& value) { return resultline(label, value, 200); }

// The first check of the selection that fails, or nothing.
QString permanovarefusal(const Tmyarray& a) {
  if (a.numrows < 4) return QStringLiteral("At least four rows required");
  if (a.numgroups1 < 2) return QStringLiteral("At least two groups required");
  if (unknowngroup(a)) return QStringLiteral("Group column can not contain unknown values");
  return {};
}

// The summary of the main test.
QString permanovasummary(const Tpermanova& tested, bool repeated, std::int32_t N) {
  const auto number = [](double x) { return myfloat(x, 4, 2); };
  QString text = QStringLiteral("<b>PERMANOVA</b><br><br>") +
                 permanovaline(QStringLiteral("Permutation <i>N</i>"), QString::number(N)) +
                 permanovaline(QStringLiteral("Total sum of squares"), number(tested.sst)) +
                 permanovaline(QStringLiteral("Within-group sum of squares"), number(tested.ssw));
  // Without repeated measures nothing is subtracted for subjects and the error sum equals the
  // within-group sum, so the line would only repeat the one above.
  if (repeated) text += permanovaline(QStringLiteral("Error sum of squares"), number(tested.sse));
  return text + permanovaline(QStringLiteral("<i>F</i>"), number(tested.F)) +
         permanovaline(QStringLiteral("<i>p</i> (same)"), myfloat(tested.p, 4, 2));
}

// Compares every group with the first; permanovaprepare relies on this equality when it divides
// the rows by the groups to get the number of subjects.
bool equalgroupsizes(const Tmyarray& a) {
  const TarrayI n = groupsizes(a);
  for (std::int32_t g = 2; g <= a.numgroups1; ++g)
    if (n[g] != n[1]) return false;
  return true;
}

}  // namespace

TpermanovaForm::TpermanovaForm(QWidget* owner)
    : Tpermutationwindow(owner, {QStringLiteral("One-way PERMANOVA"), {600, 400}, QStringLiteral("permanova.html"), 0,
                                 100000, false, permanovarefusal}) {
  repmeasCheck = new QCheckBox(QStringLiteral("Repeated measures"), recomputeButton->parentWidget());
  // Inserted at the button's own index, which puts the check box directly above it.
  optionscolumn->insertWidget(optionscolumn->indexOf(recomputeButton), repmeasCheck);
  const Tpairwisetab pairwise = addpairwisetab(*results, QStringLiteral("F values"));
  pairwiseCombo = pairwise.pairwiseCombo;
  pairGrid = pairwise.pairGrid;
  finishframe();

  // Connected after the combo has its items, so filling it triggers no redraw. A later change
  // redraws the stored pairs without a new run.
  connect(pairwiseCombo, &QComboBox::currentIndexChanged, this, &TpermanovaForm::fillstringgrid);
}

void TpermanovaForm::compute() {
  if (!arr || busy->processing()) return;
  const Tdistanceitem item = corrCombo->item();
  const std::int32_t N = nNumber->value();
  const bool repeated = repmeasCheck->isChecked();
  // Unequal groups would give a false subject count: 3 and 5 rows would pass for 4 subjects.
  // Clearing the box lets the next "Compute" run the ordinary test.
  if (repeated && !equalgroupsizes(*arr)) {
    dialogs().showerror(QStringLiteral("Repeated measures requires equal N in each group"));
    repmeasCheck->setChecked(false);
    return;
  }
  // "Mixed" asks for the main test's matrix, then for each pair's, before
  // the run starts; the run builds the distances, then permutes.
  const Tmixedchoice mixed = askmixed(item, arr->datatypes, 1, this).at(0);
  // One answer per pair, in pair order: 4 groups take 6.
  const Tmixedanswers pairmixed = askmixed(item, arr->datatypes, paircount(arr->numgroups1), this);
  task->startreporting(
      [selection = std::make_shared<const Tmyarray>(*arr), item, repeated, mixed,
       N](const Tbackgroundtask::Treporter& reporter) {
        Tpermanova fresh = permanovaprepare(*selection, item, repeated, mixed);
        // False marks a failed distance build only. A selection without spread within its groups
        // skips the permutations but still returns true, and the handler reports it.
        if (!fresh.refusal.isEmpty()) return std::make_pair(false, std::move(fresh));
        if (fresh.withinspread) {
          reporter.progress(0);
          Tpermutationrun main;
          // The factor 100.0 makes this a floating-point division: 2500 of 10000 permutations give
          // 25 percent.
          main.tick = [&](std::int64_t r) { reporter.progress(static_cast<int>(truncate(r * 100.0 / N))); };
          permanovapermute(fresh, N, main);
        }
        return std::make_pair(true, std::move(fresh));
      },
      [this, item, repeated, N, pairmixed](const std::pair<bool, Tpermanova>& run) {
        const Tpermanova& tested = run.second;
        // Comes before the early return, so that the words of a failed build are shown too.
        showbuildfailures(tested.warnings, tested.refusal);
        if (!run.first) return;
        if (!tested.withinspread) {
          dialogs().showerror(QStringLiteral("Zero within-group sum of squares"));
          return;
        }
        // The summary shows the test's p while the pairs are tested; a
        // stopped run puts back the summary it replaced.
        const QString shown = summaryText->markup();
        summaryText->setmarkup(permanovasummary(tested, repeated, N));
        // The second run uses the same task, so it waits until the first has ended. pg is copied
        // because tested refers to the first run's result, which need not outlive this handler.
        busy->whenidle([this, shown, item, repeated, N, pg = tested.pg, pairmixed] {
          testpairs(shown, item, repeated, N, pg, pairmixed);
        });
      });
}

// The pairwise tests after the main one among the pg groups.
void TpermanovaForm::testpairs(const QString& shown, Tdistanceitem item, bool repeated, std::int32_t N,
                               std::int32_t pg, const Tmixedanswers& pairmixed) {
  // The permutations of all pairs together, the scale of the progress shown: N = 1000 with 4
  // groups makes 6000, so the 1500th stands at 25 percent. Casting N first keeps the product from
  // overflowing an integer.
  const double pairpermutations = static_cast<double>(N) * pg * (pg - 1) / 2.0;
  task->startreporting(
      [selection = std::make_shared<const Tmyarray>(*arr), item, repeated, N, pairmixed,
       pairpermutations](const Tbackgroundtask::Treporter& reporter) {
        Tpermutationrun pairrun;
        pairrun.tick = [&](std::int64_t r) {
          reporter.progress(static_cast<int>(truncate(r * 100.0 / pairpermutations)));
        };
        return permanovapairs(*selection, item, repeated, N, pairmixed, pairrun);
      },
      [this](Tpairtests& freshpairs) {
        showbuildfailures(freshpairs.warnings, {});
        pairs = std::move(freshpairs.pairs);
        // Stored with the pairs, so that a later redraw names the groups that were tested.
        groupnames = arr->group1names;
        fillstringgrid();
      },
      [this, shown] { summaryText->setmarkup(shown); });
}

// The guard covers a combo change before any pairwise run has stored its pairs.
void TpermanovaForm::fillstringgrid() {
  if (pairs.k > 0) fillpairwisegrid(*pairGrid, groupnames, pairs, pairwiseCombo->currentIndex());
}

}  // namespace vemra
