/*
 * Runs a distance-histogram analysis from selection to plot and table. execute takes the points
 * and calls compute, which bins the observed pattern at once and leaves the random patterns to the
 * background task. When the task hands over its envelope, the result members are replaced
 * together, and columnsplot and filltable draw from them. Until then the members describe the
 * previous run, so options can still be toggled on its graph.
 */
#include "distancehistogramwindow.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/runboxes.h>
#include <kit/serieswindow.h>
#include <kit/windowkit.h>
#include <numerics/dataunit.h>
#include <numerics/numbertext.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "pointpatternwindow.h"

namespace vemra {

namespace {

// The observed side of a run: bin centres, counts and mean distance.
struct Tobservedhistogram {
  TarrayD dist, counts;
  double mean = 0;
};

}  // namespace

Tdistancehistogramform::Tdistancehistogramform(QWidget* owner, const Tdistancewindowtraits& traits)
    : QWidget(owner, Qt::Window),
      kind(traits),
      bins(traits.defaultbins),
      frame(this, tabbedframetraits(traits.caption, QSize(459, 414), traits.helppage), [this] { columnsplot(); },
            seriesgraphsetup(QStringLiteral("Distance"), QStringLiteral("f(d)"))) {
  confCheck = frame.addoption(QStringLiteral("95% confidence"), true);
  meanCheck = frame.addoption(QStringLiteral("Expected mean"));
  residCheck = frame.addoption(QStringLiteral("Residual"));
  binsEdit = addtypedvalue(frame.optionsColumn, QStringLiteral("Bins:"), 60);
  binsEdit->setText(QString::number(bins));
  computeButton = addcomputebutton(frame.optionsColumn);
  connect(computeButton, &QPushButton::clicked, this, [this] { compute(); });
  auto* form = new QFormLayout;
  distLabel = addvaluelabel(form, QStringLiteral("Mean dist:"));
  expLabel = addvaluelabel(form, QStringLiteral("Exp. dist:"));
  pLabel = addvaluelabel(form, QStringLiteral("p(random):"));
  for (QLabel* label : {distLabel, expLabel, pLabel}) label->setText(QStringLiteral("-"));
  frame.optionsColumn->addLayout(form);
  histogramGrid = addseriesgrid(frame, 5, 80);
  std::tie(busy, task) = finishpatternwindow(this, frame, {binsEdit, computeButton});
}

void Tdistancehistogramform::execute() {
  if (!takepointpattern(*busy, columns, pattern, true)) return;
  // Only the text is reset. The member bins still belongs to the results shown and changes when a
  // new run is handed over.
  binsEdit->setText(QString::number(kind.defaultbins));
  frame.showwindow();
  compute();
}

void Tdistancehistogramform::compute() {
  if (pattern.n == 0 || busy->processing()) return;
  // typed starts at the current bin count, for a text that editinteger does not accept: such a
  // text brings no error message, and the run goes on.
  std::int32_t typed = bins;
  if (editinteger(binsEdit->text(), typed) && (typed < 1 || typed > maxdistancebins)) {
    dialogs().showerror(QStringLiteral("Bins must be between 1 and 10000"));
    return;
  }
  // The observed histogram is taken with the envelope, its mean shown at
  // once: a stopped run leaves the earlier ones.
  // The pattern is held in its unit; the distances shown are in the data's.
  Tobservedhistogram fresh;
  fresh.dist = datadistances(pattern, distancebincentres(kind.statistic, pattern.rangex, pattern.rangey, typed), typed);
  // This mean stays in the pattern's unit, because the envelope compares it with simulated means
  // in that unit. Only the copy for display is divided by the unit: 2.5 with a unit of 0.001 shows
  // as 2500.
  const double mean = distancehistogram(kind.statistic, pattern.x, pattern.y, pattern.n, pattern.rangex,
                                        pattern.rangey, typed, fresh.counts);
  fresh.mean = mean / pattern.unit;
  // Kept so that a refused or stopped run can put back the label that belongs to the results still
  // shown.
  const QString shownmean = distLabel->text();
  distLabel->setText(myfloat(fresh.mean, 4, 2));
  // The work gets copies of the pattern and settings and touches no member, so the window can go
  // on using its own while the task runs.
  task->startreporting(
      [statistic = kind.statistic, p = pattern, mean, b = typed](const Tbackgroundtask::Treporter& reporter) {
        return distanceenvelope(statistic, p, mean, b, [&reporter](int percent) { reporter.progress(percent); });
      },
      [this, typed, fresh, unit = pattern.unit, shownmean](Tdistanceenvelope& found) {
        if (!showrunboxes({}, found.refusal)) {
          distLabel->setText(shownmean);
          return;
        }
        // bins, dist, observed and envelope must change together: the plot and the table index all
        // the arrays up to bins, and a larger count with older arrays would read past their ends.
        bins = typed;
        dist = fresh.dist;
        observed = fresh.counts;
        observedmean = fresh.mean;
        envelope = std::move(found);
        // Of the envelope's fields only csrmean is a length and is rescaled; counts and p have no
        // unit.
        todataunit(envelope, unit);
        // Must come before columnsplot, which returns without drawing while there is no graph and
        // this button is disabled.
        frame.buttons->graphButton->setEnabled(true);
        columnsplot();
        filltable();
        expLabel->setText(myfloat(envelope.csrmean, 4, 2));
        pLabel->setText(myfloat(envelope.p, 4, 2));
      },
      [this, shownmean] { distLabel->setText(shownmean); });
}

void Tdistancehistogramform::columnsplot() {
  if (!frame.grc && !frame.buttons->graphButton->isEnabled()) return;  // the graph comes with the first result
  grcontext& g = frame.startgraph();
  updatescale(g);
  const bool residual = residCheck->isChecked();
  // In residual mode each curve is shown less the random patterns' mean: an observed count of 12
  // against a mean of 9.5 plots as 2.5.
  auto curve = [&](const TarrayD& v) {
    TarrayD y(bins + 1);
    for (std::int32_t k = 1; k <= bins; ++k) y[k] = residual ? v[k] - envelope.mean[k] : v[k];
    return y;
  };
  addpolyline(g, dist, curve(observed), 1, claBlack, TStrokeDash::Solid, false, -1);
  if (confCheck->isChecked()) {
    addpolyline(g, dist, curve(envelope.lo), 1, claRed, TStrokeDash::Solid, false, -1);
    addpolyline(g, dist, curve(envelope.hi), 1, claRed, TStrokeDash::Solid, false, -1);
  }
  if (meanCheck->isChecked()) {
    // The mean less itself is zero in each bin, so a straight line at 0 from the first to the last
    // centre stands in for the curve.
    if (residual)
      addline(g, dist[1], 0, dist[bins], 0, 1, claBlue, TStrokeDash::Solid, -1);
    else
      addpolyline(g, dist, envelope.mean, 1, claBlue, TStrokeDash::Solid, false, -1);
  }
  autoscale(g, false, true);
  // The first centre lies half a bin above 0. The start is set after autoscale so that the scaling
  // cannot replace it, and updatescale then applies it.
  g.xscalestart = 0;
  updatescale(g);
  frame.endgraph();
}

void Tdistancehistogramform::filltable() {
  const QChar separator = decimalseparator();
  // The order of the arrays must match that of kind.headers. The table lists the counts
  // themselves, even while the plot shows residuals.
  fillseriesgrid(*histogramGrid, kind.headers, {&dist, &observed, &envelope.lo, &envelope.hi, &envelope.mean}, bins,
                 [separator](double x) { return generalfloattext(x, 5, 2, separator); });
}

}  // namespace vemra
