/*
 * Runs a canonical variates analysis on the selected data and shows it as a plot, an eigenvalue
 * panel and tables. execute() hands the selection to a background task, and showrun() then stores
 * the finished result with its selection and rebuilds what is shown. Later drawing and table
 * filling read that stored pair, arr and result, so changing an option does not repeat the
 * analysis. The computed flag holds back redraws while the pair and the controls are being
 * replaced. A result with one axis switches the plot from a scatter to histograms.
 */
#include "discrimUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include <graph/histogram.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/ordinationscatter.h>
#include <kit/ordinationwindow.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <numerics/descriptive.h>
#include <numerics/series.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

namespace vemra {

namespace {


Tframetraits discrimtraits() {
  Tframetraits t(QStringLiteral("Discriminant analysis"), QSize(480, 414));
  t.newgraph = false;
  t.helppage = QStringLiteral("discriminant.html");
  t.plotcaption = QStringLiteral("Plot");
  return t;
}

// The eigenvalue panel: heads "Axis", "Eigval", "Percent" and rows 1 to 4.
QWidget* eigenvaluepanel(std::array<QLabel*, 4>& axes, std::array<QLabel*, 4>& values,
                         std::array<QLabel*, 4>& percents) {
  // The panel gets its parent when the caller adds it to a layout, and the labels belong to the
  // panel through the grid layout. The arrays only point at them, entry k for axis k + 1.
  auto* panel = new QWidget;
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  const QStringList heads{QStringLiteral("Axis"), QStringLiteral("Eigval"), QStringLiteral("Percent")};
  for (int c = 0; c < 3; ++c) grid->addWidget(new QLabel(heads[c]), 0, c);
  for (int k = 0; k < 4; ++k) {
    axes[k] = new QLabel(QString::number(k + 1));
    values[k] = new QLabel;
    percents[k] = new QLabel;
    grid->addWidget(axes[k], k + 1, 0);
    grid->addWidget(values[k], k + 1, 1);
    grid->addWidget(percents[k], k + 1, 2);
  }
  return panel;
}

// The axis-1 scores of the rows of group g (all grouped rows for g = 0), in
// row order.
TarrayD groupscores(const Tcvaresult& r, const TarrayI& groups, std::int32_t g) {
  // A first pass counts the members to size v, a second fills it from index 1. For groups 1, 2, 1
  // and missing, g = 1 gives two scores and g = 0 three.
  auto member = [&](std::int32_t i) { return groups[i] != missinggroup && (g == 0 || groups[i] == g); };
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= r.n; ++i) k += member(i);
  TarrayD v(k + 1);
  k = 0;
  for (std::int32_t i = 1; i <= r.n; ++i)
    if (member(i)) v[++k] = r.CVscores[i][1];
  return v;
}

}  // namespace

