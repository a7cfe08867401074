/*
 * Connects the pooled 2 x 2 table test to its window. The selection is fetched first, the task
 * computes on it, and the hand-back either reports a refusal or fills the result text and the
 * persona's note from the same result before showing the window.
 */
#include "mantelcochranUnit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/persona.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include "mantelcochran.h"
#include "mantelcochrantexts.h"

namespace vemra {

TmantelcochranForm::TmantelcochranForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Mantel-Cochran-Haenszel test"));
  resize(430, 300);
  results = new Tresultarea(this);
  testText = results->addtext(QStringLiteral("Mantel-Cochran-Haenszel"));
  testText->setmarkup(QStringLiteral("Computing ..."));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("mantelcochran.html"));
  persona = new Tpersona(this);
  persona->oltraPopup->resize(250, 70);
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  QHBoxLayout* bottom = buttonrow(buttons, busy);
  bottom->addWidget(persona);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(bottom);
}

void TmantelcochranForm::execute() {
  std::shared_ptr<const Tmyarray> arr = fetcharray();
  if (!arr) return;
  // Capturing the shared pointer by value keeps the array alive until the computation is done,
  // even though execute has returned by then.
  task->start([arr] { return mantelcochran(*arr); },
              [this](const Tmantelcochran& m) {
                // Leaving here comes before both text updates, so the result and the note cannot
                // end up describing different selections.
                if (!showrunboxes({}, m.refusal)) return;
                const QChar sep = decimalseparator();
                testText->setmarkup(mantelcochrantext(m, sep));
                persona->setnote(mantelcochrannote(m, sep));
                show();
              });
}

}  // namespace vemra
