/*
 * Runs the grain-size window: execute computes on a background task from a shared selection, and
 * the hand-back stores the results, refills the sample list and table and redraws both plots.
 * After that, a change of a plot option calls columnsplot or columnsplot2, which rebuild their
 * graph from the stored results without computing the statistics again. Each plot keeps one graph
 * object, made at its first drawing and emptied for later ones. The flags ready and computed hold
 * back drawing while the results or the list are not yet in place.
 */
#include "grainsizeUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/grid.h>
#include <plots/ternary.h>

#include "grainsizeplots.h"

namespace vemra {

namespace {

// The order has to match the list graincolumn returns, since filltable pairs the two by position.
const char* const graintitles[] = {"Textural group", "Gravel %",      "Sand %",        "Mud %",        "Mean phi, MOM",
                                   "Mean phi, F&W",  "Mean mm, MOM",  "Mean mm, F&W",  "Sorting, MOM", "Sorting, F&W",
                                   "Sorting class",  "Skewness, F&W", "Skewness class"};

// The 13 result rows of one sample: percentages with 2 decimals, the other
// numbers with 3, in the locale's format; "NA" for a sample without weight.
QStringList graincolumn(const Tgrainstats& t) {
  // All 13 entries are filled because filltable reads every one of them by index.
  if (!t.defined) return QStringList(13, QStringLiteral("NA"));
  const QChar separator = localedecimalseparator();
  const auto fixed = [separator](double x, int decimals) { return fixedfloattext(x, 5, decimals, separator); };
  // The means in mm are 2 to the power of minus phi, so a mean phi of 2 is shown as 0.25 mm.
  return {folk1954(t.gravel, t.sand, t.mud),
          fixed(t.gravel, 2),
          fixed(t.sand, 2),
          fixed(t.mud, 2),
          fixed(t.mommean, 3),
          fixed(t.fwmean, 3),
          fixed(std::exp2(-t.mommean), 3),
          fixed(std::exp2(-t.fwmean), 3),
          fixed(t.momsorting, 3),
          fixed(t.fwsorting, 3),
          folkwardsorting(t.fwsorting),
          fixed(t.fwskewness, 3),
          folkwardskewness(t.fwskewness)};
}

QPushButton* graphsettingsbutton(QVBoxLayout* column) {
  auto* button = new QPushButton(QStringLiteral("Graph settings"));
  column->addWidget(button);
  return button;
}

// The graph of a paint box, made on first use with its rebuild routine.
grcontext& boxgraph(grcontextP& grc, TpaintBox& box, QWidget* owner, std::function<void()> rebuild,
                    const std::function<void(grcontext&)>& setup) {
  // A graph that exists is only emptied. Setup and the rebuild routine apply to a new one alone,
  // so a redraw does not run the initial settings again.
  if (grc) {
    cleargraph(*grc);
  } else {
    grc = newboxgraph(box, owner, std::move(rebuild));
    setup(*grc);
  }
  return *grc;
}

void showplot(grcontext& g, TpaintBox& box) {
  // The graph is rendered first, so that the repaint requested next has the new picture to show.
  plot(g);
  box.update();
}

// The log2 mesh sizes of a selection and the statistics of its samples, or
// why there are none.
struct Tgrainrun {
  // Both phi and stats stay empty when refusal is set.
  TarrayD phi;
  std::vector<Tgrainstats> stats;
  QString refusal;
};

}  // namespace

// The window deletes itself on closing, so it has to be created with new and not be used after
// that. It stays hidden until a run succeeds, when the hand-back of execute shows it.
TgrainsizeForm::TgrainsizeForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Grain size analysis"));
  resize(640, 480);

