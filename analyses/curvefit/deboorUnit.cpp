/*
 * Fits, the search for a factor and the bootstrap run on copies or shared data in the background
 * task, and their hand-back closures store the outcome in the window. execute replaces the
 * selection, points and curve with a fit at factor 1; compute and bootstrap refit the same points,
 * and the search ends by starting compute. Plot and tables are redrawn from points, curve and,
 * while haveboot is set, boot, so a hand-back must store these before it calls columnsplot and
 * fillgrid. Button handlers do nothing during a run or before a selection has been accepted.
 */
#include "deboorUnit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include <graph/bands.h>
#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/mathfunctions.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>
#include <plots/rowattributes.h>

#include "curveplot.h"

namespace vemra {

namespace {

// The text of "Smooth:" as a factor: a finite number, or false.
bool smoothtext(const QLineEdit& edit, double& f) { return editnumber(edit.text().trimmed(), f); }

// The spline of the points with the factor, or none when the fit stalls.
std::optional<Tsplinecurve> fittedspline(const Tsplinepoints& p, double factor) {
  Tsplinecurve curve;
  if (!splinecurve(p, factor, curve)) return std::nullopt;
  return curve;
}

// A bootstrap with the spline of its factor, or the spline's failure.
struct Tsplinebootrun {
  // Empty when the fit stalled; boot then keeps its default values, as no bootstrap was run.
  std::optional<Tsplinecurve> curve;
  Tsplineboot boot;
};

void showsplinefailure() { dialogs().showerror(QStringLiteral("Smoothing spline failed")); }

}  // namespace

TdeboorForm::TdeboorForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("Smoothing spline"), QSize(381, 345), QStringLiteral("smoothspline.html")),
            [this] { columnsplot(); }, bandgraphsetup) {
  resize(541, 409);
  auto* form = new QFormLayout;
  smoothEdit = new QLineEdit(QStringLiteral("1"));
  smoothEdit->setMaximumWidth(70);
  form->addRow(QStringLiteral("Smooth:"), smoothEdit);
  frame.optionsColumn->addLayout(form);
  computeButton = new QPushButton(QStringLiteral("Compute"));
  crossvalButton = new QPushButton(QStringLiteral("Optimize smoothing"));
  frame.optionsColumn->addWidget(computeButton);
  // The optimization's controls, disabled together during a run: the
  // search reads "Monotone optimizatn".
  auto* optimization = new QWidget;
  auto* optimizationrows = new QVBoxLayout(optimization);
  optimizationrows->setContentsMargins(0, 0, 0, 0);
  optimizationrows->addWidget(crossvalButton);
  monotoneCheck = addcheck(optimizationrows, QStringLiteral("Monotone optimizatn"));
  frame.optionsColumn->addWidget(optimization);
  bootstrapButton = new QPushButton(QStringLiteral("Bootstrap"));
  frame.optionsColumn->addWidget(bootstrapButton);
  confCheck = frame.addoption(QStringLiteral("95% confidence"));
  // There is no band to show until a bootstrap has succeeded.
  confCheck->setEnabled(false);
  pointsCheck = frame.addoption(QStringLiteral("Data points"), true);
  labelsCheck = frame.addoption(QStringLiteral("Labels"));
  errorbarCheck = frame.addoption(QStringLiteral("Data error bars"));
  flipCheck = frame.addoption(QStringLiteral("Flip axes"));
  frame.optionsColumn->addStretch();
  givenGrid = frame.results->addgrid(QStringLiteral("Given points"));
  givenGrid->setfixedcols(1);
  givenGrid->setcolwidth(0, 100);
  interpolationGrid = frame.results->addgrid(QStringLiteral("Interpolations"));
  interpolationGrid->setfixedcols(0);
  // The container is handed over rather than its two controls, so that disabling it for a run does
  // not disturb the enabled state offeroptimization gives the button and the check box.
  busy = addframebusystate(this, frame, {smoothEdit, computeButton, optimization, bootstrapButton});
  task = new Tbackgroundtask(busy);
  connect(computeButton, &QPushButton::clicked, this, [this] { computeButtonClick(); });
  connect(crossvalButton, &QPushButton::clicked, this, [this] { crossvalButtonClick(); });
  connect(bootstrapButton, &QPushButton::clicked, this, [this] { bootstrap(); });
}

