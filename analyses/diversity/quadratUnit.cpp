/*
 * Runs the richness computation for the selected columns away from the interface and shows its
 * text. execute checks the selection, starts the task with a shared pointer to the data, and the
 * hand-back stores that selection together with its text.
 */
#include "quadratUnit.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include "quadrat.h"
#include "quadrattexts.h"

namespace vemra {

TquadratForm::TquadratForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing destroys the window, so it has to be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Quadrat richness"));
  resize(460, 380);
  results = new Tresultarea(this);
  richnessText = results->addtext(QStringLiteral("Quadrat richness"));
  richnessText->setmarkup(QStringLiteral("Computing ..."));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("quadratrichness.html"));
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

void TquadratForm::execute() {
  std::shared_ptr<const Tmyarray> selection = fetchaccepted([](const Tmyarray& a) {
    return a.numcolumns < 2 ? QStringLiteral("At least two columns (samples) required") : QString();
  });
  if (!selection) return;
  // The bootstrap replicates run in parallel pieces, between which Stop ends
  // the run.
  task->startstoppable(
      [selection, separator = decimalseparator()](const Tbackgroundtask::Treporter& reporter) {
        // Must stay a named local: it has to live until the computation in the return statement
        // has finished.
        const Tinterruptscope stoppable = reporter.checkscope();
        return quadrattext(quadratrichness(selection->arr, selection->numrows, selection->numcolumns), separator);
      },
      [this, selection](const QString& text) {
        // Replaced only here, so arr and the text change together and a run that ends early
        // touches neither.
        arr = selection;
        richnessText->setmarkup(text);
        show();
      });
}

}  // namespace vemra
