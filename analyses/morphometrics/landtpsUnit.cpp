/*
 * Lets the user deform one landmark shape into another and view the full deformation, its separate
 * components and a score table. execute() fetches a selection, and deform() computes shapes,
 * spline, warps and scores in the background before its completion step stores them in the window
 * and redraws both graphs. Changing either shape runs deform() again on the stored selection,
 * whereas the other controls only redraw from stored results. Changes made during a run are queued
 * through the busy state. Until a first selection is stored, the plotting methods draw nothing.
 */
#include "landtpsUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <graph/paintbox.h>
#include <graph/tpsgrid.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/preparedgrid.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/grid.h>

#include "landtpsplot.h"

namespace vemra {

namespace {

// Only whole x,y pairs count: with 7 columns there are three pairs, and the seventh column is
// neither used nor searched for missing values. An empty text accepts the selection. The mean
// shape and the scores have no handling of missing cells, so one such cell refuses the whole
// selection.
QString landtpsrefusal(const Tmyarray& a) {
  if (a.numcolumns / 2 < 3) return QStringLiteral("At least 6 columns required (3 x,y pairs)");
  for (int i = 1; i <= a.numrows; ++i)
    for (int j = 1; j <= a.numcolumns / 2 * 2; ++j)
      if (a.arr[i][j] == missingvalue) return QStringLiteral("Missing values not supported");
  return {};
}

// The uniform and partial-warp scores of every specimen against the from
// shape, made on the run: "N/A" for a score that is not a number.
Tpreparedgrid tpsscoretable(const Tmyarray& a, const Tlandmarks& from, const Tpartialwarps& warps, QChar separator) {
  const int M = a.numrows, k = a.numcolumns / 2;
  const TarrayDD scores = warpscores(a.arr, M, k, from, warps);
  Tpreparedgrid table = prepareresultgrid();
  Tgrid& g = *table;
  g.beginupdate();
  g.setrowcount(M + 1);
  // One column of row names and two scores for the uniform part and each of the k - 3 warps. With
  // k = 5 that is 1 + 2 * 3 = 7.
  g.setcolcount(2 * k - 3);
  // Each heading stands over the first column of its pair, and the second stays without one. "Warp
  // 0" heads the uniform scores.
  for (int q = 0; q <= k - 3; ++q) g.setcell(2 * q + 1, 0, QStringLiteral("Warp %1").arg(q));
  // Only scores that were computed are written. Without warps this is 2, and the columns under the
  // other headings stay blank.
  const int columns = 2 * (warps.count() + 1);
  for (int i = 1; i <= M; ++i) {
    g.setcell(0, i, a.rownames.value(i - 1));
    for (int c = 1; c <= columns; ++c)
      g.setcell(c, i,
                std::isfinite(scores[i][c]) ? generalfloattext(scores[i][c], 5, 2, separator) : QStringLiteral("N/A"));
  }
  g.endupdate();
  return table;
}

// The deformation of shape fromrow (0 the mean shape) into row torow: the
// spline with its bending energy, its partial warps and the score table.
struct Ttpsrun {
  // Carried along because the completion step decides from it whether the plot frame is taken
  // anew.
  int fromrow = 0;
  Tlandmarks from, to;
  Tthinplatespline spline;
  bool splinevalid = false;  // false after a singular system
  Tpartialwarps warps;
  Tpreparedgrid scores;
};

// Does the whole computation from its arguments alone and returns everything in one structure, so
// it can run in the background without reading the window.
Ttpsrun tpsdeformation(const Tmyarray& a, int fromrow, int torow, QChar separator) {
  const int M = a.numrows, k = a.numcolumns / 2;
  Ttpsrun run;
  run.fromrow = fromrow;
  run.from = tpsshape(a.arr, M, k, fromrow);
  run.to = tpsshape(a.arr, M, k, torow);
  // The bending energy is not requested here, since partialwarps() fits its own spline to obtain
  // it.
  run.splinevalid = fitthinplatespline(run.spline, run.from.x, run.from.y, run.to.x, run.to.y, k, false);
  // When the fit fails, the warps keep their default state with a count of 0, and the score table
  // still gets its uniform columns.
  if (run.splinevalid) run.warps = partialwarps(run.from);
  run.scores = tpsscoretable(a, run.from, run.warps, separator);
  return run;
}

grcontextP newtpsgraph(TpaintBox& box, QWidget* owner, std::function<void()> rebuild) {
  grcontextP g = newboxgraph(box, owner, std::move(rebuild));
  g->axes = false;
  g->frame = false;
  return g;
}

}  // namespace

// The two pages are built first, because the graphs need their paint boxes and the busy state
// needs the two shape boxes. The connections come last, after all the controls and the task exist.
TlandtpsForm::TlandtpsForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Thin-plate spline deformation"));
  resize(640, 480);
  results = new Tresultarea(this);
  results->addpage(deformationpage(), QStringLiteral("Deformation"), [this] { return deformationBox->bitmap; });
  results->addpage(warppage(), QStringLiteral("Partial warps"), [this] { return warpBox->bitmap; });
  warpScoresGrid = results->addgrid(QStringLiteral("Warp scores"));
  // Made at once, so that "Graph settings" serves the first tab from the start.
  grc = newtpsgraph(*deformationBox, this, [this] { columnsplot(); });
  grc2 = newtpsgraph(*warpBox, this, [this] { columnsplot2(); });
  buttons = new Tstandardbuttons(this, results, QStringLiteral("landspline.html"));
  followplotinfront(buttons, results, [this] { return currentgraph(); });
  busy = new Tbusystate(this, {buttons->closeButton, fromCombo, toCombo});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  // Changes made while a deformation is computed apply once it is over, in
  // the order made.
  const auto deformation = [this] {
    // The selection is looked up when the queued call runs, not when the box changes, so it is the
    // one then held by the window. Before the first selection there is nothing to deform.
    busy->whenidle([this] {
      if (arr) deform(arr, false);
    });
  };
  setdisplayonly({vectorCheck, splineCheck, jacobiCheck, linkCheck, strainCheck, gridlinesSpin, extendxCheck,
                  extendyCheck, compoCombo, scoreSpin, vectorCheck2, splineCheck2, jacobiCheck2, linkCheck2,
                  gridlinesSpin2});
  const auto plot = [this] { busy->whenidle([this] { columnsplot(); }); };
  const auto plot2 = [this] { busy->whenidle([this] { columnsplot2(); }); };
  connect(fromCombo, &QComboBox::currentIndexChanged, this, deformation);
  connect(toCombo, &QComboBox::currentIndexChanged, this, deformation);
  // The check boxes in this list change only how the stored deformation is drawn, so a redraw is
  // enough and no new run is started.
  for (QCheckBox* c : {vectorCheck, splineCheck, jacobiCheck, linkCheck, strainCheck, extendxCheck, extendyCheck})
    connect(c, &QCheckBox::toggled, this, plot);
  connect(gridlinesSpin, &QSpinBox::valueChanged, this, plot);
  // The extend boxes govern the partial-warp graph too.
  for (QCheckBox* c : {vectorCheck2, splineCheck2, jacobiCheck2, linkCheck2, extendxCheck, extendyCheck})
    connect(c, &QCheckBox::toggled, this, plot2);
  connect(gridlinesSpin2, &QSpinBox::valueChanged, this, plot2);
  connect(compoCombo, &QComboBox::currentIndexChanged, this, plot2);
  connect(scoreSpin, &QDoubleSpinBox::valueChanged, this, plot2);
}