void TdeboorForm::execute() {
  // Shared, because it outlives this call: the selection check fills it, the background fit reads
  // it and the hand-back moves it into points.
  auto found = std::make_shared<Tsplinepoints>();
  TcolumnsP fresh = fetchplotrows([&found](const Tcolumns& c) { return splinepoints(c, *found); }, allcolumns);
  if (!fresh) return;
  task->start([found] { return fittedspline(*found, 1.0); },
              [this, found, selection = std::shared_ptr<const Tcolumns>(std::move(fresh))](
                  std::optional<Tsplinecurve>& fitted) {
                // Tested before anything is assigned, so a stalled fit leaves the earlier
                // selection, points and curve in place.
                if (!fitted) {
                  showsplinefailure();
                  return;
                }
                frame.newselection();
                columns = selection;
                points = std::move(*found);
                curve = std::move(*fitted);
                smoothfactor = 1;
                smoothEdit->setText(QStringLiteral("1"));
                // The old limits belong to the old points. They must be dropped before fillgrid,
                // which would otherwise index them by the new interpolation points.
                haveboot = false;
                confCheck->setEnabled(false);
                // Unchecked as well as disabled, because columnsplot looks at the check mark
                // alone.
                if (points.ncols < 3) errorbarCheck->setChecked(false);
                errorbarCheck->setEnabled(points.ncols >= 3);
                offeroptimization();
                gasdevcache = Tgasdev{};
                columnsplot();
                fillgrid();
                frame.showwindow();
              });
}

void TdeboorForm::compute(double factor) {
  // The run gets its own copy of the points, so it does not depend on the window's member while it
  // works.
  task->start([sample = points, factor] { return fittedspline(sample, factor); },
              [this, factor](std::optional<Tsplinecurve>& fitted) {
                if (!fitted) {
                  showsplinefailure();
                  return;
                }
                // The factor changes together with the curve, so smoothfactor describes the spline
                // on display even after a failed fit.
                smoothfactor = factor;
                curve = std::move(*fitted);
                columnsplot();
                fillgrid();
              });
}

void TdeboorForm::computeButtonClick() {
  if (busy->processing() || !columns) return;
  double f = smoothfactor;
  smoothtext(*smoothEdit, f);  // a text that is not a number keeps the factor
  compute(f);
}

void TdeboorForm::crossvalButtonClick() {
  // The same limit as in offeroptimization: two points are refused, three are accepted.
  if (busy->processing() || !columns || points.red.n <= 2) return;
  const bool monotone = monotoneCheck->isChecked();
  // A stopped search leaves the factor and the curve as they were.
  task->startreporting(
      [red = points.red, monotone](const Tbackgroundtask::Treporter& reporter) {
        return crossvalidate(red, monotone, [&reporter](int percent) { reporter.progress(percent); });
      },
      [this](double f) {
        // Bootstrap reads its factor from this text, so the factor found has to be written here;
        // smoothfactor follows when the fit succeeds.
        smoothEdit->setText(floattostr(f));
        // The spline of the factor found follows once this run has ended.
        busy->whenidle([this, f] { compute(f); });
      });
}

void TdeboorForm::offeroptimization() {
  monotoneCheck->setEnabled(points.red.n > 2);
  crossvalButton->setEnabled(points.red.n > 2);
}

