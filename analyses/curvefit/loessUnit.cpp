/*
 * Runs a smoothing fit of two selected columns on a background task and shows the result as a plot
 * and a table. New selections, the Compute button and the bootstrap tick all lead to smooth(),
 * which works on copies of the pairs and returns fit, table and picture together. The hand-back
 * then stores them in the window's fields in one go, so these fields always describe one finished
 * smooth. Redrawing, recomputing and optimizing start from the same fields, and work that must
 * follow a run waits until the task is idle.
 */
#include "loessUnit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

#include <graph/bands.h>
#include <graph/builders.h>
#include <graph/plot.h>
#include <graph/preparedpicture.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/preparedgrid.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <numerics/interrupt.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>
#include <plots/rowattributes.h>

#include "curveplot.h"

namespace vemra {

TloessForm::TloessForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, tabbedframetraits(QStringLiteral("LOESS smoothing"), QSize(381, 345), QStringLiteral("loess.html")),
            [this] { columnsplot(); }, bandgraphsetup) {
  resize(541, 409);
  auto* form = new QFormLayout;
  smoothEdit = new QLineEdit;
  smoothEdit->setMaximumWidth(70);
  form->addRow(QStringLiteral("Smoothing factor:"), smoothEdit);
  frame.optionsColumn->addLayout(form);
  computeButton = new QPushButton(QStringLiteral("Compute"));
  optimButton = new QPushButton(QStringLiteral("Optimize smoothing"));
  frame.optionsColumn->addWidget(computeButton);
  frame.optionsColumn->addWidget(optimButton);
  bootCheck = addcheck(frame.optionsColumn, QStringLiteral("Bootstrap"));
  pointsCheck = frame.addoption(QStringLiteral("Data points"), true);
  labelsCheck = frame.addoption(QStringLiteral("Labels"));
  flipCheck = frame.addoption(QStringLiteral("Flip axes"));
  frame.optionsColumn->addStretch();
  fitGrid = frame.results->addgrid(QStringLiteral("Numbers"));
  fitGrid->setfixedcols(1);
  // Made once the widgets it is given exist, and before the task, which is built on it.
  busy = addframebusystate(this, frame, {smoothEdit, computeButton, optimButton, bootCheck});
  task = new Tbackgroundtask(busy);
  connect(computeButton, &QPushButton::clicked, this, [this] { compute(); });
  // Either way the tick changes, the whole smooth is run again, not just the band shown or hidden.
  // Before the first selection compute() returns at once.
  connect(bootCheck, &QCheckBox::toggled, this, [this] { compute(); });
  connect(optimButton, &QPushButton::clicked, this, [this] { optimize(); });
}

namespace {

// The "Numbers" table of a smooth, made on the run's task: each sorted pair's
// row name, x, y, smoothed value and residual, and the bootstrap limits.
Tpreparedgrid loesstable(const Tcolumns& columns, const TarrayI& orgpos, const TarrayD& x, const TarrayD& y,
                         std::int32_t n, const Tloessfit& fit, bool booted, QChar separator) {
  const Tcolumn& xcolumn = *columns.columnlist[0];
  const Trowattributes rows = rowattributes(columns, xcolumn);
  Tpreparedgrid table = prepareresultgrid();
  Tgrid& g = *table;
  g.beginupdate();
  // The row names take column 0, so the counts are one more than the headers: 1 + 4 without the
  // bootstrap, 1 + 6 with it. Row 0 likewise holds the headers, hence n + 1 rows.
  g.setcolcount(booted ? 7 : 5);
  g.setrowcount(n + 1);
  QStringList headers = {xcolumn.name, columns.columnlist[1]->name, QStringLiteral("LOESS"),
                         QStringLiteral("Residual")};
  if (booted) headers << QStringLiteral("2.5 percentile") << QStringLiteral("97.5 percentile");
  for (int c = 0; c < headers.size(); ++c) g.setcell(c + 1, 0, headers[c]);
  for (std::int32_t k = 1; k <= n; ++k) {
    // orgpos counts values from 1, the name list from 0.
    g.setcell(0, k, rows.names.value(orgpos[k] - 1));
    // Without the bootstrap the limits are not read from the fit; the zeros only fill the array,
    // since the loop below stops at the four headers.
    const double v[] = {x[k], y[k], fit.ys[k], fit.res[k], booted ? fit.bootlo[k] : 0.0,
                        booted ? fit.boothi[k] : 0.0};
    for (int c = 0; c < headers.size(); ++c) g.setcell(c + 1, k, cellfloattext(v[c], cellprecision, 0, separator));
  }
  g.endupdate();
  return table;
}

// The plot of a smooth: the pairs (or their axis titles alone), the band
// when booted and the smoothed line; autoscaled, not rendered.
void drawloess(grcontext& g, const Tcolumns& columns, const TarrayD& x, const Tloessfit& fit, bool booted,
               const Tloessplotoptions& o) {
  if (o.points)
    curveplotdata(g, columns, 1, o.labels, o.flip);
  else
    curveaxistitles(g, columns, o.flip);
  updatescale(g);
  if (booted) addband(g, x, fit.bootlo, fit.boothi, claRed, claBlue, o.flip);
  addpolyline(g, x, fit.ys, 2, claRed, TStrokeDash::Solid, o.flip, -1);
  autoscale(g, true, true);
}

}  // namespace