  results = new Tresultarea(this);
  // plotspage creates distributionBox while the arguments are evaluated, and the lambda looks up
  // the bitmap only when called, so it gets the current one.
  results->addpage(plotspage(), QStringLiteral("Plots"), [this] { return distributionBox->bitmap; });
  grainGrid = results->addgrid(QStringLiteral("Table"));
  grainGrid->setdefaultsizes(grainGrid->defaultrowheight(), 150);
  results->addpage(ternarypage(), QStringLiteral("Ternary plot"), [this] { return ternaryBox->bitmap; });
  buttons = new Tstandardbuttons(this, results, QStringLiteral("grainsize.html"));
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

QWidget* TgrainsizeForm::plotspage() {
  distributionBox = plotpaintbox(this, QSize(470, 414));
  distributionBox->panzoom = false;
  QVBoxLayout* controls = nullptr;
  QWidget* page = plotpage(distributionBox, controls);
  sampleCombo = addcombo(controls, QStringLiteral("Sample"));
  auto* group = new QGroupBox(QStringLiteral("Plot"));
  auto* radios = new QVBoxLayout(group);
  cumulRadio = new QRadioButton(QStringLiteral("Cumulative"));
  histoRadio = new QRadioButton(QStringLiteral("Bar chart"));
  // Set before the signals are connected, so building the page triggers no drawing.
  cumulRadio->setChecked(true);
  radios->addWidget(cumulRadio);
  radios->addWidget(histoRadio);
  controls->addWidget(group);
  pointsCheck = addcheck(controls, QStringLiteral("Points"), true);
  scaleCheck = addcheck(controls, QStringLiteral("Scale bars to width"));
  reverseCheck = addcheck(controls, QStringLiteral("Reverse phi"), true);
  backgroundCheck = addcheck(controls, QStringLiteral("Background"), true);
  graphsetButton1 = graphsettingsbutton(controls);
  controls->addStretch();

  setdisplayonly({sampleCombo, cumulRadio, histoRadio, pointsCheck, scaleCheck, reverseCheck, backgroundCheck});
  // Clearing and refilling the list in execute also changes the current index. The ready flag
  // keeps those signals from plotting a half-filled list.
  connect(sampleCombo, &QComboBox::currentIndexChanged, this, [this] {
    if (ready) columnsplot();
  });
  // The two radio buttons share a parent and exclude each other, so either choice toggles this
  // one. Connecting the other as well would draw twice per click.
  connect(cumulRadio, &QRadioButton::toggled, this, [this] { columnsplot(); });
  for (QCheckBox* box : {pointsCheck, scaleCheck, reverseCheck, backgroundCheck})
    connect(box, &QCheckBox::toggled, this, [this] { columnsplot(); });
  connect(graphsetButton1, &QPushButton::clicked, this, [this] {
    // There is no graph to set up before the first drawing.
    if (grc1) showgraphsettings(*grc1);
  });
  return page;
}

QWidget* TgrainsizeForm::ternarypage() {
  ternaryBox = plotpaintbox(this, QSize(459, 414));
  ternaryBox->panzoom = false;
  QVBoxLayout* controls = nullptr;
  QWidget* page = plotpage(ternaryBox, controls);
  finegridCheck = addcheck(controls, QStringLiteral("Fine grid"));
  labelsCheck = addcheck(controls, QStringLiteral("Labels"));
  densityCheck = addcheck(controls, QStringLiteral("Density map"));
  graphsetButton2 = graphsettingsbutton(controls);
  controls->addStretch();
  setdisplayonly({finegridCheck, labelsCheck, densityCheck});
  for (QCheckBox* box : {finegridCheck, labelsCheck, densityCheck})
    connect(box, &QCheckBox::toggled, this, [this] { columnsplot2(); });
  // As on the other page, the button does nothing until columnsplot2 has made its graph.
  connect(graphsetButton2, &QPushButton::clicked, this, [this] {
    if (grc2) showgraphsettings(*grc2);
  });
  return page;
}

// The paint boxes are child widgets and are destroyed only after this body, by the base class.
// Their graph pointers are cleared first so that they never refer to a freed graph.
TgrainsizeForm::~TgrainsizeForm() {
  distributionBox->graph = nullptr;
  ternaryBox->graph = nullptr;
  freegraph(grc1);
  freegraph(grc2);
}

void TgrainsizeForm::execute() {
  // The shared pointer is captured by both lambdas below, which keeps the selection alive for the
  // whole run even if the window moves on to another one.
  std::shared_ptr<const Tmyarray> selection = fetcharray();
  if (!selection) return;
  // The mesh sizes are checked on the run with the rest: the whole column
  // must increase.
  task->start(
      [selection] {
        // The work uses only the captured selection and its own run record, no widgets or members,
        // because it runs apart from the window's thread.
        Tgrainrun run;
        run.refusal = grainsizerefusal(*selection);
        if (!run.refusal.isEmpty()) return run;
        run.phi = grainpsi(*selection);
        run.stats = grainsizestats(*selection, run.phi);
        return run;
      },
      [this, selection](Tgrainrun& run) {
        // Leaving here keeps the previous selection, results and plots together, as no member has
        // been changed yet.
        if (!showrunboxes({}, run.refusal)) return;
        // The three members have to be replaced together: filltable and the plots index phi and
        // stats by the rows and columns of arr.
        arr = selection;
        phi = std::move(run.phi);
        stats = std::move(run.stats);
        ready = false;
        sampleCombo->clear();
        // With "All" at index 0, the list index of every sample is its sample number, which
        // columnsplot relies on. mid(1) drops the name of the mesh column.
        sampleCombo->addItem(QStringLiteral("All"));
        sampleCombo->addItems(arr->colnames.mid(1));
        sampleCombo->setCurrentIndex(0);
        ready = true;
        filltable();
        // Has to be set before columnsplot2, which otherwise returns without drawing.
        computed = true;
        columnsplot();
        columnsplot2();
        show();
      });
}

void TgrainsizeForm::filltable() {
  Tgrid& g = *grainGrid;
  g.beginupdate();
  // The title column takes the place of the mesh column, so the counts agree: 4 selected columns
  // give 3 samples and 4 grid columns. The 14 rows are the sample names and the 13 results.
  g.setcolcount(arr->numcolumns);
  g.setrowcount(14);
  for (int r = 1; r <= 13; ++r) g.setcell(0, r, QString::fromLatin1(graintitles[r - 1]));
  for (std::int32_t s = 1; s < arr->numcolumns; ++s) {
    g.setcell(s, 0, arr->colnames.value(s));
    const QStringList column = graincolumn(stats[static_cast<std::size_t>(s - 1)]);
    for (int r = 1; r <= 13; ++r) g.setcell(s, r, column[r - 1]);
  }
  g.endupdate();
}

void TgrainsizeForm::columnsplot() {
  // An option can be toggled before any selection has been accepted.
  if (!arr) return;
  // The rebuild routine calls this method again, so a rebuild asked for by the graph reads the
  // controls as they stand at that moment.
  grcontext& g = boxgraph(
      grc1, *distributionBox, this, [this] { columnsplot(); },
      [](grcontext& c) {
        c.axes = true;
        c.xlabeltext = QStringLiteral("phi");
        c.ylabeltext = QStringLiteral("%");
      });
  Tgrainplotoptions o;
  // 0 stands for all samples.
  o.sample = sampleCombo->currentIndex();
  o.cumulative = cumulRadio->isChecked();
  o.points = pointsCheck->isChecked();
  o.scale = scaleCheck->isChecked();
  o.reverse = reverseCheck->isChecked();
  o.background = backgroundCheck->isChecked();
  grainsizeplot(g, *arr, phi, o);
  showplot(g, *distributionBox);
}

void TgrainsizeForm::columnsplot2() {
  if (!computed) return;
  grcontext& g = boxgraph(
      grc2, *ternaryBox, this, [this] { columnsplot2(); }, setupternary);
  Tgrainternaryoptions o;
  o.finegrid = finegridCheck->isChecked();
  o.labels = labelsCheck->isChecked();
  o.density = densityCheck->isChecked();
  // The positions come from the stored percentages, while the selection supplies only the sample
  // names.
  grainsizeternary(g, *arr, stats, o);
  showplot(g, *ternaryBox);
}

}  // namespace vemra