// The callback given to frame captures this before the widgets below exist, so it relies on
// columnsplot() returning at once while arr is null.
TdiscrimForm::TdiscrimForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, discrimtraits(), [this] { columnsplot(); }, [](grcontext& g) { g.axes = true; }) {
  QVBoxLayout* panel = frame.optionsColumn;
  pc1Combo = addcombo(panel, QStringLiteral("X axis:"));
  yAxisLabel = new QLabel(QStringLiteral("Y axis:"));
  panel->addWidget(yAxisLabel);
  pc2Combo = new QComboBox;
  panel->addWidget(pc2Combo);
  binsLabel = new QLabel(QStringLiteral("Bins:"));
  panel->addWidget(binsLabel);
  binsSpin = new QSpinBox;
  binsSpin->setRange(1, histbinscap);
  binsSpin->setValue(10);
  panel->addWidget(binsSpin);
  overlays = addoverlaychecks(panel, {Toverlaybox::ellipses, Toverlaybox::hulls, Toverlaybox::rowlabels,
                                      Toverlaybox::grouplabels, Toverlaybox::grouplegend});
  biplotCheck = addcheck(panel, QStringLiteral("Biplot"));
  panel->addWidget(eigenvaluepanel(axisLabels, eLabels, pLabels));
  panel->addStretch();

  scoresGrid = frame.results->addgrid(QStringLiteral("Scores"));
  auto* matrixbox = new QGroupBox(QStringLiteral("Matrix"));
  auto* matrixrow = new QHBoxLayout(matrixbox);
  matCRadio = new QRadioButton(QStringLiteral("C"));
  matWCRadio = new QRadioButton(QStringLiteral("WcovC"));
  matCRadio->setChecked(true);
  matrixrow->addWidget(matCRadio);
  matrixrow->addWidget(matWCRadio);
  matrixrow->addStretch();
  loadingsGrid = frame.results->addgrid(QStringLiteral("Loadings"), matrixbox, true);
  classifierGrid = frame.results->addgrid(QStringLiteral("Classifier"));
  classifierGrid->setfixedcols(0);
  auto* confusionpanel = new QWidget;
  auto* cp = new QVBoxLayout(confusionpanel);
  cp->addWidget(new QLabel(QStringLiteral("Rows: Given groups")));
  cp->addWidget(new QLabel(QStringLiteral("Columns: Predicted grps")));
  jackCheck = addcheck(cp, QStringLiteral("Jackknifed"));
  cp->addWidget(new QLabel(QStringLiteral("% correctly classified:")));
  percLabel = new QLabel;
  cp->addWidget(percLabel);
  cp->addStretch();
  confusionGrid = frame.results->addgrid(QStringLiteral("Confusion matrix"), confusionpanel);
  centroidsGrid = frame.results->addgrid(QStringLiteral("Centroids"));
  // The analysis reads none of the options: they redraw the plot and refill
  // the tables from the results held.
  setdisplayonly({pc1Combo, pc2Combo, binsSpin, biplotCheck, matCRadio, matWCRadio, jackCheck});
  busy = addframebusystate(this, frame);
  task = new Tbackgroundtask(busy);

  // computed is tested rather than arr because showrun() refills the axis lists, which can change
  // their index, when arr is already the new selection.
  auto redraw = [this] {
    if (computed) columnsplot();
  };
  for (QComboBox* box : {pc1Combo, pc2Combo}) connect(box, &QComboBox::currentIndexChanged, this, redraw);
  for (QCheckBox* box : overlays.all() + QList<QCheckBox*>{biplotCheck})
    connect(box, &QCheckBox::toggled, this, redraw);
  // The plot reads numbins, not the spin box, so the new value is stored even when there is
  // nothing to redraw.
  connect(binsSpin, &QSpinBox::valueChanged, this, [this](int value) {
    numbins = value;
    if (computed) columnsplot();
  });
  // These act whenever the window holds results.
  for (QRadioButton* radio : {matCRadio, matWCRadio})
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      // A switch toggles both buttons; acting only on the one turned on refills the table once.
      if (on && arr) filloadtable();
    });
  connect(jackCheck, &QCheckBox::toggled, this, [this] {
    if (arr) fillconfustable();
  });
}

void TdiscrimForm::execute() {
  std::shared_ptr<Tmyarray> fresh = fetchaccepted([](const Tmyarray& a) {
    return cvarefusal(a.arr, a.numrows, a.numcolumns, a.group1nums, a.numgroups1, a.colnames);
  });
  if (!fresh) return;
  // The run imputes the missing values of the selection it owns until the
  // hand-back.
  task->start(
      [fresh] {
        // Imputing comes first so that cva() and the selection kept for display have the same
        // filled values. The shared pointer held by both functions keeps the selection alive until
        // showrun() takes it.
        imputecolmeans(fresh->arr);
        TarrayDD B = fresh->arr;
        return cva(B, fresh->numrows, fresh->numcolumns, fresh->group1nums, fresh->numgroups1);
      },
      [this, fresh](Tcvaresult& found) { showrun(fresh, found); });
}