TlandtpsForm::~TlandtpsForm() {
  freegraph(grc);
  freegraph(grc2);
}

QWidget* TlandtpsForm::deformationpage() {
  auto* page = new QWidget;
  deformationBox = plotpaintbox(page, QSize(480, 414));
  QVBoxLayout* c;
  plotpage(page, deformationBox, c);
  fromCombo = addcombo(c, QStringLiteral("From shape"));
  toCombo = addcombo(c, QStringLiteral("To shape"));
  vectorCheck = addcheck(c, QStringLiteral("Vectors"), true);
  splineCheck = addcheck(c, QStringLiteral("Grid"), true);
  jacobiCheck = addcheck(c, QStringLiteral("Expansion factors"));
  linkCheck = addcheck(c, QStringLiteral("Links"), true);
  strainCheck = addcheck(c, QStringLiteral("Principal strains"));
  gridlinesSpin = addspin(c, QStringLiteral("Grid lines"), 4, 50, 20);
  extendxCheck = addcheck(c, QStringLiteral("Extend grid x"));
  extendyCheck = addcheck(c, QStringLiteral("Extend grid y"));
  c->addStretch();
  return page;
}

QWidget* TlandtpsForm::warppage() {
  auto* page = new QWidget;
  warpBox = plotpaintbox(page, QSize(480, 414));
  QVBoxLayout* c;
  plotpage(page, warpBox, c);
  compoCombo = addcombo(c, QStringLiteral("Partial warp"));
  scoreSpin = adddoublespin(c, QStringLiteral("Amplification"), -10, 10, 0.1, 1, 1);
  vectorCheck2 = addcheck(c, QStringLiteral("Vectors"), true);
  splineCheck2 = addcheck(c, QStringLiteral("Grid"), true);
  jacobiCheck2 = addcheck(c, QStringLiteral("Expansion factors"));
  linkCheck2 = addcheck(c, QStringLiteral("Links"), true);
  gridlinesSpin2 = addspin(c, QStringLiteral("Grid lines"), 4, 50, 20);
  c->addStretch();
  return page;
}

