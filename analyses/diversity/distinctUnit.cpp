/*
 * Computes taxonomic distinctness on a background task and shows it in a seven-row grid. The
 * execute method takes a selection that passes the checks, shows the window and starts the task;
 * the worker derives the pair weights and classes from the group columns and passes them to
 * distinctness. The finished samples go to filltable, which rebuilds the whole grid. The worker
 * and the finishing step share ownership of the selection, so the window itself keeps none.
 */
#include "distinctUnit.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/grid.h>

#include "countlimits.h"
#include "distinct.h"

namespace vemra {

TdistinctForm::TdistinctForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Taxonomic distinctness with pooled 95% conf."));
  resize(560, 260);
  results = new Tresultarea(this);
  distinctGrid = results->addgrid(QStringLiteral("Taxonomic distinctness"));
  distinctGrid->setrowcount(7);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("distinctness.html"));
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

void TdistinctForm::execute() {
  TmyarrayP fetched = fetchaccepted([](const Tmyarray& a) {
    if (a.numrows < 2) return QStringLiteral("At least two rows must be selected");
    if (a.numgroups < 1) return QStringLiteral("At least one Group column must be included");
    // The subsamples draw from all samples' individuals, laid out one by one.
    return countsrefusal(pooledindividuals(a.arr, a.numrows, a.numcolumns), maxdrawnindividuals);
  });
  // Leaving before anything is shown or started keeps an earlier table as it was.
  if (!fetched) return;
  show();
  // Both lambdas below hold this pointer, so the selection outlives this method for as long as
  // either needs it.
  std::shared_ptr<Tmyarray> arr = std::move(fetched);
  task->startreporting(
      [arr](const Tbackgroundtask::Treporter& reporter) {
        std::vector<const TarrayI*> groups;
        // These point into the selection, which the lambda's own pointer keeps alive; group
        // numbers count from 1, and the weights take the first as the lowest level.
        for (int g = 1; g <= arr->numgroups; ++g) groups.push_back(&arr->group(g).nums);
        // It has to stand before the call and live through it, since distinctness uses the check
        // for a stop installed on its calling thread.
        const Tinterruptscope stoppable = reporter.checkscope();
        return distinctness(arr->arr, arr->numrows, arr->numcolumns, distinctweights(groups, arr->numrows),
                            distinctclasses(groups, arr->numrows), distinctsubsamples, true,
                            [&reporter](int percent) { reporter.progress(percent); });
      },
      [this, arr](std::vector<Tdistinctsample>& found) { filltable(*arr, found); });
}

void TdistinctForm::filltable(const Tmyarray& arr, const std::vector<Tdistinctsample>& found) {
  const auto f = [](double x) { return myfloat(x, 4, 2); };
  Tgrid* g = distinctGrid;
  g->beginupdate();
  // One column of labels plus one per sample.
  g->setcolcount(arr.numcolumns + 1);
  g->setrowcount(7);
  g->clearcells(0, 0, arr.numcolumns, 6);
  const char* labels[] = {"Diversity", "Lower limit", "Upper limit", "Distinctness", "Lower limit", "Upper limit"};
  for (int r = 1; r <= 6; ++r) g->setcell(0, r, QLatin1String(labels[r - 1]));
  for (std::int32_t j = 1; j <= arr.numcolumns; ++j) {
    // Grid columns count from 1 and results from 0: column 3 shows found[2].
    const Tdistinctsample& s = found[j - 1];
    g->setcell(j, 0, arr.colnames[j - 1]);
    // An undefined sample shows just its name; one without limits shows rows 1 and 4 and leaves
    // the limit rows empty.
    if (!s.defined) continue;
    g->setcell(j, 1, f(s.delta));
    g->setcell(j, 4, f(s.deltastar));
    if (!s.limits) continue;
    g->setcell(j, 2, f(s.deltalo));
    g->setcell(j, 3, f(s.deltahi));
    g->setcell(j, 5, f(s.starlo));
    g->setcell(j, 6, f(s.starhi));
  }
  g->endupdate();
}

}  // namespace vemra