void TdiscrimForm::showrun(std::shared_ptr<const Tmyarray> selection, Tcvaresult& found) {
  for (const QString& warning : found.warnings)
    if (warning == cvaclassificationwarning())
      dialogs().showmessage(warning);
    else
      dialogs().showerror(warning);
  // Cleared until the controls match the new result, so that their signals cannot draw a
  // half-replaced state.
  computed = false;
  arr = std::move(selection);
  result = std::move(found);
  // This must follow the new result, whose nax it reads, and precede columnsplot(), which reads
  // the axis lists filled here. sethistogram() likewise has to set the bins before the histograms
  // are drawn.
  setoptions();
  seteigenvalues(arr->numgroups1);
  if (result.nax == 1) sethistogram();
  computed = true;
  columnsplot();
  fillscoretable();
  filloadtable();
  fillcentroidtable();
  fillclasstable();
  fillconfustable();
  frame.showwindow();
}

// The options that suit the number of axes: with one axis (two groups) the
// bins in place of the y axis and the scatter's overlays.
void TdiscrimForm::setoptions() {
  const bool single = result.nax == 1;
  // The group labels and the group legend are absent from this list because the histograms use
  // them too.
  for (QWidget* w : std::initializer_list<QWidget*>{yAxisLabel, pc2Combo, biplotCheck, overlays.ellipses,
                                                    overlays.hulls, overlays.rowlabels})
    w->setVisible(!single);
  binsLabel->setVisible(single);
  binsSpin->setVisible(single);
  QStringList items;
  // The entries stand in axis order, so a list index plus 1 is the axis number. At most four axes
  // are offered for plotting; the score and loading tables go up to nax.
  for (std::int32_t a = 1; a <= std::min(result.nax, 4); ++a) items << QStringLiteral("Axis ") + QString::number(a);
  fillaxislists(items, pc1Combo, pc2Combo);
}

// The rows of the eigenvalue panel: shown by the number of groups, then
// hidden again beyond the number of axes.
void TdiscrimForm::seteigenvalues(std::int32_t ng) {
  // Axis 1 keeps its row. With 3 groups and 2 axes, row 2 is shown and rows 3 and 4 are hidden;
  // with 5 groups but only 2 axes, the second test hides rows 3 and 4.
  for (int k = 2; k <= 4; ++k) {
    const bool shown = ng >= k + 1 && k <= result.nax;
    for (QLabel* label : {axisLabels[k - 1], eLabels[k - 1], pLabels[k - 1]}) label->setVisible(shown);
  }
  double total = 0.0;
  // The sum runs over all axes, not just the four in the panel: eigenvalues 5, 2, 1, 1, 1 show 50,
  // 20, 10 and 10 percent, and the remaining 10 belong to axis 5.
  for (std::int32_t k = 1; k <= result.nax; ++k) total += result.eigenvalues[k];
  // Without any between-group variation on the axes (all of them dropped
  // with a singular within-group matrix) the percentages are undefined.
  const auto percent = [total](double e) {
    return total > 0.0 ? myfloat(100.0 * e / total, 4, 2) : QStringLiteral("N/A");
  };
  for (std::int32_t k = 1; k <= 4; ++k) {
    // Prevents reading past nax and empties text left by an earlier run with more axes.
    const bool has = k <= result.nax;
    eLabels[k - 1]->setText(has ? myfloat(result.eigenvalues[k], 5, 2) : QString());
    pLabels[k - 1]->setText(has ? percent(result.eigenvalues[k]) : QString());
  }
}

