/*
 * Analyses a point selection on a background task and shows the outcome as text, table and
 * histogram. A selection is read into a fresh shared point set, start passes it on with the chosen
 * settings, and the hand-back stores the result and fills the window. Changing area or edge
 * correction sends the held points through start again, while changing the bins only redraws. A
 * result with n = 0 means that nothing has been computed yet.
 */
#include "neighbourUnit.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <graph/builders.h>
#include <graph/histogram.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "neighbourtexts.h"
#include "pointpatternwindow.h"

namespace vemra {

namespace {

// What a run hands back: the analysis with its text and table, or the
// refusal that keeps what the window shows.
struct Tneighbourrun {
  Tneighbour found;
  QString text;
  Tpreparedgrid table;
  // Empty after a successful run; otherwise the message to show, with text and table left unset.
  QString refusal;
};

// Row i belongs to point i, so the table keeps the order of the points.
Tpreparedgrid neighbourtable(const Tneighbour& r) {
  Tpreparedgrid table = preparedtable({QStringLiteral("Direction"), QStringLiteral("Distance")}, r.n);
  Tgrid& t = *table;
  for (std::int32_t i = 1; i <= r.n; ++i) {
    t.setcell(0, i, myfloat(r.nndirs[i], 6, 2));
    t.setcell(1, i, myfloat(r.nndists[i], 6, 2));
  }
  return table;
}

}  // namespace

TneighbourForm::TneighbourForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("Nearest neighbours analysis"), QSize(459, 414),
                              QStringLiteral("neighbour.html")),
            [this] { columnsplot(); },
            [](grcontext& g) {
              g.grid = false;
              g.axes = true;
              g.xlabeltext = QStringLiteral("Distance");
              g.ylabeltext = QStringLiteral("Frequency");
              g.title = QStringLiteral("Observed and expected nearest neighbour distances");
            }) {
  areaCombo = addcombo(frame.optionsColumn, QStringLiteral("Area estimation"));
  // start casts the combo index straight to the enum, so these entries must keep the order of
  // Tneighbourarea, and those below the order of Tneighbouredge.
  areaCombo->addItems({QStringLiteral("Convex hull"), QStringLiteral("Smallest rectangle")});
  edgeCombo = addcombo(frame.optionsColumn, QStringLiteral("Edge correction"));
  edgeCombo->addItems({QStringLiteral("None"), QStringLiteral("Wrap-around"), QStringLiteral("Donnelly")});
  // Chosen before the signals are connected, so this starts no run.
  edgeCombo->setCurrentIndex(1);
  frame.optionsColumn->addWidget(new QLabel(QStringLiteral("Bins:")));
  binsSpin = new QSpinBox;
  binsSpin->setRange(1, 1000);
  binsSpin->setValue(1);
  frame.optionsColumn->addWidget(binsSpin);
  frame.optionsColumn->addStretch();
  setdisplayonly({binsSpin});
  busy = addframebusystate(this, frame, {areaCombo, edgeCombo});
  task = new Tbackgroundtask(busy);
  // A change during a run recomputes once the run has ended, with the
  // settings the boxes have then.
  for (QComboBox* combo : {areaCombo, edgeCombo})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { busy->whenidle([this] { compute(); }); });
  connect(binsSpin, &QSpinBox::valueChanged, this, [this] { columnsplot(); });
  statisticsText = frame.results->addtext(QStringLiteral("Statistics"));
  statisticsText->setmarkup(QStringLiteral("Computing ..."));
  distanceGrid = frame.results->addgrid(QStringLiteral("Distances/directions"));
}

void TneighbourForm::execute() {
  // Filling a new set leaves the held points untouched when the selection is refused, and a run
  // that still reads them is not disturbed.
  auto fresh = std::make_shared<Tneighbourpoints>();
  Tpointpattern p;
  if (!takepointpattern(fresh->columns, p, false)) return;
  fresh->vec1 = std::move(p.x);
  fresh->vec2 = std::move(p.y);
  fresh->N = p.n;
  frame.newselection();
  frame.showwindow();
  start(std::move(fresh));
}

void TneighbourForm::compute() {
  if (points) start(points);
}

void TneighbourForm::start(std::shared_ptr<const Tneighbourpoints> taken) {
  const auto area = static_cast<Tneighbourarea>(areaCombo->currentIndex());
  const auto edge = static_cast<Tneighbouredge>(edgeCombo->currentIndex());
  // Points, settings and decimal separator are captured by value, so later changes in the boxes
  // cannot affect a run already started.
  task->start(
      [taken, area, edge, separator = decimalseparator()] {
        Tneighbourrun run;
        if (!nearestneighbours(taken->vec1, taken->vec2, taken->N, area, edge, run.found)) {
          run.refusal = QStringLiteral("Zero area");
          return run;
        }
        run.text = neighbourtext(run.found, edge, separator);
        run.table = neighbourtable(run.found);
        return run;
      },
      [this, taken](Tneighbourrun& run) {
        // The points are held even after a zero area, so that another area or edge setting can be
        // tried on them.
        points = taken;
        if (!run.refusal.isEmpty() && result.n == 0)
          statisticsText->setmarkup(QString());  // nothing computed yet: an empty text
        if (!showrunboxes({}, run.refusal)) return;
        result = std::move(run.found);
        statisticsText->setmarkup(run.text);
        showprepared(*distanceGrid, *run.table);
        // A successful run replaces the user's bin count with the one histbins gives for the new
        // distances.
        const int bins = histbins(result.nndists);
        // The spin box signals only when its value changes, so an unchanged count needs a direct
        // redraw.
        if (binsSpin->value() == bins)
          columnsplot();
        else
          binsSpin->setValue(bins);  // redraws
      });
}

void TneighbourForm::columnsplot() {
  // The frame can also call this through the callback given in the constructor, possibly before a
  // result exists.
  if (result.n == 0) return;
  grcontext& g = frame.startgraph();
  updatescale(g);
  const int bins = binsSpin->value();
  startbin = 0;
  // endbin goes in as missing and neighbourcurve reads it after plothistogram, so the two calls
  // must keep this order.
  endbin = missingvalue;
  plothistogram(g, result.nndists, 0, 1, 0, bins, startbin, endbin, false, false, false, false, false);
  TarrayD cx, cy;
  neighbourcurve(result, startbin, endbin, bins, cx, cy);
  addpolyline(g, cx, cy, 2, claBlack, TStrokeDash::Solid, false, -1);
  autoscale(g, true, true);
  frame.endgraph();
}

}  // namespace vemra
