/*
 * Common frame for permutation test windows, built in two stages so that a derived window can add
 * pages in between. The constructor makes the result area and the options, and finishframe then
 * adds the buttons, busy state and task and lays everything out. After that, execute takes a
 * selection into arr, and compute, supplied by the derived class, runs from the button or on
 * opening.
 */
#include "permutationwindow.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <platform/markuptext.h>

#include "backgroundtask.h"
#include "permutationpanel.h"
#include "resulthint.h"
#include "windowkit.h"

namespace vemra {

Tpermutationwindow::Tpermutationwindow(QWidget* owner, Tframe frame)
    : QWidget(owner, Qt::Window), frame_(std::move(frame)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(frame_.caption);
  resize(frame_.size);

  const Tpermutationpanel options =
      permutationpanel(frame_.minimum, frame_.maximum,
                       frame_.computeonopen ? QStringLiteral("Recompute") : QStringLiteral("Compute"));
  corrCombo = options.corrCombo;
  nNumber = options.nNumber;
  recomputeButton = options.recomputeButton;
  optionscolumn = options.column;
  optionspanel_ = options.panel;
  results = new Tresultarea(this);
  summaryText = results->addtext(QStringLiteral("Summary"), options.panel);
  if (frame_.computeonopen)
    summaryText->setmarkup(QString::fromLatin1(computingtext));
  else
    sethint(summaryText, QString::fromLatin1(computehint));
  // compute is pure virtual here, so it is reached through a click and not called during
  // construction.
  connect(recomputeButton, &QPushButton::clicked, this, [this] { compute(); });
}

void Tpermutationwindow::finishframe() {
  buttons = new Tstandardbuttons(this, results, frame_.helppage);
  // The order matters: the busy state needs the close button from buttons, and the task needs the
  // busy state.
  busy = new Tbusystate(this, frame_.disableclose ? QList<QWidget*>{buttons->closeButton, optionspanel_}
                                                 : QList<QWidget*>{optionspanel_});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

void Tpermutationwindow::execute() {
  TmyarrayP fresh = fetchaccepted(frame_.refusal);
  // A refused selection returns before arr is touched, so earlier data and results still belong
  // together.
  if (!fresh) return;
  arr = std::move(fresh);
  // arr is already the new selection here, so an override can adapt its options to it before the
  // window shows and a test reads them.
  accepted();
  show();
  if (frame_.computeonopen) compute();
}

}  // namespace vemra