// The cases follow the order in which the pages were added. The score table has no graph, hence
// the null result.
grcontext* TlandtpsForm::currentgraph() const {
  switch (results->currentIndex()) {
    case 0: return grc.get();
    case 1: return grc2.get();
    default: return nullptr;
  }
}

void TlandtpsForm::execute() {
  // A refused selection ends here, leaving the window's current selection and plots untouched.
  std::shared_ptr<const Tmyarray> fresh = fetchaccepted(landtpsrefusal);
  if (!fresh) return;
  deform(std::move(fresh), true);
}

// Starts a run for the given selection. The window's members change only in the completion step,
// so the old shapes, spline and warps remain usable together while the new ones are computed.
void TlandtpsForm::deform(std::shared_ptr<const Tmyarray> selection, bool fresh) {
  // A fresh selection starts from the mean shape to its first row.
  const int fromrow = fresh ? 0 : std::max(0, fromCombo->currentIndex());
  // The two boxes are offset by one, because only the first begins with the mean shape. Row 3 is
  // index 3 in the "From shape" box but index 2 in the "To shape" box.
  const int torow = fresh ? 1 : std::max(0, toCombo->currentIndex()) + 1;
  // The row numbers and the decimal separator are read before the work starts, so the computation
  // does not consult any control. The shared pointer keeps the selection alive until the
  // completion step is done.
  task->start([selection, fromrow, torow,
               separator = decimalseparator()] { return tpsdeformation(*selection, fromrow, torow, separator); },
              [this, selection, fresh](Ttpsrun& run) {
                // Must come first: it sets k, which the fit report and both plots use, and refills
                // the boxes that the second plot reads.
                if (fresh) takeselection(selection);
                from = std::move(run.from);
                to = std::move(run.to);
                spline = std::move(run.spline);
                warps = std::move(run.warps);
                // A singular system (landmarks at one place) draws no grid,
                // strains or warps; its box shows once for a given from shape.
                splinevalid = tpsfitshown(*grc, spline, from.x, from.y, k, run.splinevalid);
                showrunboxes(warps.warnings, {});
                // The mean shape sets the frame; a row as from shape keeps the last one.
                if (run.fromrow == 0 || !frame.taken) frame = tpsframe(from, to);
                // Both graphs are redrawn even if only one is in view, since each depends on the
                // shapes, spline and warps just replaced.
                columnsplot();
                columnsplot2();
                showprepared(*warpScoresGrid, *run.scores);
                // Only a fresh selection brings the window to the front; changing a shape in an
                // open window leaves its position alone.
                if (fresh) {
                  show();
                  raise();
                }
              });
}

