/*
 * Runs the two-way ANOSIM windows, the test itself being a function held in the window's kind.
 * Computing takes the settings and any "Mixed" answers first, then hands a copy of the selection
 * to a background task, whose outcome and figures come back together and are shown as text. The
 * replicated window is defined here by its kind alone.
 */
#include "twowayanosimUnit.h"

#include <QSpinBox>

#include <kit/backgroundtask.h>
#include <kit/distancechoice.h>
#include <kit/distancecombo.h>
#include <kit/document.h>
#include <kit/permutationpanel.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "twofactor.h"

namespace vemra {

namespace {

QString twowayanosimline(const QString& label, const QString& value) { return resultline(label, value, 150); }

// What the tests on the background task hand back.
struct Ttwowayanosimrun {
  Ttwowayoutcome outcome;
  Ttwowayanosim result;
};

}  // namespace

// The base class is initialized before the member, so it reads the fields of kind before they are
// moved away.
Ttwowayanosimwindow::Ttwowayanosimwindow(QWidget* owner, Tkind kind)
    : Tpermutationwindow(owner,
                         {kind.caption, {560, 330}, kind.helppage, kind.minimum, kind.maximum, true, kind.refusal}),
      kind_(std::move(kind)) {
  finishframe();
}

void Ttwowayanosimwindow::compute() {
  // Without a selection there is nothing to test, and a run still in progress must not be joined
  // by a second.
  if (!arr || busy->processing()) return;
  const Tdistanceitem item = corrCombo->item();
  const std::int32_t N = nNumber->value();
  // Asked before the task starts, with one answer for each matrix of both tests, since the task
  // has no way to ask later.
  const Tmixedanswers mixed = askmixed(item, arr->datatypes, twowayanosimbuilds(*arr), this);
  task->startreporting(
      [selection = std::make_shared<const Tmyarray>(*arr), test = kind_.test, item, N,
       mixed](const Tbackgroundtask::Treporter& reporter) {
        reporter.progress(0);
        Ttwowayanosimrun run;
        run.outcome = test(*selection, item, N, mixed, [&reporter](int percent) { reporter.progress(percent); },
                           run.result);
        return run;
      },
      [this, N](const Ttwowayanosimrun& run) { showtests(run.outcome, run.result, N); });
}

void Ttwowayanosimwindow::showtests(const Ttwowayoutcome& outcome, const Ttwowayanosim& result, std::int32_t N) {
  // Comes before the check of the outcome because a refused test has messages to show as well,
  // while the earlier result text stays in place.
  showbuildfailures(outcome.warnings, outcome.refusal);
  if (!outcome.done) return;
  const auto number = [](double x) { return myfloat(x, 5, 2); };
  const auto factor = [&](const QString& name, const Ttwowayfactor& f) {
    return QStringLiteral("<b>Factor ") + markupname(name) + QStringLiteral("</b><br>") +
           twowayanosimline(QStringLiteral("<i>R</i>"), number(f.R)) +
           twowayanosimline(QStringLiteral("<i>p</i> (same)"), number(f.p));
  };
  summaryText->setmarkup(QStringLiteral("<b>") + kind_.title + QStringLiteral("</b><br><br>") +
                             twowayanosimline(QStringLiteral("Permutation <i>N</i>"), QString::number(N)) +
                             QStringLiteral("<br>") + factor(arr->group1name, result.A) + QStringLiteral("<br>") +
                             factor(arr->group2name, result.B) +
                             (kind_.trailingbreak ? QStringLiteral("<br>") : QString()));
}

// The permutation count may be 0 here, in which case the loops over permutations are empty and
// only the observed R is formed.
TtwowayanosimForm::TtwowayanosimForm(QWidget* owner)
    : Ttwowayanosimwindow(owner, {QStringLiteral("Two-way ANOSIM"), QStringLiteral("two-way-anosim.html"),
                                  QStringLiteral("Two-way ANOSIM"), 0, 100000, false,
                                  [](const Tmyarray& a) {
                                    // With a single level a factor would have no pair of rows
                                    // between levels to compare.
                                    return twofactorrefusal(a, 2, QStringLiteral("At least 2 levels required for each factor"));
                                  },
                                  twowayanosim}) {}

}  // namespace vemra
