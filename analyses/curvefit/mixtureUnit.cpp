/*
 * Fits a mixture of groups to one column and shows it as two labels, two tables and a histogram
 * with group curves. A new selection (execute) and a change of family or group count (compute)
 * both go through startfit, which runs the fit on the background task and stores it with the
 * choices it was made from before the caller's hand-back runs. The hand-back fills the labels and
 * tables, and columnsplot then draws from the stored members. The value arrays count from 1, so n
 * values take n + 1 slots, while rownames counts from 0.
 */
#include "mixtureUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <utility>

#include <graph/builders.h>
#include <graph/histogram.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <numerics/roundingzero.h>
#include <numerics/sorting.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <plots/histogramcontrols.h>

namespace vemra {

namespace {

// Cells equal to this value are skipped when the column is read; execute also puts it in both bin
// limits before it plots a new column.
constexpr double mixturemissing = 2147483647.0;

// An empty string accepts the selection. The column count is tested first because the next test
// reads columnlist[0]; the smallest sample accepted has 5 values.
QString mixturerefusal(const Tcolumns& c) {
  if (c.numcolumns != 1) return QStringLiteral("One column must be selected");
  if (c.columnlist[0]->n <= 4) return QStringLiteral("More than 4 values must be given");
  return {};
}

// Decides both whether the group table has a fourth column and whether a curve needs a positive
// fit.sk.
bool withdeviation(Tmixturefamily family) { return family == mixnormal || family == mixlognormal; }

}  // namespace

TmixtureForm::TmixtureForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, tabbedframetraits(QStringLiteral("Mixture analysis"), QSize(390, 343), QStringLiteral("mixture.html")),
            [this] { columnsplot(); },
            [](grcontext& g) {
              g.axes = true;
              g.xlabels = false;
            }) {
  modelCombo = addcombo(frame.optionsColumn, QStringLiteral("Distributions"));
  // The order is fixed: startfit turns the index into a Tmixturefamily by adding 1, so an item
  // moved or inserted here would select another family.
  modelCombo->addItems(
      {QStringLiteral("Normal"), QStringLiteral("Exponential"), QStringLiteral("Poisson"), QStringLiteral("Lognormal")});
  auto* form = new QFormLayout;
  groupSpin = new QSpinBox;
  groupSpin->setRange(1, 8);
  groupSpin->setValue(2);
  form->addRow(QStringLiteral("Groups:"), groupSpin);
  lhoodLabel = new QLabel;
  akaLabel = new QLabel;
  form->addRow(QStringLiteral("Log lk.hood:"), lhoodLabel);
  form->addRow(QStringLiteral("Akaike IC:"), akaLabel);
  frame.optionsColumn->addLayout(form);
  histogram = new Thistogramcontrols(frame.optionsColumn, true, [this] { columnsplot(); });
  histogram->normalCheck->hide();
  frame.optionsColumn->addStretch();
  groupGrid = frame.results->addgrid(QStringLiteral("Numbers"));
  groupGrid->setdefaultsizes(groupGrid->defaultrowheight(), 120);
  assignmentGrid = frame.results->addgrid(QStringLiteral("Assignments"));
  assignmentGrid->setdefaultsizes(assignmentGrid->defaultrowheight(), 80);
  // The family and the number of groups are what a fit reads.
  busy = addframebusystate(this, frame, {modelCombo, groupSpin});
  task = new Tbackgroundtask(busy);
  // Connected last, when busy and task, which compute uses, have been made.
  connect(modelCombo, &QComboBox::currentIndexChanged, this, [this] { compute(); });
  connect(groupSpin, &QSpinBox::valueChanged, this, [this] { compute(); });
}

void TmixtureForm::execute() {
  TcolumnsP fresh = fetchplotcolumns(mixturerefusal);
  if (!fresh) return;
  const Tcolumn& column = *fresh->columnlist[0];
  const std::int32_t n = column.n;
  // The loop below writes one slot for each cell that is not missing, so column.n must equal the
  // number of such cells among the nall read.
  TarrayD original(n + 1);
  QStringList names;
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= column.nall; ++i) {
    if (column.vec[i] == mixturemissing) continue;
    original[++k] = column.vec[i];
    // A position of 0 means no row name. An empty name is still appended, so that names[r - 1]
    // stays beside original[r]: for the cells 5, missing, 7, the 7 becomes original[2] and its
    // name names[1].
    const std::int32_t position = fresh->gridrows.length() > 0 ? rowposition(fresh->gridrows, column.gridrows[i]) : 0;
    names.append(position > 0 ? fresh->rownames.value(position - 1) : QString());
  }
  TarrayD sorted = original;
  // The fit, the bins and the plot take the ascending values; the assignment table takes the sheet
  // order.
  heapsort(n, sorted);
  // The selection is taken over only at the hand-back: until then the window
  // keeps showing, and redrawing, the column it fitted before.
  auto taken = std::make_shared<Tmixturesample>(
      Tmixturesample{std::move(fresh), std::move(original), sorted, std::move(names)});
  // The members are replaced before showfit, because fillgrid reads vecorg, rownames and
  // sample_size. The bins are chosen anew for the new column, whereas compute leaves them as they
  // are.
  startfit(std::move(sorted), n, [this, taken, n] {
    columns = std::move(taken->columns);
    vecorg = std::move(taken->original);
    vec = std::move(taken->sorted);
    rownames = std::move(taken->names);
    sample_size = n;
    showfit();
    histogram->numbins = histbins(vec);
    histogram->startbin = histogram->endbin = mixturemissing;
    columnsplot();
    frame.showwindow();
  });
}

