#include "contrastsUnit.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/resulthint.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "contrasts.h"
#include "phylotreewindowkit.h"

namespace vemra {

namespace {

// What the contrasts on the background task hand back.
struct Tcontrastsrun {
  QString refusal;
  Tcontrasts found;
};

}  // namespace

TcontrastsForm::TcontrastsForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Phylogenetically Independent Contrasts"));
  resize(533, 379);

  treeSpin = new QSpinBox;
  treeSpin->setRange(1, 1);
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  column->addWidget(new QLabel(QStringLiteral("Tree no.:")));
  column->addWidget(treeSpin);
  column->addStretch();
  results = new Tresultarea(this);
  outGrid = results->addgrid(QStringLiteral("Contrasts"), panel);
  outGrid->setfixedcols(0);
  outGrid->setdefaultsizes(outGrid->defaultrowheight(), 90);
  // Shown while the chosen tree does not fit the selection.
  sethint(outGrid, QStringLiteral("Choose the tree that fits the selection"));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("contrasts.html"));
  busy = new Tbusystate(this, {buttons->closeButton, treeSpin});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(treeSpin, &QSpinBox::valueChanged, this, &TcontrastsForm::compute);
}

void TcontrastsForm::execute() {
  // A refusal closes the window that is not yet shown.
  TmyarrayP fresh = fetcharray(false);
  if (!fresh || !choosecollectiontree(*treeSpin)) {
    if (!isVisible()) close();
    return;
  }
  // The new selection is the window's from now on, whatever tree the user
  // has chosen: a tree that does not fit it leaves the grid empty, and the
  // user picks the tree that does.
  contrast(std::move(fresh));
}

void TcontrastsForm::compute() {
  busy->whenidle([this] {
    if (arr && choosecollectiontree(*treeSpin)) contrast(arr);
  });
}

void TcontrastsForm::contrast(std::shared_ptr<const Tmyarray> selection) {
  task->start(
      [selection, tree = collectiontreecopy(*treeSpin)] {
        Tcontrastsrun run;
        run.refusal =
            independentcontrasts(*tree, selection->arr, selection->numrows, selection->numcolumns, run.found);
        return run;
      },
      [this, selection](const Tcontrastsrun& run) {
        arr = selection;
        if (run.refusal.isEmpty()) {
          fillgrid(*arr, run.found);
        } else {
          outGrid->clearcells(0, 0, outGrid->colcount() - 1, outGrid->rowcount() - 1);
          dialogs().showerror(run.refusal);
        }
        show();
      });
}

void TcontrastsForm::fillgrid(const Tmyarray& selection, const Tcontrasts& c) {
  Tgrid& g = *outGrid;
  g.beginupdate();
  g.setcolcount(selection.numcolumns);
  g.setrowcount(selection.numrows + 1);
  g.clearcells(0, 1, g.colcount() - 1, g.rowcount() - 1);
  for (std::int32_t col = 1; col <= selection.numcolumns; ++col) {
    g.setcell(col - 1, 0, selection.colnames.value(col - 1));
    for (std::int32_t k = 1; k <= c.count; ++k) {
      const double v = c.values[k][col];
      g.setcell(col - 1, k, std::isnan(v) ? QStringLiteral("N/A") : myfloat(v, 5, 2));
    }
  }
  g.endupdate();
}

}  // namespace vemra
