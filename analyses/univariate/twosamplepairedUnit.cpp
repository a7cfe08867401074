/*
 * Window that checks the selected columns, runs pairedtests on a background task and shows the
 * text pairedtext makes of the result. execute refuses unusable selections before it touches the
 * stored pairs.
 */
#include "twosamplepairedUnit.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "twosamplepairedtexts.h"

namespace vemra {

TtwosamplepairedForm::TtwosamplepairedForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // The window deletes itself when closed, so it must be created with new and not used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Two-sample paired tests"));
  resize(461, 472);

  // The order matters: buttons takes results, busy takes the close button, and task takes busy.
  results = new Tresultarea(this);
  testText = results->addtext(QStringLiteral("Paired tests"));
  testText->setmarkup(QStringLiteral("Computing ..."));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("twosamplepaired.html"));
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

bool TtwosamplepairedForm::processing() const { return busy->processing(); }

void TtwosamplepairedForm::execute() {
  TcolumnsP fresh = fetchrowcolumns(allcolumns);
  if (!fresh) return;
  if (fresh->numcolumns != 2) {
    dialogs().showerror(QStringLiteral("Two columns must be selected"));
    return;
  }
  Tpairedsamples pairs = completepairs(*fresh->columnlist[0], *fresh->columnlist[1]);
  // Counted after rows with a missing cell are dropped; one pair would leave the t test 0 degrees
  // of freedom.
  if (pairs.n <= 1) {
    dialogs().showerror(QStringLiteral("More than one value pair must be given"));
    return;
  }
  // Guarantees at least one non-zero difference, since the Vargha-Delaney share divides by their
  // number.
  if (pairsidentical(pairs)) {
    dialogs().showerror(QStringLiteral("The samples are identical"));
    return;
  }
  samples = std::move(pairs);
  columns = std::move(fresh);
  show();
  // The task computes on its own copy of the pairs, so it does not read the window's members from
  // another thread.
  task->startstoppable(
      [s = samples](const Tbackgroundtask::Treporter& reporter) {
        const Tinterruptscope stoppable = reporter.checkscope();
        return pairedtests(s, Tpairedoptions{});
      },
      [this, separator = decimalseparator()](const Tpairedtests& r) { testText->setmarkup(pairedtext(r, separator)); });
}

}  // namespace vemra