void TlandtpsForm::takeselection(std::shared_ptr<const Tmyarray> selection) {
  arr = std::move(selection);
  M = arr->numrows;
  k = arr->numcolumns / 2;
  // Clearing and refilling would otherwise emit index changes, and those of the shape boxes would
  // queue further deformations of the selection just computed.
  const QSignalBlocker b1(fromCombo), b2(toCombo), b3(compoCombo);
  fromCombo->clear();
  fromCombo->addItem(QStringLiteral("Mean shape"));
  fromCombo->addItems(arr->rownames);
  toCombo->clear();
  toCombo->addItems(arr->rownames);
  compoCombo->clear();
  compoCombo->addItem(QStringLiteral("Affine"));
  // The entry index equals the item number passed to partialwarptarget(), with the affine part as
  // 0. With three landmarks there is no warp, and "Affine" is the only entry.
  for (int q = 1; q <= k - 3; ++q) compoCombo->addItem(QStringLiteral("Warp %1").arg(q));
  fromCombo->setCurrentIndex(0);
  toCombo->setCurrentIndex(0);
  compoCombo->setCurrentIndex(0);
}

// Reads the controls of one of the two graphs. The extend boxes are shared by both, while
// principal strains are offered for the full deformation only.
Ttpsplotoptions TlandtpsForm::options(bool second) const {
  Ttpsplotoptions o;
  o.deformation.vectors = (second ? vectorCheck2 : vectorCheck)->isChecked();
  o.deformation.grid = (second ? splineCheck2 : splineCheck)->isChecked();
  o.deformation.expansion = (second ? jacobiCheck2 : jacobiCheck)->isChecked();
  o.deformation.links = (second ? linkCheck2 : linkCheck)->isChecked();
  o.deformation.gridlines = (second ? gridlinesSpin2 : gridlinesSpin)->value();
  o.extendx = extendxCheck->isChecked();
  o.extendy = extendyCheck->isChecked();
  o.strains = !second && strainCheck->isChecked();
  return o;
}

void TlandtpsForm::columnsplot() {
  // Expansion factors and the number of lines apply only with the grid shown. This is done before
  // the test for a selection, so the controls follow the grid box even when there is nothing to
  // plot.
  jacobiCheck->setEnabled(splineCheck->isChecked());
  gridlinesSpin->setEnabled(splineCheck->isChecked());
  if (!arr) return;
  // A null spline tells the plot that no valid deformation exists, so a spline from a failed fit
  // is not passed on.
  tpsplot(*grc, from, to, splinevalid ? &spline : nullptr, frame, document().landmarklinks(), options(false));
  deformationBox->update();
}

void TlandtpsForm::columnsplot2() {
  if (!arr) return;
  const Ttpsplotoptions o = options(true);
  // Without a valid spline there is neither an affine part nor a warp to apply. The from shape is
  // then drawn against itself, which shows the landmarks without any displacement.
  if (!splinevalid) {
    tpsplot(*grc2, from, from, nullptr, tpsframe(from, from), document().landmarklinks(), o);
    warpBox->update();
    return;
  }
  // Moves the from shape along the chosen component only. With "Affine" and amplification 1 the
  // landmarks land on their affine images; with 0 they stay where they are.
  const Tlandmarks moved =
      partialwarptarget(from, to, spline, warps, std::max(0, compoCombo->currentIndex()), scoreSpin->value());
  // The grid has to bend with this one component, so a separate spline is fitted from the from
  // shape to the moved one. The member spline must stay as it is, because the first graph and
  // later calls here still need the full deformation.
  Tthinplatespline local;
  const bool fitted = tpsfit(*grc2, local, from.x, from.y, moved.x, moved.y, k);
  // The frame is worked out from the moved landmarks on each redraw, so it follows the
  // amplification, unlike the stored frame of the first graph.
  tpsplot(*grc2, from, moved, fitted ? &local : nullptr, tpsframe(from, moved), document().landmarklinks(), o);
  warpBox->update();
}

}  // namespace vemra