// Two groups: shared bins over the range of all grouped scores, at least 10.
void TdiscrimForm::sethistogram() {
  const TarrayD v = groupscores(result, arr->group1nums, 0);
  numbins = std::max(histbins(v), 10);
  // Index 0 of v is unused and would distort the range. At least one grouped row must exist for lo
  // and hi to point at a score.
  const auto [lo, hi] = std::minmax_element(v.begin() + 1, v.end());
  startbin = *lo;
  endbin = *hi;
  // Setting the value would otherwise run the valueChanged handler, which writes numbins back from
  // the spin box; here the spin box is to follow numbins.
  const QSignalBlocker quiet(binsSpin);
  binsSpin->setValue(numbins);
}

void TdiscrimForm::columnsplot() {
  if (!arr) return;
  grcontext& g = frame.startgraph();
  if (result.nax == 1) {
    g.xlabeltext = QStringLiteral("Discriminant");
    g.ylabeltext = QStringLiteral("Frequency");
    g.centerAx = false;
    g.frame = true;
  } else {
    g.xlabeltext = QStringLiteral("Axis ") + QString::number(pc1Combo->currentIndex() + 1);
    g.ylabeltext = QStringLiteral("Axis ") + QString::number(pc2Combo->currentIndex() + 1);
    g.centerAx = true;
    g.frame = false;
  }
  updatescale(g);
  g.legend = overlays.grouplegend->isChecked();
  if (result.nax == 1)
    twogroupplot(g);
  else
    scatterplot(g);
  autoscale(g, true, true);
  frame.endgraph();
}

// Both groups are binned with the same limits and number of bins, so their bars can be compared.
// The negated test also returns when a limit is not a number.
void TdiscrimForm::twogroupplot(grcontext& g) {
  // Scores without spread (all grouped rows alike, after the classification
  // warning) leave the plot empty rather than repeat a message per group.
  if (!(endbin > startbin)) return;
  for (std::int32_t group = 1; group <= 2; ++group) {
    const TarrayD v = groupscores(result, arr->group1nums, group);
    // Local copies for each group, so the limits held for later redraws stay as sethistogram() set
    // them.
    double start = startbin, end = endbin;
    plothistogram(g, v, group - 1, 2, 0, numbins, start, end, false, false, false, false, false);
    if (overlays.grouplabels->isChecked())
      addtextcenter(g, vecmean(v), 4.0, 2, claRed, arr->group1names.value(group - 1), true);
  }
}

void TdiscrimForm::scatterplot(grcontext& g) {
  const std::int32_t a1 = pc1Combo->currentIndex() + 1, a2 = pc2Combo->currentIndex() + 1;
  const Tcvaresult& r = result;
  TarrayD x(r.n + 1), y(r.n + 1);
  for (std::int32_t i = 1; i <= r.n; ++i) {
    x[i] = r.CVscores[i][a1];
    y[i] = r.CVscores[i][a2];
  }
  // The longest shown vector component spans 0.7 of the y scores' range.
  double L = 0.0;
  for (std::int32_t j = 1; j <= r.mk; ++j) L = std::max({L, std::abs(r.CVvis[j][a1]), std::abs(r.CVvis[j][a2])});
  const auto [ylo, yhi] = std::minmax_element(y.begin() + 1, y.end());
  // With y from -3 to 5 and L = 0.4, f is 0.7 * 8 / 0.4 = 14, and the component of 0.4 is drawn
  // 5.6 long. Using one factor for both axes keeps the directions of the vectors.
  const double f = 0.7 * (*yhi - *ylo) / L;
  const Tordinationoverlays o = overlayoptions(overlays, Toverlayorder::ellipsesfirst);
  plotordinationrows(g, x, y, *arr, TarrayDD(), o, [&] {
    if (!biplotCheck->isChecked()) return;
    TarrayD vx(r.mk + 1), vy(r.mk + 1);
    for (std::int32_t j = 1; j <= r.mk; ++j) {
      vx[j] = f * r.CVvis[j][a1];
      vy[j] = f * r.CVvis[j][a2];
    }
    plotordinationvectors(g, vx, vy, arr->colnames, claBlue);
  });
}

}  // namespace vemra
