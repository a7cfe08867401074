/*
 * Runs the fits in the background and shows them as a plot, a statistics text and a table. execute
 * hands the accepted selection to the task; the hand-back stores selection and fits together,
 * refills the list of dependents and redraws every tab. Later choices in the lists only call
 * columnsplot or filltable, which read the stored pair and compute no new fit. Both return at once
 * while no selection is stored.
 */
#include "linmultivarUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/displayonly.h>
#include <kit/plotpage.h>
#include <kit/resulttables.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "linmultivartexts.h"

namespace vemra {

TlinmultivarForm::TlinmultivarForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("Multivariate linear regression (1 independent, n dependent)"),
                              QSize(376, 345), QStringLiteral("linearmod-1indep.html")),
            [this] { columnsplot(); }, [](grcontext& g) { g.axes = true; }) {
  resize(547, 409);
  varCombo = addcombo(frame.optionsColumn, QStringLiteral("Variate"));
  labelsCheck = addcheck(frame.optionsColumn, QStringLiteral("Labels"));
  auto* form = new QFormLayout;
  slopeLabel = addvaluelabel(form, QStringLiteral("Slope a:"));
  intLabel = addvaluelabel(form, QStringLiteral("Intercept b:"));
  erraLabel = addvaluelabel(form, QStringLiteral("Stderr a:"));
  errbLabel = addvaluelabel(form, QStringLiteral("Stderr b:"));
  rLabel = addvaluelabel(form, QStringLiteral("r:"));
  pLabel = addvaluelabel(form, QStringLiteral("p(uncorr.):"));
  frame.optionsColumn->addLayout(form);
  frame.optionsColumn->addStretch();

  stat_HTMLText = frame.results->addtext(QStringLiteral("Statistics"));
  // Stands in the tab until the first successful run replaces it.
  stat_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  auto* tablepanel = new QWidget;
  auto* tablerow = new QVBoxLayout(tablepanel);
  tablerow->setContentsMargins(0, 0, 0, 0);
  gridCombo = new QComboBox;
  gridCombo->addItems({QStringLiteral("Slopes and intercepts"), QStringLiteral("Residuals"),
                       QStringLiteral("Predictions")});
  tablerow->addWidget(gridCombo);
  tableGrid = frame.results->addgrid(QStringLiteral("Numbers"), tablepanel, true);
  tableGrid->setfixedcols(0);
  // The choices only show the fits held, at once, during a run too.
  setdisplayonly({varCombo, labelsCheck, gridCombo});
  busy = addframebusystate(this, frame);
  task = new Tbackgroundtask(busy);

  // Connected last, so that filling gridCombo above, which changes its index, does not call
  // filltable during construction.
  connect(varCombo, &QComboBox::currentIndexChanged, this, [this] { columnsplot(); });
  connect(labelsCheck, &QCheckBox::toggled, this, [this] { columnsplot(); });
  connect(gridCombo, &QComboBox::currentIndexChanged, this, [this] { filltable(); });
}

void TlinmultivarForm::execute() {
  std::shared_ptr<const Tmyarray> selection = fetchaccepted(multivarrefusal);
  if (!selection) return;
  // The work captures the selection by shared pointer and touches no widget. The shared ownership
  // keeps the data alive until the hand-back, even if another selection is made meanwhile.
  task->start([selection] { return multivarregression(*selection); },
              [this, selection](Tmultivarresult& found) {
                if (!showrunboxes(found.warnings, found.refusal)) {
                  // The hand-back still belongs to the run, so closing waits until the busy state
                  // has ended. The fits held before stay untouched.
                  busy->whenidle([this] { close(); });
                  return;
                }
                // Selection and fits change together: the drawing code takes names, symbols and
                // colours from one and numbers from the other, by the same row and column indices.
                orgarr = selection;
                result = std::move(found);
                {
                  // Clearing and refilling the list changes its index, and each change would call
                  // columnsplot. The signals are held back and the plot is drawn once below.
                  const QSignalBlocker quiet(varCombo);
                  varCombo->clear();
                  // Name 0 belongs to x and is left out, so list index 0 means dependent 1. With N
                  // = 4 the list holds names 1 to 3.
                  varCombo->addItems(orgarr->colnames.mid(1, result.N - 1));
                  varCombo->setCurrentIndex(0);
                }
                computed = true;
                columnsplot();
                filltable();
                stat_HTMLText->setmarkup(multivarstatstext(result, decimalseparator()));
                frame.showwindow();
              });
}

void TlinmultivarForm::columnsplot() {
  if (!orgarr) return;
  // An empty list has index -1, which gives j = 0 and is turned away by the range check.
  const std::int32_t j = varCombo->currentIndex() + 1;
  if (j < 1 || j >= result.N) return;
  const auto number = [](double x) { return myfloat(x, 5, 2); };
  slopeLabel->setText(number(result.slopes[j]));
  intLabel->setText(number(result.intercepts[j]));
  erraLabel->setText(number(result.errslopes[j]));
  errbLabel->setText(number(result.errintercepts[j]));
  rLabel->setText(number(result.rs[j]));
  pLabel->setText(number(result.ps[j]));

  grcontext& g = frame.startgraph();
  g.xlabeltext = orgarr->colnames.value(0);
  g.ylabeltext = orgarr->colnames.value(j);
  updatescale(g);
  const std::int32_t M = result.M;
  TarrayD x(M + 1), y(M + 1);
  double minx = 0.0, maxx = 0.0;
  bool first = true;
  for (std::int32_t i = 1; i <= M; ++i) {
    x[i] = result.arr[i][1];
    y[i] = result.arr[i][j + 1];
    // Rows without x stay in the arrays, so that index i still matches the row's name, symbol and
    // colour, but they must not set the ends of the line.
    if (ismissing(x[i])) continue;
    minx = first ? x[i] : std::min(minx, x[i]);
    maxx = first ? x[i] : std::max(maxx, x[i]);
    first = false;
  }
  // Here a is the intercept and b the slope, the reverse of the letters on the window's labels.
  // The line spans only the known x: with a = 1, b = 2 and x from 0 to 5 it runs from (0, 1) to
  // (5, 11).
  const double a = result.intercepts[j], b = result.slopes[j];
  addline(g, minx, a + b * minx, maxx, a + b * maxx, 1, claRed, TStrokeDash::Solid, -1);
  plotsymbols(g, x, y, 1, orgarr->rowsymbols, orgarr->rownames, orgarr->rowcolors, false);
  plotrowlabels(g, x, y, claBlue, orgarr->rownames, labelsCheck->isChecked(), false);
  // Scaling comes after the line, symbols and labels have been added, so that it can take them
  // into account.
  autoscale(g, true, true);
  frame.endgraph();
}

// The index in gridCombo is passed on as the table number, so the order of its entries must stay
// that of multivartable: slopes, residuals, predictions.
void TlinmultivarForm::filltable() {
  if (!orgarr) return;
  setgridrows(*tableGrid,
              multivartable(result, orgarr->colnames, gridCombo->currentIndex(), decimalseparator()));
}

}  // namespace vemra
