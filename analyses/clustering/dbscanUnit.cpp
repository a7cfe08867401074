/*
 * Runs the DBSCAN window, where distance work happens on a background task and widgets are touched
 * only in the hand-back. A new selection or index goes through preseteps, which measures the
 * largest distance and proposes epsilon from it. Compute then builds the distances again, clusters
 * the rows, and fills the counts, the partition grid and the k-distance plot. The members arr,
 * runepsilon and kdistvec carry the state between these steps.
 */
#include "dbscanUnit.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include <graph/builders.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/distancechoice.h>
#include <kit/distancecombo.h>
#include <kit/plotpage.h>
#include <kit/resulthint.h>
#include <kit/windowkit.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>
#include <platform/numberbox.h>

#include "clustergrid.h"
#include "dbscan.h"

namespace vemra {

namespace {

// What the preset of epsilon on the background task hands back.
struct Tdbscanpreset {
  QStringList warnings;  // the boxes of the distance build
  QString refusal;
  double epsilon = 0;
};

// What the clustering on the background task hands back.
struct Tdbscanrun {
  QStringList warnings;  // the boxes of the distance build
  QString refusal;
  Tdbscanresult found;
  TarrayD kdist;
};

}  // namespace

TdbscanForm::TdbscanForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("DBSCAN clustering"));
  resize(560, 440);

  minptsNumber = new QSpinBox;
  // A placeholder range until takeselection knows the number of rows.
  minptsNumber->setRange(3, 3);
  epsilonNumberBox = new Tnumberbox;
  epsilonNumberBox->setDecimals(6);
  epsilonNumberBox->setRange(0, 1000);
  corrCombo = new Tdistancecombo;
  computeButton = new QPushButton(QStringLiteral("Compute"));
  clustersLabel = new QLabel(QStringLiteral("-"));
  noiseLabel = new QLabel(QStringLiteral("-"));
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  auto* options = new QGridLayout;
  options->addWidget(new QLabel(QStringLiteral("MinPts:")), 0, 0);
  options->addWidget(minptsNumber, 0, 1);
  options->addWidget(new QLabel(QStringLiteral("Epsilon:")), 1, 0);
  options->addWidget(epsilonNumberBox, 1, 1);
  column->addLayout(options);
  column->addWidget(new QLabel(QStringLiteral("Similarity index")));
  column->addWidget(corrCombo);
  column->addWidget(computeButton);
  auto* counts = new QGridLayout;
  counts->addWidget(new QLabel(QStringLiteral("Clusters:")), 0, 0);
  counts->addWidget(clustersLabel, 0, 1);
  counts->addWidget(new QLabel(QStringLiteral("Noise pts:")), 1, 0);
  counts->addWidget(noiseLabel, 1, 1);
  column->addLayout(counts);
  column->addStretch();

  results = new Tresultarea(this);
  dbscanGrid = results->addgrid(QStringLiteral("Dbscan"), panel);
  dbscanGrid->setfixedcols(0);
  dbscanGrid->setcolcount(2);
  for (int c = 0; c < 2; ++c) dbscanGrid->setcolwidth(c, 150);
  sethint(dbscanGrid, QString::fromLatin1(computehint));
  kdistBox = plotpaintbox(this, QSize(368, 334));
  kdistBox->panzoom = false;
  sethint(kdistBox, QString::fromLatin1(computehint));
  QVBoxLayout* plotpanel;
  QWidget* page = plotpage(kdistBox, plotpanel);
  graphsetButton = new QPushButton(QStringLiteral("Graph settings"));
  plotpanel->addWidget(graphsetButton);
  plotpanel->addStretch();
  // The picture is fetched through a function, so the results area gets the bitmap as it is when
  // asked for, not as it was at construction.
  results->addpage(page, QStringLiteral("Kdist graph"), [this] { return kdistBox->bitmap; });
  buttons = new Tstandardbuttons(this, results, QStringLiteral("dbscan.html"));
  busy = new Tbusystate(this, {buttons->closeButton, computeButton, minptsNumber, epsilonNumberBox, corrCombo});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(computeButton, &QPushButton::clicked, this, &TdbscanForm::compute);
  // An edit by the user replaces the value the next run takes; the preset sets runepsilon itself.
  connect(epsilonNumberBox, &QDoubleSpinBox::valueChanged, this, [this](double value) { runepsilon = value; });
  // A new index presets epsilon again, once a run going on has ended.
  connect(corrCombo, &QComboBox::currentIndexChanged, this, [this] {
    busy->whenidle([this] {
      // Before the first selection arrives there is nothing to measure.
      if (arr) preseteps(arr);
    });
  });
  connect(graphsetButton, &QPushButton::clicked, this, [this] {
    busy->whenidle([this] {
      // The graph exists only after the first k-distance plot.
      if (grc1) showgraphsettings(*grc1);
    });
  });
}

// The graph is made on the first plot and released with the window.
TdbscanForm::~TdbscanForm() { freegraph(grc1); }

// A refused selection leaves the window with what it held. Otherwise the selection becomes the
// window's only in the hand-back of preseteps, which also shows the window.
void TdbscanForm::execute() {
  TmyarrayP fresh = fetcharray(false);
  if (!fresh) return;
  preseteps(std::move(fresh));
}