void TmixtureForm::compute() {
  // Without a column there is nothing to fit, and a change during a run is dropped, not queued.
  if (!columns || busy->processing()) return;
  startfit(vec, sample_size, [this] {
    showfit();
    columnsplot();
  });
}

void TmixtureForm::startfit(TarrayD sorted, std::int32_t n, std::function<void()> handback) {
  const std::int32_t chosengroups = groupSpin->value();
  // Index 0, "Normal", becomes 1. Both choices are read before the run starts, so the work
  // function needs no widget.
  const auto chosenfamily = static_cast<Tmixturefamily>(modelCombo->currentIndex() + 1);
  task->start(
      [sorted = std::move(sorted), n, chosenfamily, chosengroups] {
        return mixturefit(sorted, n, chosenfamily, chosengroups);
      },
      [this, chosenfamily, chosengroups, handback = std::move(handback)](Tmixturefit& found) {
        // The fit, its family and its group count change together, before handback: the tables and
        // curves index fit.pk, fit.mk and fit.sk by groups, which must be the fit's own number and
        // not the spin box's.
        fit = std::move(found);
        family = chosenfamily;
        groups = chosengroups;
        handback();
      });
}

void TmixtureForm::showfit() {
  if (!fit.refusal.isEmpty()) {
    dialogs().showerror(fit.refusal);
    lhoodLabel->setText(QStringLiteral("-"));
    akaLabel->setText(QStringLiteral("-"));
  } else {
    lhoodLabel->setText(myfloat(fit.logl, 4, 2));
    // A criterion that is not a number is shown as NA, with the likelihood still given.
    akaLabel->setText(std::isnan(fit.aicc) ? QStringLiteral("NA") : myfloat(fit.aicc, 4, 2));
  }
  // Runs after a failure too, which removes the numbers of the earlier fit from both tables.
  fillgrid();
}

void TmixtureForm::fillgrid() {
  const bool failed = !fit.refusal.isEmpty();
  const bool deviation = withdeviation(family);
  const auto number = [](double v, int precision) { return myfloat(v, precision, 2); };
  Tgrid& g1 = *groupGrid;
  g1.beginupdate();
  // Cleared at the old size, before the resize, so that no old cell shows through when the table
  // shrinks and grows again.
  g1.clearcells(0, 0, g1.colcount() - 1, g1.rowcount() - 1);
  g1.setcolcount(deviation ? 4 : 3);
  // A failed fit leaves the heading row alone. Two normal groups give 3 rows and 4 columns.
  g1.setrowcount(failed ? 1 : groups + 1);
  g1.setcell(1, 0, QStringLiteral("Prob"));
  g1.setcell(2, 0, family == mixlognormal ? QStringLiteral("Mean ln") : QStringLiteral("Mean"));
  if (deviation) g1.setcell(3, 0, family == mixlognormal ? QStringLiteral("Stdev ln") : QStringLiteral("Stdev"));
  for (std::int32_t i = 1; !failed && i <= groups; ++i) {
    g1.setcell(0, i, QString::number(i));
    g1.setcell(1, i, number(fit.pk[i], 5));
    g1.setcell(2, i, number(fit.mk[i], 5));
    if (deviation) g1.setcell(3, i, number(fit.sk[i], 5));
  }
  g1.endupdate();

  Tgrid& g2 = *assignmentGrid;
  g2.beginupdate();
  g2.clearcells(0, 0, g2.colcount() - 1, g2.rowcount() - 1);
  // One column for the row name, one for each group and one for the group chosen: 4 columns for 2
  // groups.
  g2.setcolcount(groups + 2);
  g2.setfixedcols(1);
  g2.setrowcount(failed ? 1 : sample_size + 1);
  for (std::int32_t i = 1; i <= groups; ++i) g2.setcell(i, 0, QStringLiteral("Group ") + QString::number(i));
  g2.setcell(groups + 1, 0, QStringLiteral("Max group"));
  for (std::int32_t r = 1; !failed && r <= sample_size; ++r) {
    const double v = vecorg[r];
    g2.setcell(0, r, rownames.value(r - 1));
    // Computed from the value in sheet order, so that row r agrees with the name at rownames[r -
    // 1].
    for (std::int32_t i = 1; i <= groups; ++i) g2.setcell(i, r, number(mixturedensity(fit, i, family, v), 4));
    g2.setcell(groups + 1, r, QString::number(mixturemaxgroup(fit, groups, family, v)));
  }
  g2.endupdate();
}

