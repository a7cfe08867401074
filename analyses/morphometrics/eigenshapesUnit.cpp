/*
 * Runs the eigenshape analysis behind a window and shows it as tables and three plots. execute
 * brings in a new selection and recompute reuses the held one; both go through run, which computes
 * on a background task and hands the outcome to takerun. Only a successful run replaces the
 * results, sets valid and calls showresults, which refills the lists and redraws. The plot methods
 * read the controls and the stored results directly, so a changed plot control redraws without a
 * new computation.
 */
#include "eigenshapesUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

#include <analyses/ordination/pcaplots.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/polygons.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/ordinationwindow.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/grid.h>

#include "eigenshapes.h"
#include "outlineplot.h"
#include "shapepcaviews.h"

namespace vemra {

TeigenshapesForm::TeigenshapesForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Eigenshapes"));
  resize(640, 480);

  results = new Tresultarea(this);
  // summarypanel must run before the busy state is made below, as it sets optionsPanel, and before
  // recomputeButton is connected.
  summaryGrid = results->addgrid(QStringLiteral("Summary"), summarypanel());
  results->addpage(scatterpage(), QStringLiteral("Scatter plot"), [this] { return scatterBox->bitmap; });
  scoresGrid = results->addgrid(QStringLiteral("Scores"));
  results->addpage(deformationpage(), QStringLiteral("Deformations"), [this] { return deformationBox->bitmap; });
  results->addpage(screepage(), QStringLiteral("Scree plot"), [this] { return screeBox->bitmap; });

  buttons = new Tstandardbuttons(this, results, QStringLiteral("eigenshapes.html"));
  followplotinfront(buttons, results, [this] { return currentgraph(); });
  busy = new Tbusystate(this, {buttons->closeButton, optionsPanel});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(recomputeButton, &QPushButton::clicked, this, &TeigenshapesForm::recompute);
}

TeigenshapesForm::~TeigenshapesForm() {
  freegraph(grc1);
  freegraph(grc2);
  freegraph(grc3);
}

QWidget* TeigenshapesForm::summarypanel() {
  auto* panel = new QWidget;
  optionsPanel = panel;
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  closedCheck = new QCheckBox(QStringLiteral("Closed outline"), panel);
  column->addWidget(closedCheck);
  column->addWidget(new QLabel(QStringLiteral("Groups"), panel));
  groupsCombo = new QComboBox(panel);
  groupsCombo->addItems({QStringLiteral("Disregard"), QStringLiteral("Within-group"), QStringLiteral("Between-group")});
  // Stays off until takerun holds a selection with more than one group.
  groupsCombo->setEnabled(false);
  column->addWidget(groupsCombo);
  column->addWidget(new QLabel(QStringLiteral("Interpolated points:"), panel));
  pointNLabel = new QLabel(panel);
  column->addWidget(pointNLabel);
  recomputeButton = new QPushButton(QStringLiteral("Compute"), panel);
  column->addWidget(recomputeButton);
  column->addStretch();
  return panel;
}

QWidget* TeigenshapesForm::scatterpage() {
  scatterBox = plotpaintbox(this, QSize(480, 414));
  QVBoxLayout* c;
  QWidget* page = plotpage(scatterBox, c);
  pc1Combo = addcombo(c, "X axis:");
  pc2Combo = addcombo(c, "Y axis:");
  overlays = addoverlaychecks(
      c, {Toverlaybox::ellipses, Toverlaybox::hulls, Toverlaybox::spanningtree, Toverlaybox::rowlabels});
  scaleCheck = addcheck(c, "Eigenvalue scale");
  c->addStretch();
  setdisplayonly({pc1Combo, pc2Combo, scaleCheck});
  for (QComboBox* combo : {pc1Combo, pc2Combo})
    connect(combo, &QComboBox::currentIndexChanged, this, &TeigenshapesForm::columnsplot1);
  for (QCheckBox* box : overlays.all() + QList<QCheckBox*>{scaleCheck})
    connect(box, &QCheckBox::toggled, this, &TeigenshapesForm::columnsplot1);
  return page;
}

QWidget* TeigenshapesForm::deformationpage() {
  deformationBox = plotpaintbox(this, QSize(480, 414));
  deformationBox->panzoom = false;
  QVBoxLayout* c;
  QWidget* page = plotpage(deformationBox, c);
  shapeCombo = addcombo(c, "Component:");
  scoreSpin = adddoublespin(c, "Score", -10, 10, 0.1, 1, 0.1);
  eigenvalCheck = addcheck(c, "Eigenvalue scale");
  c->addStretch();
  setdisplayonly({shapeCombo, scoreSpin, eigenvalCheck});
  connect(shapeCombo, &QComboBox::currentIndexChanged, this, &TeigenshapesForm::columnsplot2);
  connect(scoreSpin, &QDoubleSpinBox::valueChanged, this, &TeigenshapesForm::columnsplot2);
  connect(eigenvalCheck, &QCheckBox::toggled, this, &TeigenshapesForm::columnsplot2);
  return page;
}

QWidget* TeigenshapesForm::screepage() {
  QWidget* page = shapescreepage(this, screeBox, brstickCheck);
  connect(brstickCheck, &QCheckBox::toggled, this, &TeigenshapesForm::columnsplot3);
  return page;
}

void TeigenshapesForm::execute() {
  TmyarrayP fresh = fetchaccepted(eigenshaperefusal);
  if (!fresh) return;
  run(std::move(fresh));
}

void TeigenshapesForm::recompute() {
  // Needs a held selection and no run in progress, as run itself tests neither.
  if (!arr || busy->processing()) return;
  run(nullptr);
}