void TdeboorForm::bootstrap() {
  if (busy->processing() || !columns) return;
  // The factor is read once, for the band and the curve alike.
  double f;
  // The text is tested first because f has no value until it has been read. Unlike Compute, a text
  // that is not a number ends the action here. A factor of -0.5 passes, -1 is refused.
  if (!smoothtext(*smoothEdit, f) || !(f > -1)) {
    dialogs().showerror(QStringLiteral("Bootstrapping failed"));
    return;
  }
  // The run draws on a copy of the deviates' cache, taken back at its end,
  // stopped or not, as the runtime generator has advanced meanwhile.
  auto cache = std::make_shared<Tgasdev>(gasdevcache);
  const auto ended = [this, cache] { gasdevcache = *cache; };
  task->startreporting(
      [sample = points, f, cache](const Tbackgroundtask::Treporter& reporter) {
        // The spline comes first, since without it the bootstrap is skipped.
        Tsplinebootrun run{fittedspline(sample, f), {}};
        if (run.curve)
          run.boot = splinebootstrap(sample, f, *cache, [&reporter](int percent) { reporter.progress(percent); });
        return run;
      },
      [this, f, ended](Tsplinebootrun& run) {
        // Called before the early return below, so the cache is taken back even when the spline
        // fails.
        ended();
        if (!run.curve) {
          showsplinefailure();
          return;
        }
        if (showrunboxes(run.boot.warnings, run.boot.refusal)) {
          boot = std::move(run.boot);
          haveboot = true;
          confCheck->setEnabled(true);
        }
        // Factor and curve are taken over whatever showrunboxes returned; the limits above depend
        // on it.
        smoothfactor = f;
        curve = std::move(*run.curve);
        columnsplot();
        fillgrid();
      },
      ended);
}

void TdeboorForm::columnsplot() {
  if (!columns) return;
  const bool flip = flipCheck->isChecked();
  grcontext& g = frame.startgraph();
  curveaxistitles(g, *columns, flip);
  updatescale(g);
  plotcurve(g, flip);
  // Both are tested because a new selection clears haveboot but leaves the check mark.
  if (haveboot && confCheck->isChecked()) addband(g, boot.confx, boot.conflo, boot.confhi, claRed, claBlue, flip);
  if (pointsCheck->isChecked()) curveplotdata(g, *columns, 1, labelsCheck->isChecked(), flip);
  if (errorbarCheck->isChecked()) ploterrorbars(g, flip);
  // Called after the curve, band, points and bars have been added. Unflipped, the arguments are
  // false and true; flipped, they are true and false, as y then lies along the horizontal axis.
  autoscale(g, flip, !flip);  // only the axis of y rounded
  frame.endgraph();
}

// 50 segments per pair, at most 5000, over the range of x.
void TdeboorForm::plotcurve(grcontext& g, bool flip) {
  // 4 pairs give 200 segments; from 100 pairs on the cap of 5000 holds.
  const std::int32_t segments = std::min(50 * points.npoints, 5000);
  const double first = points.red.datax(1), last = points.red.datax(points.red.n);
  // One more point than segments, and one more element because index 0 is unused.
  TarrayD cx(segments + 2), cy(segments + 2);
  std::int32_t ilo = 1;
  for (std::int32_t k = 1; k <= segments + 1; ++k) {
    // k = 1 gives first and k = segments + 1 gives last: from 0 to 10 in 200 segments the step is
    // 0.05 and point 201 lies at 10.
    cx[k] = first + (k - 1) * (last - first) / segments;
    cy[k] = splinevalue(points, curve, cx[k], ilo);
  }
  addpolyline(g, cx, cy, 2, claRed, TStrokeDash::Solid, flip, -1);
}

// y +- 2e at x and, with x-error columns, x from dx1 to dx2 (or +- 2 dx1
// where dx2 is 0) at y.
void TdeboorForm::ploterrorbars(grcontext& g, bool flip) {
  auto bar = [&g, flip](bool alongy, double from, double to, double at) {
    // An error in y is a vertical bar until the axes are flipped, an error in x a horizontal one;
    // flipping exchanges the two.
    if (alongy != flip)
      addvertbarline(g, from, to, at, 1, claBlack, TStrokeDash::Solid);
    else
      addhoribarline(g, from, to, at, 1, claBlack, TStrokeDash::Solid);
  };
  for (std::int32_t i = 1; i <= points.npoints; ++i) {
    const double x = points.x[i], y = points.y[i], e = points.yerror(i);
    bar(true, y - 2 * e, y + 2 * e, x);
    if (!points.xerrors()) continue;
    // With x = 5, dx1 = 0.5 and dx2 = 0 the bar runs from 4 to 6; with dx1 = 4.8 and dx2 = 5.3 it
    // runs between those two values.
    if (points.dx2[i] != 0)
      bar(false, points.dx1[i], points.dx2[i], y);
    else
      bar(false, x - 2 * points.dx1[i], x + 2 * points.dx1[i], y);
  }
}

