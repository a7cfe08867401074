/*
 * Correlates two selected columns over a range of lags on a background task and shows the result
 * as a plot and a table. execute gives the task a shared selection; its hand-back stores the lags,
 * correlations and p values together, then calls columnsplot and filltable, which work from those
 * members. Replotting after a change of style therefore needs no new computation.
 */
#include "crosscorrUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/serieswindow.h>
#include <kit/windowkit.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>

#include "correlogram.h"
#include "correlogramplot.h"

namespace vemra {
namespace {

QString crosscorrrefusal(const Tcolumns& c) {
  if (c.columnlist.size() != 2) return QStringLiteral("Two columns must be selected");
  if (c.columnlist[0]->n <= 4 || c.columnlist[1]->n <= 4) return QStringLiteral("Need at least five values");
  return {};
}

}  // namespace

TcrosscorrForm::TcrosscorrForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("Cross correlation"), QSize(419, 380), QStringLiteral("crosscorr.html")),
            [this] { columnsplot(); }, seriesgraphsetup(QStringLiteral("Lag"), QStringLiteral("Correlation"))) {
  plotCombo = addcorrelogramstyle(frame, [this] { columnsplot(); });
  confCheck = frame.addoption(QStringLiteral("p values"));
  frame.optionsColumn->addWidget(new QLabel(QStringLiteral("Positive lags:")));
  lagLabel = new QLabel;
  frame.optionsColumn->addWidget(lagLabel);
  frame.optionsColumn->addStretch();
  correlationGrid = addseriesgrid(frame, 3, 90);
  // The busy state comes first because the task is built on it.
  busy = addframebusystate(this, frame);
  task = new Tbackgroundtask(busy);
}

void TcrosscorrForm::execute() {
  std::shared_ptr<const Tcolumns> selection = fetchplotcolumns(crosscorrrefusal);
  if (!selection) return;
  // Carries the result from the task to the hand-back, so the members keep the earlier result,
  // still plottable, while the new one is computed.
  struct Tlagged {
    std::int32_t cn = 0;
    TarrayD cvec, p;
  };
  task->start(
      [selection] {
        // Each series is its whole column, gaps included, so that positions
        // keep their lags; pairs with a missing member are skipped.
        const Tcolumn& col1 = *selection->columnlist[0];
        const Tcolumn& col2 = *selection->columnlist[1];
        Tlagged found;
        found.cn = std::max(col1.nall, col2.nall) / 2;
        crosscorr(col1.vec, col2.vec, col1.nall, col2.nall, found.cvec, found.cn, found.p);
        return found;
      },
      [this, selection](Tlagged& found) {
        cn = found.cn;
        cvec = std::move(found.cvec);
        p = std::move(found.p);
        lagLabel->setText(selection->columnlist[1]->name + QStringLiteral(" leads"));
        // Must precede columnsplot, which returns at once while columns is null.
        columns = selection;
        columnsplot();
        filltable();
        frame.showwindow();
      });
}

void TcrosscorrForm::columnsplot() {
  if (!columns) return;
  grcontext& g = frame.startgraph();
  updatescale(g);
  plotcorrelogram(g, cvec, -cn, correlogramstyle(plotCombo), 1, 1, claBlue, claBlack);
  if (confCheck->isChecked()) plotcorrelogram(g, p, -cn, Tcorrelogramstyle::Line, 1, 1, claRed, claRed);
  autoscale(g, false, true);
  // Autoscaling may run past the possible range of a correlation. The limits are pulled in but not
  // widened: -0.4 to 1.2 becomes -0.4 to 1.
  setaxisrange(g, true, std::max(g.yscalestart, -1.0), std::min(g.yscaleend, 1.0));
  frame.endgraph();
}

void TcrosscorrForm::filltable() {
  // Slot 0 is unused, hence the extra element: with cn = 2, k = 1..5 gives the lags -2, -1, 0, 1,
  // 2.
  TarrayD lags(2 * cn + 2);
  for (std::int32_t k = 1; k <= 2 * cn + 1; ++k) lags[k] = k - cn - 1;
  fillseriesgrid(*correlationGrid, {QStringLiteral("Lag"), QStringLiteral("Correlation"), QStringLiteral("p")},
                 {&lags, &cvec, &p}, 2 * cn + 1, [](double x) { return myfloat(x, 5, 2); });
}

}  // namespace vemra
