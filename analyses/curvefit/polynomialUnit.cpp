/*
 * Runs the polynomial fit window: it takes x, y pairs from the selected columns, fits them in a
 * task, optionally bootstraps the fit, and shows equation, statistics, curve, band and residuals.
 * A new selection enters through execute, a changed order or confidence option through compute,
 * and both go on to startfit. When the task ends, takefit stores the result in the form's members,
 * and showfit draws from those members, so takefit has to come first. The window's data are
 * replaced only after a fit has succeeded.
 */
#include "polynomialUnit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include <graph/bands.h>
#include <graph/builders.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "curveplot.h"
#include "polytexts.h"
#include "residualgrid.h"

namespace vemra {

TpolynomialForm::TpolynomialForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, tabbedframetraits(QStringLiteral("Polynomial fit"), QSize(381, 345), QStringLiteral("ploynomial.html")),
            [this] { columnsplot(); }, bandgraphsetup) {
  resize(541, 409);
  auto* form = new QFormLayout;
  orderSpin = new QSpinBox;
  // The upper limit matches the fit's table of binomial coefficients, which ends at power 5; a
  // higher order would read past it.
  orderSpin->setRange(1, 5);
  orderSpin->setValue(2);
  form->addRow(QStringLiteral("Order:"), orderSpin);
  frame.optionsColumn->addLayout(form);
  confCheck = addcheck(frame.optionsColumn, QStringLiteral("95% confidence"));
  labelsCheck = frame.addoption(QStringLiteral("Labels"));
  flipCheck = frame.addoption(QStringLiteral("Flip axes"));
  auto* values = new QFormLayout;
  chi2Label = addvaluelabel(values, QStringLiteral("chi^2:"));
  aiccLabel = addvaluelabel(values, QStringLiteral("Akaike ICc:"));
  r2Label = addvaluelabel(values, QStringLiteral("R^2:"));
  FLabel = addvaluelabel(values, QStringLiteral("F:"));
  pLabel = addvaluelabel(values, QStringLiteral("p:"));
  frame.optionsColumn->addLayout(values);
  frame.optionsColumn->addStretch();
  stats_HTMLText = frame.results->addtext(QStringLiteral("Statistics"));
  stats_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  residualGrid = frame.results->addgrid(QStringLiteral("Residuals"));
  residualGrid->setcolcount(4);
  residualGrid->setfixedcols(0);
  busy = addframebusystate(this, frame, {orderSpin, confCheck});
  task = new Tbackgroundtask(busy);

  // A change made during a run refits once the run has ended.
  connect(orderSpin, &QSpinBox::valueChanged, this, [this] { busy->whenidle([this] { compute(); }); });
  connect(confCheck, &QCheckBox::toggled, this, [this] { busy->whenidle([this] { compute(); }); });
}

using Tpolyrun = Tfitrunwithboot<Tpolyfit>;

void TpolynomialForm::execute() {
  auto found = std::make_shared<Tcurvepairs>();
  TcolumnsP fresh =
      fetchplotrows([&found](const Tcolumns& c) { return curvepairselection(c, 3, *found); }, allcolumns);
  // Without fresh rows nothing is started, and the former data and fit stay as they are.
  if (!fresh) return;
  startfit(std::move(fresh), std::move(found));
}

void TpolynomialForm::compute() {
  // Null arguments mean a refit of the stored pairs, which exist only once a first fit has been
  // taken.
  if (fitted) startfit(nullptr, nullptr);
}

