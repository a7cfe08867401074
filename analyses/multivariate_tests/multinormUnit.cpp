/*
 * Runs the multivariate normality tests for a window and lays out their figures as marked-up text.
 * A new selection in execute() and a toggled box in groupCheckChange() both go through compute(),
 * and differ in the callbacks they pass. The selection is stored only in the callback that follows
 * a written text, so arr always belongs to tests that could be made.
 */
#include "multinormUnit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <numerics/interrupt.h>
#include <numerics/permutation.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "multinorm.h"

namespace vemra {

namespace {

QString multinormrefusal(const Tmyarray& a) {
  if (a.numrows < 4 || a.numcolumns < 2) return QStringLiteral("At least 4 rows and 2 columns required");
  // The sums in multinorm.cpp take each cell as a number, with no check for gaps.
  if (missingdata(a)) return QStringLiteral("Missing values not supported");
  return {};
}

QString multinormtext(const Tmultinorm& t) {
  const auto number = [](double x) { return myfloat(x, 4, 2); };
  // Starts the next piece at position x; rows that use the same x line up as columns.
  const auto at = [](int x) { return QStringLiteral("<ind x=\"%1\">").arg(x); };
  QString text = QStringLiteral("<b>Mardia tests</b><br><br><b>Parameter") + at(100) + QStringLiteral("Value") +
                 at(200) + QStringLiteral("Statistic") + at(300) + QStringLiteral("df") + at(350) +
                 QStringLiteral("<i>p</i> (normal)</b><br><b>Skewness:</b>") + at(100) + number(t.b1p) + at(200) +
                 number(t.A) + at(300) + number(t.df) + at(350) + number(t.pA) + QStringLiteral("<br>");
  // No value at 100: the correction changes the statistic and its p, while the skewness itself is
  // that of the row above.
  text += QStringLiteral("<b>Skewness, small<br>sample corrected:</b>") + at(200) + number(t.Acorrected) + at(300) +
          number(t.df) + at(350) + number(t.pAcorrected) + QStringLiteral("<br>");
  // The statistic is a normal z, so the df column is skipped.
  text += QStringLiteral("<b>Kurtosis:</b>") + at(100) + number(t.b2p) + at(200) + number(t.z) + at(350) +
          number(t.pz) + QStringLiteral("<br><br>");
  text += QStringLiteral("<b>Doornik and Hansen omnibus</b><br><b><i>E<sub>p</sub></i>:</b>") + at(100);
  // Omega^2 depends on the row count alone and must exceed 1. With 7 rows beta is 3 and omega^2 is
  // sqrt(4) - 1 = 1, so 4 to 7 rows give N/A; 8 rows give about 1.07.
  const QString Ep = t.omnibus ? number(t.Ep) : QStringLiteral("N/A");
  const QString pEp = t.omnibus ? number(t.pEp) : QStringLiteral("N/A");
  return text + Ep + QStringLiteral("<br><b><i>p</i> (normal):</b>") + at(100) + pEp + QStringLiteral("<br>");
}

}  // namespace

TmultinormForm::TmultinormForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Multivariate normality tests"));
  resize(474, 309);

  auto* panel = new QWidget;
  auto* row = new QHBoxLayout(panel);
  groupCheck = new QCheckBox(QStringLiteral("Within-groups"), panel);
  row->addWidget(groupCheck);
  row->addStretch();
  results = new Tresultarea(this);
  resultText = results->addtext(QStringLiteral("Results"), panel, true);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("multinorm.html"));
  // "Within-groups" is read by the run. Its panel is disabled rather than the
  // box, which keeps its own state (disabled for a single group) for after.
  busy = new Tbusystate(this, {buttons->closeButton, panel});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(groupCheck, &QCheckBox::toggled, this, &TmultinormForm::groupCheckChange);
}

void TmultinormForm::execute() {
  std::shared_ptr<const Tmyarray> fresh = fetchaccepted(multinormrefusal);
  if (!fresh) return;
  const bool onegroup = fresh->numgroups1 == 1;
  compute(
      fresh, groupCheck->isChecked() && !onegroup,
      [this, fresh, onegroup] {
        arr = fresh;
        // Unchecking emits toggled, which would lead to groupCheckChange() and could start a
        // second run on the same selection.
        const QSignalBlocker blocked(groupCheck);
        if (onegroup) groupCheck->setChecked(false);
        groupCheck->setEnabled(!onegroup);
        computed = true;
        show();
      },
      [] {});
}

void TmultinormForm::compute(std::shared_ptr<const Tmyarray> a, bool withingroups, std::function<void()> shown,
                             std::function<void()> failed) {
  // Checked only within groups, since multinormdata() otherwise gives each row label 1 and does
  // not read the group column.
  if (withingroups && unknowngroup(*a)) {
    dialogs().showerror(QStringLiteral("Group column can not contain unknown values"));
    failed();
    return;
  }
  // The captured pointer keeps the selection alive for the whole run, even if arr is replaced.
  task->startstoppable(
      [a, withingroups](const Tbackgroundtask::Treporter& reporter) {
        // Needs a name: a temporary would end with this statement, before the tests whose loops
        // call checkinterrupt().
        const Tinterruptscope stoppable = reporter.checkscope();
        return multinormtest(multinormdata(*a, withingroups), a->numrows, a->numcolumns);
      },
      [this, shown = std::move(shown), failed](const Tmultinorm& t) {
        // Warnings can accompany a finished test too, as when only the omnibus part failed, so
        // they are shown before computed is looked at.
        for (const QString& warning : t.warnings) dialogs().showerror(warning);
        if (!t.computed) {
          failed();
          return;
        }
        // Written before shown(), so that a window opened by execute() already has its text.
        resultText->setmarkup(multinormtext(t));
        shown();
      },
      failed);
}

// A recomputation that fails leaves the box as the user set it and no text
// of the other setting beside its message. The box cannot be changed during
// a run.
void TmultinormForm::groupCheckChange() {
  busy->whenidle([this] {
    if (!computed || !arr) return;
    // A single group needs no check here, because execute() has disabled the box for it.
    compute(arr, groupCheck->isChecked(), [] {}, [this] { resultText->setmarkup(QString()); });
  });
}

}  // namespace vemra