// What a run hands back: the smooth, whether it has its band, its table and
// its picture (tens of thousands of points take long to draw).
struct TloessForm::Tsmoothed {
  Tloessfit fit;
  bool booted = false;
  Tpreparedgrid table;
  Tpreparedpicture picture;
};

// Collects the new pairs in a local Tpairs and leaves the window's data fields alone;
// showsmoothed() replaces them when the run succeeds. Until then the old smooth and its selection
// stay together.
void TloessForm::execute() {
  Tcurvepairs found;
  TcolumnsP fresh = fetchplotrows(
      [&found](const Tcolumns& c) {
        // The check also fills found, which is read once the rows have been accepted.
        return twocolumnpairs(c, 2, QStringLiteral("At least 2 value pairs must be given"), found);
      },
      allcolumns);
  if (!fresh) return;
  Tpairs pairs;
  pairs.columns = std::move(fresh);
  pairs.nomiss = found.n;
  pairs.vec1 = found.x;
  pairs.vec1.setlength(pairs.nomiss + 1);  // the plot takes the arrays' lengths
  pairs.orgpos = found.rows;
  // Cut to the used length plus one, because element 0 is not used.
  pairs.orgpos.setlength(pairs.nomiss + 1);
  loessorder(pairs.vec1, pairs.orgpos, pairs.nomiss);
  pairs.vec2.setlength(pairs.nomiss + 1);
  const Tcolumn& y = *pairs.columns->columnlist[1];
  // y is picked up through the reordered row numbers, so this must come after loessorder. If the
  // smallest x came from row 7, orgpos[1] is 7 and vec2[1] takes y.vec[7].
  for (std::int32_t k = 1; k <= pairs.nomiss; ++k) pairs.vec2[k] = y.vec[pairs.orgpos[k]];
  frame.showwindow();
  smooth(std::move(pairs), 0.3, bootCheck->isChecked(), true);
}

void TloessForm::compute() {
  // Also reached through whenidle and the bootstrap tick, so it checks for itself that no run is
  // active and that there are pairs to smooth.
  if (busy->processing() || !columns) return;
  double f = smoothfact;
  editnumber(smoothEdit->text(), f);
  smooth(shownpairs(), f, bootCheck->isChecked(), false);
}

// The braces fill Tpairs by position, so this order must follow the order of its members.
TloessForm::Tpairs TloessForm::shownpairs() const { return {columns, nomiss, vec1, vec2, orgpos}; }

