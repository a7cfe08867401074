/*
 * Takes one column of event times, checks and sorts it, runs both tests on a background task and
 * writes their figures into the window's text. execute() fills vec and N, which compute() hands to
 * the task, so the data must be in place before compute() runs.
 */
#include "pointeventsUnit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <numerics/descriptive.h>
#include <numerics/sorting.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "onecolumnwindow.h"
#include "pointevents.h"
#include "pointeventstext.h"

namespace vemra {

TpointeventsForm::TpointeventsForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Point events"));
  resize(520, 320);
  results = new Tresultarea(this);
  eventsText = results->addtext(QStringLiteral("Point events"));
  eventsText->setmarkup(QStringLiteral("Computing ..."));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("pointevents.html"));
  // The busy state needs the close button and the task needs the busy state, so the three are made
  // in this order.
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

void TpointeventsForm::execute() {
  std::vector<double> values;
  if (!fetchonecolumn(2, QStringLiteral("At least 2 event times required"), values)) return;
  TarrayD times(static_cast<std::ptrdiff_t>(values.size()) + 1);
  std::copy(values.begin(), values.end(), times.begin() + 1);
  // No waiting time between the events (times equal within rounding): both
  // statistics are undefined.
  if (equalwithinrounding(times, static_cast<std::int32_t>(values.size()))) {
    dialogs().showerror(QStringLiteral("The event times must not all be equal"));
    return;
  }
  N = static_cast<std::int32_t>(values.size());
  // pointevents takes waiting times as differences of neighbours and the span as last minus first,
  // so the times must ascend.
  heapsort(N, times);
  vec = std::move(times);
  compute();
  show();
}

void TpointeventsForm::compute() {
  // The task works on its own copies of the times and N, so later changes to the members do not
  // reach a running computation.
  task->startreporting(
      [times = vec, n = N](const Tbackgroundtask::Treporter& reporter) {
        // The percentage starts at 100 * 100 / 9999 = 1 and ends at 100 after the last block,
        // which has only 99 runs.
        return pointevents(times, n, [&reporter](int percent) { reporter.progress(percent); });
      },
      [this](const Tpointevents& found) {
        eventsText->setmarkup(pointeventstext(found, [](double x) { return myfloat(x, 5, 2); }));
      });
}

}  // namespace vemra
