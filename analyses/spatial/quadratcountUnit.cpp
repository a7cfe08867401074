/*
 * Checks the selection, computes the index with its tests and puts the text into the window.
 * execute refuses a selection before it shows or changes anything; after that the permutations run
 * through the background task, whose hand-back writes the markup.
 */
#include "quadratcountUnit.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "quadratcount.h"
#include "quadratcounttexts.h"

namespace vemra {

TquadratcountForm::TquadratcountForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setWindowTitle(QStringLiteral("Quadrat counts"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(541, 255);
  auto* layout = new QVBoxLayout(this);
  results = new Tresultarea(this);
  quadcount_HTMLText = results->addtext(QStringLiteral("Results"));
  // Stands until the first result arrives; a later run leaves the earlier text in place until its
  // own hand-back.
  quadcount_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  layout->addWidget(results, 1);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("quadracount.html"));
  busy = new Tbusystate(this, {static_cast<QWidget*>(buttons->closeButton)});
  task = new Tbackgroundtask(busy);
  layout->addLayout(buttonrow(buttons, busy));
}

void TquadratcountForm::execute() {
  const TcolumnsP fresh = fetchcolumns();
  if (!fresh) return;
  if (fresh->numcolumns != 1) {
    dialogs().showerror(QStringLiteral("One column must be selected"));
    return;
  }
  // Checked before anything is computed: the chi-square values of fewer
  // quadrats would have no degrees of freedom, and a box each.
  if (fresh->columnlist[0]->n < 3) {
    dialogs().showerror(QStringLiteral("At least 3 values required"));
    return;
  }
  show();
  // The capture's initializer calls quadratcount here, before the task starts, so the task is left
  // with the permutations. The lambda owns its q and is mutable so that it can fill in ppermut.
  task->startreporting(
      [q = quadratcount(fresh->columnlist[0]->vec)](const Tbackgroundtask::Treporter& reporter) mutable {
        q.ppermut = quadratpermutationp(q, quadratpermutations, [&reporter](int percent) { reporter.progress(percent); });
        return q;
      },
      [this](const Tquadratcount& q) { quadcount_HTMLText->setmarkup(quadratcounttext(q, decimalseparator())); });
}

}  // namespace vemra