void TloessForm::smooth(Tpairs pairs, double f, bool boot, bool fresh) {
  // The options are read before the run starts, so the work needs no widget. The same copy goes to
  // the hand-back, which compares it with the options set by then.
  const Tloessplotoptions shown = plotoptions();
  auto work = [pairs, f, boot, separator = localedecimalseparator(), shown,
               picture = frame.preparepicture(false)](const Tbackgroundtask::Treporter& reporter) {
    // Held until the work returns, so that fit, bootstrap, table and drawing all lie within its
    // scope.
    const Tinterruptscope stops = reporter.checkscope();
    Tsmoothed smoothed;
    smoothed.fit = loessfit(pairs.vec1, pairs.vec2, pairs.nomiss, f);
    if (boot)
      loessbootstrap(pairs.vec1, pairs.vec2, pairs.nomiss, f, smoothed.fit,
                     [&reporter](int percent) { reporter.progress(percent); });
    smoothed.booted = boot;
    smoothed.table = loesstable(*pairs.columns, pairs.orgpos, pairs.vec1, pairs.vec2, pairs.nomiss, smoothed.fit,
                                boot, separator);
    // The lambda is not mutable and its captured picture is const, so the copy in the result is
    // the one drawn into.
    smoothed.picture = picture;
    drawpicture(smoothed.picture, [&](grcontext& g) {
      drawloess(g, *pairs.columns, pairs.vec1, smoothed.fit, boot, shown);
      plot(g);
    });
    return smoothed;
  };
  auto handback = [this, pairs, f, fresh, shown](Tsmoothed& smoothed) {
    // For a recomputation the typed text is left as it stands, even where it was no number and the
    // previous factor was used.
    if (fresh) smoothEdit->setText(floattostr(f));
    // The fields must be set before showdrawn(), which may draw again from them.
    showsmoothed(pairs, f, smoothed);
    showdrawn(smoothed.picture, shown);
  };
  // The bootstrap reports its progress; the smooth alone only checks for Stop.
  if (boot)
    task->startreporting(std::move(work), std::move(handback));
  else
    task->startstoppable(std::move(work), std::move(handback));
}

// Sets pairs, factor, fit and band flag in one call, so that later drawing never mixes two runs.
// The fit is moved out of smoothed; the picture stays there for showdrawn().
void TloessForm::showsmoothed(const Tpairs& pairs, double f, Tsmoothed& smoothed) {
  columns = pairs.columns;
  nomiss = pairs.nomiss;
  vec1 = pairs.vec1;
  vec2 = pairs.vec2;
  orgpos = pairs.orgpos;
  smoothfact = f;
  fit = std::move(smoothed.fit);
  haveboot = smoothed.booted;
  showprepared(*fitGrid, *smoothed.table);
}

void TloessForm::showdrawn(Tpreparedpicture& picture, const Tloessplotoptions& drawn) {
  // This is called from a run's hand-back, so the next run is put off until the task is idle. The
  // options need no comparison here, since redraw() reads them afresh.
  if (!frame.showpicture(picture, false))
    busy->whenidle([this] { redraw(); });
  else if (plotoptions() != drawn)  // an option changed while the run drew
    columnsplot();
}

// Repeats the drawing but not the fit. Its hand-back is showdrawn() again, so another resize
// during this run leads to another redraw, until a picture is accepted.
void TloessForm::redraw() {
  const Tloessplotoptions shown = plotoptions();
  task->startstoppable(
      [pairs = shownpairs(), found = fit, booted = haveboot, shown,
       picture = frame.preparepicture(false)](const Tbackgroundtask::Treporter& reporter) mutable {
        // The lambda is mutable because it draws into its captured picture and returns it.
        const Tinterruptscope stops = reporter.checkscope();
        drawpicture(picture, [&](grcontext& g) {
          drawloess(g, *pairs.columns, pairs.vec1, found, booted, shown);
          plot(g);
        });
        return picture;
      },
      [this, shown](Tpreparedpicture& picture) { showdrawn(picture, shown); });
}

Tloessplotoptions TloessForm::plotoptions() const {
  // Filled by position as points, labels, flip; three bools in the wrong order would still
  // compile.
  return {pointsCheck->isChecked(), labelsCheck->isChecked(), flipCheck->isChecked()};
}

void TloessForm::optimize() {
  if (busy->processing() || !columns) return;
  // The cross-validation uses five folds, so fewer than five pairs could not fill them.
  if (nomiss < 5) {
    dialogs().showerror(QStringLiteral("At least 5 value pairs must be given"));
    return;
  }
  task->startreporting(
      [x = vec1, y = vec2, n = nomiss](const Tbackgroundtask::Treporter& reporter) {
        return loessoptimize(x, y, n, [&reporter](int percent) { reporter.progress(percent); });
      },
      [this](double f) {
        // compute() takes the factor from this text, so it must be written before that call is
        // queued.
        smoothEdit->setText(floattostr(f));
        // The fit with the factor found follows once this run has ended.
        busy->whenidle([this] { compute(); });
      });
}

// Draws the stored smooth directly, without the task and without fitting again. It may be called
// before any selection has been accepted, when there is nothing to draw.
void TloessForm::columnsplot() {
  if (!columns) return;
  drawloess(frame.startgraph(), *columns, vec1, fit, haveboot, plotoptions());
  frame.endgraph();
}

}  // namespace vemra
