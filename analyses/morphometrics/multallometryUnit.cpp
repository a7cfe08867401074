/*
 * Runs the allometry of a selection away from the window and shows its outcome as a plot and a
 * table. execute starts the computation, and its hand-back stores the selection and the result
 * before columnsplot and filltable read them. Those two take names from the selection and numbers
 * from the result, so both members must come from the same run.
 */
#include "multallometryUnit.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <graph/graphprefUnit.h>
#include <graph/lines.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/symbols.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>

namespace vemra {

TmultallometryForm::TmultallometryForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing destroys the window, so it has to be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Multivariate allometry"));
  resize(541, 409);

  results = new Tresultarea(this);
  coefficientsBox = plotpaintbox(this, QSize(381, 343));
  coefficientsBox->panzoom = false;
  QVBoxLayout* c;
  QWidget* page = plotpage(coefficientsBox, c);
  c->addWidget(new QLabel(QStringLiteral("Var. % on PC1:"), page));
  varLabel = new QLabel(page);
  c->addWidget(varLabel);
  c->addStretch();
  results->addpage(page, QStringLiteral("Plot"), [this] { return coefficientsBox->bitmap; });
  coefficientsGrid = results->addgrid(QStringLiteral("Numbers"));

  buttons = new Tstandardbuttons(this, results, QStringLiteral("multallometry.html"));
  // There is no graph until the first plot, hence the test.
  buttons->setgraphsettings([this] {
    if (grc) showgraphsettings(*grc);
  });
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

TmultallometryForm::~TmultallometryForm() { freegraph(grc); }

// The coefficients and their bootstrap on the run; the window takes the
// selection with them at the hand-back.
void TmultallometryForm::execute() {
  std::shared_ptr<const Tmyarray> selection = fetchaccepted(allometryrefusal);
  if (!selection) return;
  // The computation captures only the shared selection, which stays alive for the run, and touches
  // no member of the window.
  task->startstoppable(
      [selection](const Tbackgroundtask::Treporter& reporter) {
        const Tinterruptscope stops = reporter.checkscope();  // the bootstrap's decompositions check for Stop
        return multallometry(allometrylogs(*selection), selection->numrows, selection->numcolumns);
      },
      [this, selection](Tallometryresult& found) {
        if (!showrunboxes(found.warnings, found.refusal)) return;
        // Both are replaced before any drawing; found is moved from here on, so the lines below
        // read result.
        arr = selection;
        result = std::move(found);
        varLabel->setText(myfloat(result.pc1percent, 4, 2));
        columnsplot();
        filltable();
        show();
      });
}

void TmultallometryForm::columnsplot() {
  if (!arr) return;
  // The graph is made at the first drawing and reused; its callback comes back here.
  if (!grc) {
    grc = newboxgraph(*coefficientsBox, this, [this] { columnsplot(); });
    grc->axes = true;
  }
  grcontext& g = *grc;
  cleargraph(g);
  const std::int32_t N = result.N;
  g.xlabels = true;
  g.M = N;
  g.xlabelstringlist = arr->colnames;
  g.ylabeltext = QStringLiteral("Allometric coefficient");
  updatescale(g);
  for (std::int32_t j = 1; j <= N; ++j) {
    // Without limits the bars are left out and the coefficients still get their dots.
    if (result.limits) {
      addline(g, j, result.lower[j], j, result.upper[j], 1, claBlue, TStrokeDash::Solid, -1);
      for (double y : {result.lower[j], result.upper[j]})
        addline(g, j - 0.1, y, j + 0.1, y, 1, claBlue, TStrokeDash::Solid, -1);
    }
    adddot(g, j, result.coeffs[j], 1, claBlue);
  }
  autoscale(g, true, true);
  // Variables sit at x = 1..N, so three of them get an axis from 0 to 4. This has to follow
  // autoscale, which would otherwise set the x range from the data.
  g.xscalestart = 0;
  g.xscaleend = N + 1;
  updatescale(g);
  plot(g);
  coefficientsBox->update();
}

void TmultallometryForm::filltable() {
  Tgrid& g = *coefficientsGrid;
  // Limits that are missing after a failed replicate become blank cells.
  const auto number = [](double x) { return ismissing(x) ? QString() : myfloat(x, 4, 2); };
  g.beginupdate();
  g.setcolcount(4);
  g.setrowcount(result.N + 1);
  g.clearcells(0, 0, 3, result.N);
  g.setcell(1, 0, QStringLiteral("Coeff."));
  g.setcell(2, 0, QStringLiteral("Lo"));
  g.setcell(3, 0, QStringLiteral("Hi"));
  for (std::int32_t j = 1; j <= result.N; ++j) {
    // Names count from 0 and coefficients from 1, so row 1 takes name 0.
    g.setcell(0, j, arr->colnames.value(j - 1));
    g.setcell(1, j, number(result.coeffs[j]));
    g.setcell(2, j, number(result.lower[j]));
    g.setcell(3, j, number(result.upper[j]));
  }
  g.endupdate();
}

}  // namespace vemra