// Makes the selection the window's and empties the grid, counts and plot, so that no result stands
// beside data it was not computed from. Called from the hand-back of preseteps.
void TdbscanForm::takeselection(std::shared_ptr<const Tmyarray> selection) {
  arr = std::move(selection);
  m = arr->numrows;
  n = arr->numcolumns;
  // The results shown belong to the selection given up.
  dbscanGrid->setrowcount(1);
  clustersLabel->setText(QStringLiteral("-"));
  noiseLabel->setText(QStringLiteral("-"));
  // An empty vector makes columnsplot return at once, so a redraw cannot bring back the old curve.
  kdistvec = TarrayD();
  if (grc1) {
    cleargraph(*grc1);
    kdistBox->bitmap.fill(Qt::white);
    kdistBox->update();
  }
  // The upper bound is kept at 3 or more, so fewer than 3 rows still give a valid range. The spin
  // box also holds the preset to it: 10 rows and 4 columns propose 2, which becomes 3.
  minptsNumber->setRange(3, std::max(3, m));
  minptsNumber->setValue(dbscanminpts(m, n));
}

// Proposes a tenth of the largest distance as epsilon: a maximum of 25 gives 2.5. The index and
// the mixed choice are read before the task starts, so the task itself reads no widget. When the
// build is refused epsilon becomes 0, yet a new selection is still taken.
void TdbscanForm::preseteps(std::shared_ptr<const Tmyarray> selection) {
  const Tdistanceitem item = corrCombo->item();
  const Tmixedchoice mixed = askmixed(item, selection->datatypes, 1, this).at(0);
  task->start(
      [selection, item, mixed] {
        Tdbscanbuild built = dbscandistances(item, *selection, mixed);
        Tdbscanpreset preset{std::move(built.warnings), std::move(built.refusal), 0.0};
        if (built.distances) preset.epsilon = 0.1 * built.distances->maxdist();
        return preset;
      },
      [this, selection](Tdbscanpreset& preset) {
        // The pointers are equal when only the index changed; MinPts and the results shown then
        // stay as they are.
        if (selection != arr) takeselection(selection);
        showbuildfailures(preset.warnings, preset.refusal);
        {
          // The signal is held back because this is not an edit by the user, and its handler would
          // store the value as the box rounds it.
          const QSignalBlocker shownonly(epsilonNumberBox);
          epsilonNumberBox->setValue(preset.epsilon);
        }
        // The run uses the unrounded preset, held within the box's limits: 0.12345678 is shown
        // with six decimals but kept in full, while 2500 becomes 1000.
        runepsilon = std::clamp(preset.epsilon, epsilonNumberBox->minimum(), epsilonNumberBox->maximum());
        show();
      });
}

void TdbscanForm::compute() {
  // Unlike a change of index, a request during a run is dropped, not postponed.
  if (!arr || busy->processing()) return;
  const Tdistanceitem item = corrCombo->item();
  const Tmixedchoice mixed = askmixed(item, arr->datatypes, 1, this).at(0);
  const double epsilon = runepsilon;
  const std::int32_t minpts = minptsNumber->value();
  // Epsilon, MinPts and the index are captured by value, and the shared pointer keeps the
  // selection alive until the hand-back, so later edits in the window do not reach this run.
  task->start(
      [selection = arr, item, mixed, epsilon, minpts] {
        Tdbscanbuild built = dbscandistances(item, *selection, mixed);
        Tdbscanrun run{std::move(built.warnings), std::move(built.refusal), {}, {}};
        if (!built.distances) return run;
        run.found = dbscan(*built.distances, epsilon, minpts);
        run.kdist = kdistances(*built.distances, minpts);
        return run;
      },
      [this, selection = arr](Tdbscanrun& run) {
        showbuildfailures(run.warnings, run.refusal);
        // After a refusal the earlier counts, grid and plot stay.
        if (!run.refusal.isEmpty()) return;
        clustersLabel->setText(QString::number(run.found.clusters));
        noiseLabel->setText(QString::number(run.found.noise));
        fillclustergrid(*dbscanGrid, selection->rownames, run.found.labels, m);
        kdistvec = std::move(run.kdist);
        columnsplot();
      });
}

// Draws the sorted k-distances against their rank. It serves both the hand-back of compute and the
// graph's own callback, so it draws from kdistvec and computes no distances.
void TdbscanForm::columnsplot() {
  if (kdistvec.empty()) return;
  // The axis titles are set once, when the graph is made; later calls clear it and draw into the
  // same one.
  if (!grc1) {
    grc1 = newboxgraph(*kdistBox, this, [this] { columnsplot(); });
    grc1->axes = true;
    grc1->xlabeltext = QStringLiteral("K-distance rank");
    grc1->ylabeltext = QStringLiteral("K-distance");
  } else {
    cleargraph(*grc1);
  }
  updatescale(*grc1);
  plotvectorline(*grc1, kdistvec, 1, claBlue, TStrokeDash::Solid, false, -1);
  // The axes are fitted after the curve is added, since its values determine their ranges, and
  // before the picture is rendered.
  autoscale(*grc1, false, false);
  plot(*grc1);
  kdistBox->update();
}

}  // namespace vemra
