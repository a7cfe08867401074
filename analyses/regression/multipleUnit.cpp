/*
 * Runs a regression on the current selection away from the window and shows its text and table
 * when the result comes back. execute fetches and imputes the selection, hands it to task, and the
 * second lambda fills stat_HTMLText and coefficientGrid before show.
 */
#include "multipleUnit.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/resulttables.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <numerics/series.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "multiplereg.h"
#include "multipletexts.h"

namespace vemra {

TmultipleForm::TmultipleForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Multiple linear regression (1 dependent, n independent)"));
  resize(541, 409);
  // The order matters: buttons takes results, busy takes the close button, and task takes busy.
  results = new Tresultarea(this);
  stat_HTMLText = results->addtext(QStringLiteral("Statistics"));
  stat_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  coefficientGrid = results->addgrid(QStringLiteral("Numbers"));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("linearmod-1dep.html"));
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

void TmultipleForm::execute() {
  TmyarrayP fresh = fetchaccepted(multiplerefusal);
  if (!fresh) return;
  imputecolmeans(fresh->arr);
  // Imputation is finished before the data become const. Both lambdas share ownership, so the
  // selection lives as long as either needs it.
  std::shared_ptr<const Tmyarray> selection = std::move(fresh);
  task->start([selection] { return multipleregression(*selection); },
              [this, selection](const Tmultipleresult& r) {
                if (!showrunboxes({}, r.refusal)) {
                  // Closing deletes the window (WA_DeleteOnClose), so it waits until busy is idle.
                  busy->whenidle([this] { close(); });
                  return;
                }
                arr = selection;
                stat_HTMLText->setmarkup(multiplestatstext(r, arr->colnames.value(0), decimalseparator()));
                setgridrows(*coefficientGrid, multipletable(r, arr->colnames, localedecimalseparator()));
                show();
                raise();
              });
}

}  // namespace vemra