void TeigenshapesForm::run(TmyarrayP fresharray) {
  Tshapepcaoptions o;
  o.groups = static_cast<Tpcagroups>(groupsCombo->currentIndex());
  // Bound before the move below, which leaves fresharray null; the record itself stays where it
  // is, so the reference holds.
  const Tmyarray& data = fresharray ? *fresharray : *arr;
  auto selection = std::make_shared<TmyarrayP>(std::move(fresharray));
  task->start(
      [data, closed = closedCheck->isChecked(), o] {
        // The function holds its own copy of the record and of the options, so neither the widgets
        // nor arr are touched while this runs.
        Teigenshaperun run;
        run.angles = turningangles(data, closed, run.points);
        run.found = shapepca(*run.angles, o);
        return run;
      },
      [this, selection](Teigenshaperun& run) {
        // A new selection shows the window once the run has ended.
        const bool fresh = *selection != nullptr;
        // fresh is read beforehand because the move empties the holder. After a recompute it is
        // false and the window is left as it is.
        if (takerun(std::move(*selection), run) && fresh) busy->whenidle([this] { show(); });
      });
}

bool TeigenshapesForm::takerun(TmyarrayP fresharray, Teigenshaperun& run) {
  // Counts as failed until the results are in place.
  err = 1;
  if (!showrunboxes(run.found.warnings, run.found.refusal)) {
    // A new window is shown all the same, holding its selection.
    if (!arr && fresharray) {
      // valid stays false, so nothing is drawn, but recompute now has a selection to try again
      // with other options.
      arr = std::move(fresharray);
      groupsCombo->setEnabled(arr->numgroups1 > 1);
      return true;
    }
    // A failure with a selection already held drops the new one and leaves arr, angles and result
    // matching one another.
    return false;
  }
  if (fresharray) arr = std::move(fresharray);
  groupsCombo->setEnabled(arr->numgroups1 > 1);
  angles = std::move(run.angles);
  result = std::move(run.found);
  f = run.points;
  // Set before showresults, since the plot methods return at once without it.
  valid = true;
  err = 0;
  showresults();
  return true;
}

void TeigenshapesForm::showresults() {
  fillaxislists(shapecomponentitems(result), pc1Combo, pc2Combo);
  {
    // clear and addItems change the current index; unblocked, such a change would call
    // columnsplot2 with the list half filled, and it is called below anyway.
    const QSignalBlocker quiet(shapeCombo);
    shapeCombo->clear();
    shapeCombo->addItems(shapecomponentitems(result, 10));
  }
  fillshapesummary(*summaryGrid, result);
  columnsplot1();
  columnsplot2();
  columnsplot3();
  fillscoretable();
  pointNLabel->setText(QString::number(f));
}

void TeigenshapesForm::fillscoretable() {
  if (valid) fillshapescores(*scoresGrid, result, arr->rownames, scaleCheck->isChecked(), decimalseparator());
}

void TeigenshapesForm::columnsplot1() {
  if (!valid || pc1Combo->count() == 0) return;
  // Made once, at the first drawing, and kept; the function passed in lets the graph be redrawn
  // from the current controls.
  if (!grc1) {
    grc1 = newboxgraph(*scatterBox, this, [this] { columnsplot1(); });
    setupscattergraph(*grc1);
  }
  Tshapescatter o;
  // List entries count from 0, components from 1.
  o.a = pc1Combo->currentIndex() + 1;
  o.b = pc2Combo->currentIndex() + 1;
  o.overlays = overlayoptions(overlays);
  o.eigenvaluescale = scaleCheck->isChecked();
  shapescatterplot(*grc1, result, *angles, o);
  scatterBox->update();
}

// The outline of the mean turning angles plus a multiple of one eigenshape,
// in a square viewport.
void TeigenshapesForm::columnsplot2() {
  if (!valid || shapeCombo->count() == 0) return;
  if (!grc2) {
    grc2 = newboxgraph(*deformationBox, this, [this] { columnsplot2(); });
    grc2->axes = false;
    grc2->filledpoly = true;
  }
  grcontext& g = *grc2;
  cleargraph(g);
  const std::int32_t k = shapeCombo->currentIndex() + 1;
  // A copy, because the scaling below overwrites it and result.V must stay unscaled for the other
  // views and the next drawing.
  TarrayDD E = result.V;
  // With a factor of 0.3 a loading of 0.5 becomes 0.15, so a Score of 2 adds 0.3 to that angle.
  // The loops start at 1 and stop below length and cols, which count the unused element 0 too.
  if (eigenvalCheck->isChecked())
    for (std::int32_t j = 1; j < E.length(); ++j)
      for (std::int32_t c = 1; c < E.cols(); ++c) E[j][c] *= shapeloadingfactor(result, c, true);
  updatescale(g);
  // result.N is the number of angles, so the outline has result.N + 1 points; a Score of 0 gives
  // the mean shape.
  const Toutline outline = reconstructoutline(result.meanshape, E, k, scoreSpin->value(), result.N);
  squareoutlineplot(g, outlinepolygon(outline.x, outline.y, outline.n));
  deformationBox->update();
}

void TeigenshapesForm::columnsplot3() {
  if (!valid) return;
  if (!grc3) {
    grc3 = newboxgraph(*screeBox, this, [this] { columnsplot3(); });
    setupscreegraph(*grc3);
  }
  shapescreeplot(*grc3, result, brstickCheck->isChecked());
  screeBox->update();
}

grcontext* TeigenshapesForm::currentgraph() const {
  // A graph that has not been drawn yet is passed as a null pointer.
  return graphinfront(results, {{scatterBox, grc1.get()}, {deformationBox, grc2.get()}, {screeBox, grc3.get()}});
}

}  // namespace vemra