void TpolynomialForm::startfit(std::shared_ptr<const Tcolumns> fresh, std::shared_ptr<const Tcurvepairs> freshpairs) {
  // The pairs are read from the new selection if there is one, without touching the members yet: a
  // refused fit must leave the stored pairs matching the stored fit.
  const Tcurvepairs& p = freshpairs ? *freshpairs : pairs;
  // The arrays count from 1, so the range runs from &x[1] to one past x[n]; n has to be at least 1
  // for the result to be dereferenced.
  const double lo = *std::min_element(&p.x[1], &p.x[1] + p.n);
  const double hi = *std::max_element(&p.x[1], &p.x[1] + p.n);
  const std::int32_t k = orderSpin->value();
  const bool conf = confCheck->isChecked();
  const QChar sep = decimalseparator();
  // The fit made before a bootstrap that is stopped, shown without intervals.
  auto beforeboot = std::make_shared<Tpolyfit>();
  // The work gets its own copies of the data and options and uses no member of the form, so it
  // does not depend on what the window does meanwhile. The second function receives a finished
  // run, the third handles a stopped one.
  task->startreporting(
      [x = p.x, y = p.y, n = p.n, k, lo, hi, conf, beforeboot](const Tbackgroundtask::Treporter& reporter) {
        Tpolyrun run;
        run.fit = polynomialfit(x, y, n, k);
        // A refused fit, or one without the confidence option, returns with booted still unset, so
        // no intervals are looked for later.
        if (!run.fit.refusal.isEmpty() || !conf) return run;
        *beforeboot = run.fit;
        run.boot = polynomialbootstrap(x, y, n, k, lo, hi, [&reporter](int percent) { reporter.progress(percent); });
        run.booted = true;
        return run;
      },
      [this, fresh, freshpairs, k, sep](Tpolyrun& run) {
        if (!run.fit.refusal.isEmpty()) {
          dialogs().showerror(run.fit.refusal);
          stats_HTMLText->setmarkup(QStringLiteral("<b>FAILED</b><br>"));
          // A first fit that is refused leaves nothing to show, so the window closes, but only
          // once the run has ended. After a refused refit it stays open with the earlier fit in
          // its members.
          if (fresh) busy->whenidle([this] { close(); });
          return;
        }
        // Has to precede the bootstrap's assignment, because takefit clears hasboot.
        const Tpolylabels labels = takefit(fresh, freshpairs.get(), k, std::move(run.fit), sep);
        if (run.booted) {
          boot = std::move(run.boot);
          // Intervals and band appear only if this returns true; a refit without bootstrap leaves
          // hasboot false, so an old band is not drawn around a new curve.
          hasboot = showrunboxes({}, boot.refusal);
        }
        showfit(labels, sep);
        if (fresh) frame.showwindow();
      },
      [this, fresh, freshpairs, k, sep, beforeboot] {
        showfit(takefit(fresh, freshpairs.get(), k, std::move(*beforeboot), sep), sep);
        if (fresh) frame.showwindow();
      });
}

Tpolylabels TpolynomialForm::takefit(const std::shared_ptr<const Tcolumns>& fresh, const Tcurvepairs* freshpairs,
                                     std::int32_t k, Tpolyfit found, QChar sep) {
  // On a refit fresh is null, and columns, pairs and extremes stay in force.
  if (fresh) {
    columns = fresh;
    pairs = *freshpairs;
    minx = *std::min_element(&pairs.x[1], &pairs.x[1] + pairs.n);
    maxx = *std::max_element(&pairs.x[1], &pairs.x[1] + pairs.n);
  }
  // The order the fit was made with is kept beside its coefficients; curve and residuals use it
  // instead of the spin box, because polynomialvalue reads a[1..order + 1].
  order = k;
  fit = std::move(found);
  fitted = true;
  hasboot = false;
  equation = polynomialequation(fit.a, order, sep);
  const Tpolylabels labels = polynomiallabels(fit, pairs.n, order, sep);
  chi2Label->setText(labels.chi2);
  aiccLabel->setText(labels.aicc);
  r2Label->setText(labels.r2);
  FLabel->setText(labels.F);
  pLabel->setText(labels.p);
  return labels;
}

void TpolynomialForm::showfit(const Tpolylabels& labels, QChar sep) {
  stats_HTMLText->setmarkup(polynomialstatistics(fit, labels, order, equation, hasboot ? &boot : nullptr, sep));
  columnsplot();
  fillgrid();
}

void TpolynomialForm::columnsplot() {
  // The frame holds this function as its plot callback from construction on, when there are
  // neither columns nor coefficients to draw.
  if (!fitted) return;
  const bool flip = flipCheck->isChecked();
  grcontext& g = frame.startgraph();
  g.title = equation;
  curveplotdata(g, *columns, 2, labelsCheck->isChecked(), flip);
  updatescale(g);
  TarrayD cx(curvebandpoints + 1), cy(curvebandpoints + 1);
  for (std::int32_t p = 1; p <= curvebandpoints; ++p) {
    // Spans the same extremes that were handed to the bootstrap as lo and hi, because the band
    // limits below are drawn against these cx, index by index.
    cx[p] = curveplotpoint(minx, maxx, p);
    cy[p] = polynomialvalue(fit.a, order, cx[p]);
  }
  addpolyline(g, cx, cy, 2, claRed, TStrokeDash::Solid, flip, -1);
  if (hasboot) addband(g, cx, boot.conflo, boot.confhi, claRed, claBlue, flip);
  autoscale(g, true, true);
  frame.endgraph();
}

void TpolynomialForm::fillgrid() {
  // The residuals use the stored pairs and the unrounded coefficients, not the rounded numbers of
  // the equation text.
  fillresidualgrid(
      *residualGrid, {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("f(x)"), QStringLiteral("Residual")},
      pairs, [this](double x) { return polynomialvalue(fit.a, order, x); }, floattostr, decimalseparator());
}

}  // namespace vemra
