/*
 * Shows a two-block partial least squares analysis in a window of grids and plots. execute() takes
 * a new selection and the size of its first block, while compute() repeats the analysis on the
 * held selection; both go through run(), which hands a private record to twoblockpls() on a
 * background task. On success the task's second function stores the selection, block size and
 * result together, refills the axis lists if needed and then draws the pages from them. The flag
 * computed tells the controls' handlers whether there is a result to draw, and setaxes() lowers it
 * while it changes the lists.
 */
#include "plsUnit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

#include <graph/builders.h>
#include <graph/graphprefUnit.h>
#include <graph/overlays.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/spanningtree.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/interrupt.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "blocksizewindow.h"

namespace vemra {

TplsForm::TplsForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Two-block Partial Least Squares"));
  resize(720, 540);
  results = new Tresultarea(this);

  auto* summarypanel = new QWidget;
  auto* sp = new QVBoxLayout(summarypanel);
  matrixCombo = addcombo(sp, QStringLiteral("Matrix"));
  matrixCombo->addItems({QStringLiteral("Variance-covariance"), QStringLiteral("Correlation")});
  matrixCombo->setCurrentIndex(0);
  sp->addWidget(new QLabel(QStringLiteral("Permutation N:")));
  permNumber = new QSpinBox;
  permNumber->setRange(0, 10000);
  permNumber->setValue(99);
  sp->addWidget(permNumber);
  recomputeButton = new QPushButton(QStringLiteral("Recompute"));
  sp->addWidget(recomputeButton);
  auto* sqrow = new QHBoxLayout;
  sqrow->addWidget(new QLabel(QStringLiteral("Squared covar %:")));
  sqcovarLabel = new QLabel;
  sqrow->addWidget(sqcovarLabel);
  sp->addLayout(sqrow);
  sp->addStretch();
  summaryGrid = results->addgrid(QStringLiteral("Summary"), summarypanel);

  scatterBox = plotpaintbox(this, QSize(480, 414));
  QVBoxLayout* panel;
  QWidget* page = plotpage(scatterBox, panel);
  xaxisCombo = addcombo(panel, QStringLiteral("X axis:"));
  xblockCombo = new QComboBox;
  panel->addWidget(xblockCombo);
  yaxisCombo = addcombo(panel, QStringLiteral("Y axis:"));
  yblockCombo = new QComboBox;
  panel->addWidget(yblockCombo);
  // The list index plus 1 is the block number that plsscore() takes. With Y preset to the second
  // entry, the first plot sets block 1 against block 2 on the same axis, the pair whose covariance
  // the analysis maximises.
  for (QComboBox* box : {xblockCombo, yblockCombo}) box->addItems({"Block 1", "Block 2"});
  yblockCombo->setCurrentIndex(1);
  overlays = addoverlaychecks(panel, {Toverlaybox::ellipses, Toverlaybox::hulls, Toverlaybox::spanningtree,
                                      Toverlaybox::rowlabels, Toverlaybox::grouplegend});
  biplotCheck = addcheck(panel, QStringLiteral("Biplot"));
  biplotCheck->setEnabled(false);
  auto* graphsetButton = new QPushButton(QStringLiteral("Graph settings"));
  panel->addWidget(graphsetButton);
  panel->addStretch();
  results->addpage(page, QStringLiteral("Scatter plot"), [this] { return scatterBox->bitmap; });
  scoresGrid = results->addgrid(QStringLiteral("Scores"));

  loadingsBox = plotpaintbox(this, QSize(480, 414));
  QVBoxLayout* loadingsPanel;
  QWidget* loadingsPage = plotpage(loadingsBox, loadingsPanel);
  auto* blockgroup = new QGroupBox(QStringLiteral("Block"));
  auto* bl = new QVBoxLayout(blockgroup);
  block1Radio = new QRadioButton(QStringLiteral("1"));
  block2Radio = new QRadioButton(QStringLiteral("2"));
  block1Radio->setChecked(true);
  bl->addWidget(block1Radio);
  bl->addWidget(block2Radio);
  loadingsPanel->addWidget(blockgroup);
  axisCombo = addcombo(loadingsPanel, QStringLiteral("Axis:"));
  auto* graphsetButton2 = new QPushButton(QStringLiteral("Graph settings"));
  loadingsPanel->addWidget(graphsetButton2);
  loadingsPanel->addStretch();
  results->addpage(loadingsPage, QStringLiteral("Loadings plot"), [this] { return loadingsBox->bitmap; });
  loadingsGrid = results->addgrid(QStringLiteral("Loadings"));

