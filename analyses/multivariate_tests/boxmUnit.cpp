/*
 * Tests the current selection for equal covariance matrices on a background task and prints the
 * outcome as one result text. The execute method passes the selection through boxmrefusal, then
 * hands a copy to boxmtest on the task. When the test ends, a second function either reports its
 * refusal or shows the text built by boxmtext.
 */
#include "boxmUnit.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/permutationpanel.h>
#include <kit/windowkit.h>
#include <numerics/permutation.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "boxm.h"

namespace vemra {

namespace {

// The p value is (c + 1)/(iterations + 1), so with 1999 shuffles the smallest possible is 1/2000 =
// 0.0005.
constexpr std::int64_t boxmiterations = 1999;

// Returns the first failed check, or an empty string to accept. Two groups are needed because the
// F approximation divides by g - 1.
QString boxmrefusal(const Tmyarray& a) {
  if (a.numrows < 4 || a.numcolumns < 2) return QStringLiteral("At least 4 rows and 2 columns required");
  if (a.numgroups1 < 2) return QStringLiteral("At least two groups required");
  if (unknowngroup(a)) return QStringLiteral("Group column can not contain unknown values");
  if (missingdata(a)) return QStringLiteral("Missing values not supported");
  return {};
}

QString boxmtext(const Tboxm& t) {
  const auto number = [](double x) { return myfloat(x, 5, 2); };
  const auto line = [](const QString& label, const QString& value) { return resultline(label, value, 150); };
  QString text = QStringLiteral("<b>Box\u00B4s <i>M</i> test</b><br><br>") +
                 line(QStringLiteral("Box\u00B4s <i>M</i>"), number(t.M)) +
                 line(QStringLiteral("<i>F</i>"), number(t.F)) +
                 line(QStringLiteral("<i>df1; df2</i>"), number(t.df1) + QStringLiteral("; ") + number(t.df2)) +
                 line(QStringLiteral("<i>p</i> (equal var-covar)"), number(t.p));
  // A warning means that the shuffles gave no p and montecarlop still holds its initial 0, so the
  // words replace the number; M and F remain valid.
  if (!t.warnings.isEmpty()) return text + QStringLiteral("Monte Carlo test failed");
  return text + line(QStringLiteral("Monte Carlo <i>p</i>"), number(t.montecarlop));
}

}  // namespace

TboxmForm::TboxmForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Box's M test for equal var-covar"));
  resize(399, 270);

  results = new Tresultarea(this);
  resultText = results->addtext(QStringLiteral("Results"));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("boxm.html"));
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

void TboxmForm::execute() {
  const TmyarrayP arr = fetchaccepted(boxmrefusal);
  if (!arr) return;
  // The window shows during the test, so that its "Stop" can be reached.
  show();
  task->startstoppable(
      [selection = std::make_shared<const Tmyarray>(*arr)](const Tbackgroundtask::Treporter& reporter) {
        reporter.check();
        Tpermutationrun run;
        run.N = boxmiterations;
        // Each tick gives a stop request a chance to take effect between shuffles.
        run.tick = [&reporter](std::int64_t) { reporter.check(); };
        return boxmtest(*selection, run);
      },
      [this](const Tboxm& t) {
        // Returning here leaves the earlier text in place, while the warnings below still let the
        // new text through.
        if (!t.refusal.isEmpty()) {
          dialogs().showerror(t.refusal);
          return;
        }
        for (const QString& warning : t.warnings) dialogs().showerror(warning);
        resultText->setmarkup(boxmtext(t));
      });
}

}  // namespace vemra