void TdeboorForm::fillgrid() {
  const auto number = [](double v) { return myfloat(v, 5, 2); };
  // Needs an accepted selection: columns is dereferenced without a test, unlike in columnsplot.
  const Trowattributes rows = rowattributes(*columns, *columns->columnlist[0]);
  Tgrid& g = *givenGrid;
  g.beginupdate();
  // The eight headed columns and the fixed one for the row names.
  g.setcolcount(9);
  g.setrowcount(points.npoints + 1);
  const QStringList heads = {QStringLiteral("x"),     QStringLiteral("y"),     QStringLiteral("ys"),
                             QStringLiteral("s(y)"),  QStringLiteral("y-ys"),  QStringLiteral("chi^2"),
                             QStringLiteral("prob"),  QStringLiteral("s(y)@p=.5")};
  for (int c = 0; c < heads.size(); ++c) g.setcell(c + 1, 0, heads[c]);
  for (std::int32_t i = 1; i <= points.npoints; ++i) {
    const double y = points.y[i], ys = curve.expy[i], dy = points.dy[i], residual = curve.residual[i];
    const double chi2 = std::pow(residual / dy, 2);
    // gammq(0.5, chi2 / 2) is the upper tail of chi-square with one degree of freedom. A residual
    // of 1 with dy = 0.5 gives chi2 = 4 and a probability of about 0.046. The last value reduces
    // to |residual| / 0.674, here 1.48: the error of y at which that probability would be about
    // 0.5.
    const double v[] = {points.x[i], y, ys, dy, residual, chi2, gammq(0.5, chi2 / 2), dy * std::sqrt(chi2) / 0.674};
    // The name is looked up by the pair's own row, not by i; rows count from 1 and names from 0.
    g.setcell(0, i, rows.names.value(points.rows[i] - 1));
    for (int c = 0; c < heads.size(); ++c) g.setcell(c + 1, i, number(v[c]));
  }
  g.endupdate();

  Tgrid& t = *interpolationGrid;
  t.beginupdate();
  // Without interpolation points the table is emptied, and this path needs its own endupdate to
  // match beginupdate.
  if (points.ninterp == 0) {
    t.setcolcount(0);
    t.setrowcount(0);
    t.endupdate();
    return;
  }
  QStringList theads = {QStringLiteral("x"), QStringLiteral("ys")};
  // Heads and cells are appended in the same order under the same haveboot tests and must be
  // changed together: 3 columns without a bootstrap, 7 with one.
  if (haveboot) theads << QStringLiteral("Lower 95% point") << QStringLiteral("Upper 95% point");
  theads << QStringLiteral("Difference");
  if (haveboot) theads << QStringLiteral("Diff lower 95%") << QStringLiteral("Diff upper 95%");
  t.setcolcount(static_cast<int>(theads.size()));
  t.setrowcount(points.ninterp + 1);
  for (int c = 0; c < theads.size(); ++c) t.setcell(c, 0, theads[c]);
  for (std::int32_t k = 1; k <= points.ninterp; ++k) {
    // There is one difference fewer than there are values, so with 4 values rows 1 to 3 show one.
    // The last row gets empty cells, which also clear what an earlier table left there.
    const bool hasdiff = k < points.ninterp;
    QStringList row = {floattostr(points.interpx[k]), floattostr(curve.interpy[k])};
    if (haveboot) row << floattostr(boot.interplo[k]) << floattostr(boot.interphi[k]);
    row << (hasdiff ? floattostr(curve.diff[k]) : QString());
    if (haveboot)
      row << (hasdiff ? floattostr(boot.difflo[k]) : QString()) << (hasdiff ? floattostr(boot.diffhi[k]) : QString());
    for (int c = 0; c < row.size(); ++c) t.setcell(c, k, row[c]);
  }
  t.endupdate();
}

}  // namespace vemra