  buttons = new Tstandardbuttons(this, results, QStringLiteral("pls.html"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  busy = new Tbusystate(this, {buttons->closeButton, recomputeButton, matrixCombo, permNumber});
  task = new Tbackgroundtask(busy);
  layout->addLayout(buttonrow(buttons, busy));

  // These controls choose what is drawn from a finished result. run() reads none of them; the
  // options that change the numbers are matrixCombo and permNumber.
  setdisplayonly({xaxisCombo, yaxisCombo, xblockCombo, yblockCombo, block1Radio, block2Radio, axisCombo});
  // The handler stays quiet until a result exists, and also while setaxes() refills the lists,
  // when the axis indices are passing through -1.
  auto replot = [this] {
    if (computed) columnsplot();
  };
  for (QComboBox* box : {xaxisCombo, yaxisCombo, xblockCombo, yblockCombo})
    connect(box, &QComboBox::currentIndexChanged, this, replot);
  for (QCheckBox* box : overlays.all() + QList<QCheckBox*>{biplotCheck})
    connect(box, &QCheckBox::toggled, this, replot);
  auto replot2 = [this] {
    if (computed) columnsplot2();
  };
  // The two radio buttons share a parent and so exclude each other: choosing either one toggles
  // block 1's button. Connecting the second as well would draw the plot twice for each change.
  connect(block1Radio, &QRadioButton::toggled, this, replot2);
  connect(axisCombo, &QComboBox::currentIndexChanged, this, replot2);
  connect(recomputeButton, &QPushButton::clicked, this, &TplsForm::compute);
  connect(graphsetButton, &QPushButton::clicked, this, [this] {
    if (grc) showgraphsettings(*grc);
  });
  connect(graphsetButton2, &QPushButton::clicked, this, [this] {
    if (grc2) showgraphsettings(*grc2);
  });
}

TplsForm::~TplsForm() {
  freegraph(grc);
  freegraph(grc2);
}

// The selection is checked before it reaches run(), since twoblockpls() does not test the sizes
// itself. Leaving at any of the early returns keeps the held selection and its results as they
// were.
void TplsForm::execute() {
  TmyarrayP fresh = fetcharray(false);
  if (!fresh) return;
  std::int32_t first = 0;
  if (!askblocksize(QStringLiteral("Partial Least Squares"), QStringLiteral("Variables in first block:"), first))
    return;
  const std::int32_t N = fresh->numcolumns;
  // Each block needs two columns, so a first block as large as the selection or larger is refused
  // too. With 10 columns, a first block of 8 leaves 2 and passes; 9 leaves 1 and is refused.
  if (N < 4 || fresh->numrows < 4 || first < 2 || N - first < 2) {
    dialogs().showerror(QStringLiteral("At least 4 rows and 2+2 columns required"));
    return;
  }
  show();
  run(std::move(fresh), first);
}

// Does nothing before a first successful run, when there is no held selection, or while another
// run is in progress. The member p1 changes together with arrorg, so the split passed here belongs
// to the record being analysed.
void TplsForm::compute() {
  if (!arrorg || busy->processing()) return;
  run(nullptr, p1);
}

void TplsForm::run(TmyarrayP fresh, std::int32_t first) {
  // The new selection replaces the old one only once its analysis succeeds.
  const bool replacing = static_cast<bool>(fresh);
  // replacing has to be read before this line, because the move empties fresh. A recompute works
  // on a copy of the held record, so the window can go on using arrorg while the task runs. The
  // pointer is shared because both functions of the task hold the record.
  const std::shared_ptr<Tmyarray> data = replacing ? std::move(fresh) : std::make_unique<Tmyarray>(*arrorg);
  // The options are captured by value here, when the task is started: widgets may not be read
  // outside the GUI thread, and later changes to them do not affect a run under way.
  task->startstoppable(
      [data, first, correlation = matrixCombo->currentIndex() == 1,
       permutations = permNumber->value()](const Tbackgroundtask::Treporter& reporter) {
        // Held in a named variable so that it lasts for the whole of twoblockpls(); a temporary
        // would end with this statement.
        const Tinterruptscope stoppable = reporter.checkscope();
        Tplsresult found;
        const bool ok = twoblockpls(*data, first, correlation, permutations, found);
        return std::make_pair(ok, std::move(found));
      },
      [this, data, first, replacing](std::pair<bool, Tplsresult>& ran) {
        // After a refusal nothing below is reached, so the selection, block size, result and plots
        // of the last successful run stay consistent with each other.
        if (!showrunboxes(ran.second.warnings, ran.second.refusal) || !ran.first) return;
        // The record and its block size must change together, and before the pages are filled,
        // since these take their row and column names from arrorg.
        if (replacing) {
          arrorg = std::make_unique<Tmyarray>(std::move(*data));
          p1 = first;
        }
        // The comparison needs the old result, so it comes before the assignment below.
        // Recomputing the same selection gives the same number of axes, and the user's choice of
        // axes then survives a change of matrix or permutations.
        const bool newaxes = replacing || ran.second.pmin != result.pmin || !computed;
        result = std::move(ran.second);
        computed = true;
        // The lists offer at most six axes while the grids show all of them: blocks of 9 and 12
        // columns give 9 axes in the grids and 1 to 6 in the lists. computed is already true here,
        // so setaxes() restores it to true.
        if (newaxes) setaxes(std::min(result.pmin, 6));
        fillsummary();
        columnsplot();
        columnsplot2();
        fillscores();
        filloadings();
      });
}

// Clearing a list and adding its first item both change the current index and emit signals. With
// computed lowered these draw nothing, and the caller draws once afterwards. Each list ends on its
// first axis.
void TplsForm::setaxes(std::int32_t n) {
  const bool was = computed;
  computed = false;
  for (QComboBox* box : {xaxisCombo, yaxisCombo, axisCombo}) box->clear();
  for (std::int32_t k = 1; k <= n; ++k) {
    xaxisCombo->addItem(QStringLiteral("Axis ") + QString::number(k));
    yaxisCombo->addItem(QStringLiteral("Axis ") + QString::number(k));
    axisCombo->addItem(QString::number(k));
  }
  computed = was;
}

// Blocks that do not covary (a block without variance) have no shares of
// the squared covariance and nothing to test: those numbers read "N/A".
void TplsForm::fillsummary() {
  const Tplsresult& r = result;
  // Without permutations r.p is never allocated, so its column must be left out rather than shown
  // empty.
  const bool test = r.permutations > 0;
  const auto number = [](double x) { return ismissing(x) ? QStringLiteral("N/A") : myfloat(x, 5, 2); };
  Tgrid& g = *summaryGrid;
  g.beginupdate();
  g.setrowcount(r.pmin + 1);
  g.setcolcount(test ? 4 : 3);
  const QStringList heads{"Axis", "Sing.val.", "% covar", "Perm.p"};
  for (int c = 0; c < g.colcount(); ++c) g.setcell(c, 0, heads[c]);
  for (std::int32_t k = 1; k <= r.pmin; ++k) {
    g.setcell(0, k, QString::number(k));
    g.setcell(1, k, number(r.D[k]));
    // The share is the squared singular value over the sum of squares: values 4 and 3 give 16/25
    // and 9/25, shown as 64 and 36 percent.
    g.setcell(2, k, number(r.share[k]));
    // The observed pairing counts as one of the arrangements, so p is never 0. If 4 of 99
    // permutations reach the observed share, p = (4 + 1) / (99 + 1) = 0.05; the smallest possible
    // value there is 0.01.
    if (test) g.setcell(3, k, number(r.p[k]));
  }
  g.endupdate();
  // The maximum is the sum of the products of the column variances over all pairs between the
  // blocks. With the correlation matrix each product is 1, so blocks of 2 and 3 columns have a
  // maximum of 6, and squared correlations adding up to 1.5 read 25.
  sqcovarLabel->setText(number(r.sqcovar));
}

// Block 1's axes fill columns 1 to pmin and block 2's follow: with 3 axes, axis 2 is in column 2
// for block 1 and in column 5 for block 2. Scores count from 1 but the names from 0, hence i - 1.
void TplsForm::fillscores() {
  const Tplsresult& r = result;
  Tgrid& g = *scoresGrid;
  g.beginupdate();
  g.setrowcount(r.M + 1);
  g.setcolcount(2 * r.pmin + 1);
  g.setcolwidth(0, 100);
  for (std::int32_t k = 1; k <= r.pmin; ++k) {
    g.setcell(k, 0, QStringLiteral("B1:Axis ") + QString::number(k));
    g.setcell(r.pmin + k, 0, QStringLiteral("B2:Axis ") + QString::number(k));
  }
  for (std::int32_t i = 1; i <= r.M; ++i) {
    g.setcell(0, i, arrorg->rownames.value(i - 1));
    for (std::int32_t k = 1; k <= r.pmin; ++k) {
      g.setcell(k, i, myfloat(plsscore(r, 1, i, k), 5, 2));
      g.setcell(r.pmin + k, i, myfloat(plsscore(r, 2, i, k), 5, 2));
    }
  }
  g.endupdate();
}

void TplsForm::filloadings() {
  const Tplsresult& r = result;
  Tgrid& g = *loadingsGrid;
  g.beginupdate();
  g.setrowcount(r.p1 + r.p2 + 1);
  g.setcolcount(r.pmin + 1);
  g.setcolwidth(0, 100);
  for (std::int32_t k = 1; k <= r.pmin; ++k) g.setcell(k, 0, QStringLiteral("Axis ") + QString::number(k));
  for (std::int32_t i = 1; i <= r.p1 + r.p2; ++i) {
    g.setcell(0, i, arrorg->colnames.value(i - 1));
    for (std::int32_t k = 1; k <= r.pmin; ++k) {
      // The rows run through the selection's columns in order, and those after p1 belong to block
      // 2, whose loadings count from 1 again. With p1 = 3, row 5 shows F2[2].
      const double v = i <= r.p1 ? r.F1[i][k] : r.F2[i - r.p1][k];
      g.setcell(k, i, myfloat(v, 4, 2));
    }
  }
  g.endupdate();
}

// Draws the scores from the stored result without computing anything again. The graph context is
// made on the first call and cleared on later ones, so settings made on it have one lasting object
// to act on.
void TplsForm::columnsplot() {
  const Tplsresult& r = result;
  const Tmyarray& data = *arrorg;
  if (!grc) {
    grc = newboxgraph(*scatterBox, this, [this] { columnsplot(); });
    grc->axes = true;
  } else {
    cleargraph(*grc);
  }
  updatescale(*grc);
  grc->legend = overlays.grouplegend->isChecked();
  TarrayD x(r.M + 1), y(r.M + 1);
  const std::int32_t xb = xblockCombo->currentIndex() + 1, yb = yblockCombo->currentIndex() + 1;
  // An empty list has index -1, which the lower bound turns into axis 1. The upper end needs no
  // check, as setaxes() lists no axis beyond pmin.
  const std::int32_t xa = std::max(xaxisCombo->currentIndex(), 0) + 1, ya = std::max(yaxisCombo->currentIndex(), 0) + 1;
  for (std::int32_t i = 1; i <= r.M; ++i) {
    x[i] = plsscore(r, xb, i, xa);
    y[i] = plsscore(r, yb, i, ya);
  }
  grcontext& g = *grc;
  plotsymbols(g, x, y, 1, data.rowsymbols, data.rownames, data.rowcolors, false);
  // The tree is built from the distances over all columns of both blocks, not from those between
  // the plotted points, so it can join rows that lie far apart in this view.
  if (overlays.spanningtree->isChecked()) plotmst(g, x, y, r.M, r.distmat, true, false);
  plotrowlabels(g, x, y, 0xFF000000u, data.rownames, overlays.rowlabels->isChecked(), false);
  if (overlays.ellipses->isChecked()) plotellipses(g, x, y, data.group1nums, data.rowcolors, false);
  if (overlays.hulls->isChecked()) plothulls(g, x, y, data.group1nums, data.numgroups1, data.rowcolors, false);
  if (overlays.grouplegend->isChecked())
    grouplegend(g, x, y, data.group1nums, data.group1names, data.rowcolors, data.rowsymbols);
  autoscale(g, true, true);
  plot(g);
  scatterBox->update();
}

// Draws one bar for each variable of the chosen block, its height being the loading on the chosen
// axis. Both loading matrices have at least pmin columns, so an axis from the list is valid for
// either block.
void TplsForm::columnsplot2() {
  const Tplsresult& r = result;
  if (!grc2) {
    grc2 = newboxgraph(*loadingsBox, this, [this] { columnsplot2(); });
    grc2->axes = true;
    grc2->centerAx = true;
  } else {
    cleargraph(*grc2);
  }
  grcontext& g = *grc2;
  updatescale(g);
  const bool first = block1Radio->isChecked();
  const std::int32_t a = std::max(axisCombo->currentIndex(), 0) + 1, n = first ? r.p1 : r.p2;
  TarrayD v(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) v[i] = first ? r.F1[i][a] : r.F2[i][a];
  g.xlabels = true;
  // The names are split at p1 to match the bars: with p1 = 3, block 1 takes names 0 to 2 and block
  // 2 those from 3 on.
  g.xlabelstringlist = first ? arrorg->colnames.mid(0, r.p1) : arrorg->colnames.mid(r.p1);
  g.M = n;
  TarrayCol colors(n + 1);
  colors.fill(0xFF00FFFFu);
  plotbars(g, v, 1, 1, 1, colors, false);
  autoscale(g, true, true);
  // The bars stand at 1 to n, so this range leaves one unit free at either end: 5 variables give 0
  // to 6. It must follow autoscale(), which would otherwise replace it, and the scale is updated
  // again for the new limits.
  g.xscalestart = 0;
  g.xscaleend = n + 1;
  updatescale(g);
  plot(g);
  loadingsBox->update();
}

}  // namespace vemra