// Counts the values into the bins of the histogram and sums count times width. The curves are
// multiplied by this area to bring densities to the height of the frequency bars: 20 values in
// bins of width 2 give 40.
double TmixtureForm::histogramarea() const {
  const std::int32_t bins = histogram->numbins;
  const double start = histogram->startbin, end = histogram->endbin;
  std::vector<double> counts(bins, 0.0);
  for (std::int32_t i = 1; i <= sample_size; ++i) {
    // The place of the value in bin widths from the start. With limits 0 and 10 and 5 bins, 3
    // gives 1.5 and is counted in counts[1].
    const double position = bins * (vec[i] - start) / (end - start);
    // Tested before the cast, since converting a NaN or an infinity to an integer is undefined.
    if (!std::isfinite(position)) continue;
    std::int64_t q = static_cast<std::int64_t>(std::trunc(position));
    // The upper limit itself belongs to the last bin: 10 in the example gives 5, which becomes 4.
    if (q == bins) q = bins - 1;
    if (q >= 0 && q < bins) counts[q] += 1;
  }
  double area = 0;
  for (std::int32_t j = 1; j <= bins; ++j) {
    const double lo = start + (j - 1) * (end - start) / bins, hi = start + j * (end - start) / bins;
    area += counts[j - 1] * (hi - lo);
  }
  return area;
}

void TmixtureForm::addcurves(grcontext& g, double area) {
  const bool flip = histogram->flipCheck->isChecked();
  // The values lie along the y axis when the plot is flipped, so the curve's range is read from
  // that axis.
  double s = flip ? g.yscalestart : g.xscalestart;
  const double e = flip ? g.yscaleend : g.xscaleend;
  // The log-normal curve divides by t, so it must start above 0 even where the axis does not.
  if (family == mixlognormal && s <= 0) s = 0.0001;
  TarrayD t(101), h(101);
  for (std::int32_t i = 1; i <= groups; ++i) {
    // Written as a negation so that a NaN deviation is skipped as well as 0 or less.
    if (withdeviation(family) && !(fit.sk[i] > 0)) continue;
    bool finite = true;
    for (int k = 1; k <= 100; ++k) {
      // The step is a hundredth of the range and k starts at 1, so an axis from 0 to 10 is sampled
      // at 0, 0.1 and on to 9.9.
      t[k] = s + (e - s) * (k - 1) / 100;
      // The log-normal density in the raw values carries the factor 1/t.
      const double d = mixturedensity(fit, i, family, t[k]);
      h[k] = area * (family == mixlognormal ? d / t[k] : d);
      finite = finite && std::isfinite(h[k]);
    }
    // One point that is not finite drops the whole curve of this group; the other groups are still
    // drawn.
    if (finite) addpolyline(g, t, h, 1, claRed, TStrokeDash::Solid, flip, -1);
  }
}

void TmixtureForm::columnsplot() {
  if (!columns) return;
  const bool flip = histogram->flipCheck->isChecked();
  grcontext& g = frame.startgraph();
  g.xlabeltext = flip ? QStringLiteral("Frequency") : QString();
  g.ylabeltext = flip ? QString() : QStringLiteral("Frequency");
  updatescale(g);
  // Equal values, also within rounding (0.3 beside 0.1 + 0.2), have no
  // histogram: the failed fit has given the one message of the command, and
  // the plot says why it stays empty.
  const bool spread = !rangewithinrounding(vec[1], vec[sample_size]);
  frame.plotBox->hint = spread ? QString() : QStringLiteral("No spread in data");
  // Without spread both limits become the one value, which also keeps addcurves from running
  // below.
  if (spread)
    plothistogram(g, vec, 0, 1, 0, histogram->numbins, histogram->startbin, histogram->endbin, false,
                  histogram->kernelCheck->isChecked(), flip, false, false);
  else
    histogram->startbin = histogram->endbin = vec[1];
  // Must come before addcurves, which samples between the axis limits it reads from g. The scale
  // is gone over again once the curves are in.
  autoscale(g, true, true);
  if (fit.refusal.isEmpty() && histogram->startbin < histogram->endbin) addcurves(g, histogramarea());
  autoscale(g, false, false);
  frame.endgraph();
  // Hands the bin count and limits that were drawn back to the controls, the limits also as text.
  histogram->setvalues(histogram->numbins, histogram->startbin, histogram->endbin,
                       myfloat(histogram->startbin, 4, 2), myfloat(histogram->endbin, 4, 2));
}

}  // namespace vemra
