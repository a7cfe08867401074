/*
 * Fits a chosen abundance model to every selected column and shows the results as a plot, a number
 * grid and labels. A new selection or a changed model starts a background task; its completion
 * step stores columns, model and fits together and then redraws. Choosing another sample only
 * redraws from the stored fits. Redrawing depends on fits[k - 1] belonging to column k, so the
 * columns are replaced only when their fits are ready.
 */
#include "abundanceUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

#include <graph/builders.h>
#include <graph/grouppalette.h>
#include <graph/lines.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/displayonly.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>

namespace vemra {

namespace {

// One column with fewer than two usable values refuses the whole selection. The condition matches
// abundancesample, so each accepted sample meets the S >= 2 that fitabundance requires.
QString abundancerefusal(const Tcolumns& c) {
  for (const TcolumnP& column : c.columnlist) {
    std::int32_t positive = 0;
    for (std::int32_t i = 1; i <= column->nall; ++i)
      if (column->vec[i] != 2147483647.0 && column->vec[i] > 0) ++positive;
    if (positive < 2) return QStringLiteral("More than one positive value must be given in each column");
  }
  return {};
}

QString abundnumber(double x, int precision, int digits) { return myfloat(x, precision, digits); }

}  // namespace

TabundanceForm::TabundanceForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("Abundance distribution models"), QSize(419, 380),
                              QStringLiteral("abundance-models.html")),
            [this] { columnsplot(); }, [](grcontext& g) { g.axes = true; }) {
  modelCombo = addcombo(frame.optionsColumn, QStringLiteral("Model"));
  modelCombo->addItems({QStringLiteral("Geometric"), QStringLiteral("Log series"), QStringLiteral("Broken stick"),
                        QStringLiteral("Log-normal")});
  sampleCombo = addcombo(frame.optionsColumn, QStringLiteral("Sample"));
  logCheck = frame.addoption(QStringLiteral("Log scale plot"));
  for (QLabel** label : {&firstParamLabel, &secondParamLabel, &chiSquareLabel, &pSameLabel}) {
    *label = new QLabel;
    frame.optionsColumn->addWidget(*label);
  }
  frame.optionsColumn->addStretch();
  abundGrid = frame.results->addgrid(QStringLiteral("Numbers"));
  abundGrid->setfixedcols(0);
  // The fits read the model; the sample only picks which of the fits held
  // is drawn and labelled.
  setdisplayonly({sampleCombo});
  busy = addframebusystate(this, frame, {modelCombo});
  task = new Tbackgroundtask(busy);
  // A model change during a run waits until the window is idle. Passing null then refits the
  // columns held at that moment; before the first selection nothing happens.
  connect(modelCombo, &QComboBox::currentIndexChanged, this, [this] {
    busy->whenidle([this] {
      if (columns) startfits(nullptr);
    });
  });
  connect(sampleCombo, &QComboBox::currentIndexChanged, this, [this] { columnsplot(); });
}

void TabundanceForm::execute() {
  TcolumnsP fresh = fetchplotcolumns(abundancerefusal);
  // Without new columns the earlier selection and its fits stay as they are.
  if (!fresh) return;
  startfits(std::move(fresh));
}

// Runs the fits in the task's first function and stores them in its second. Null means the held
// columns are fitted again, leaving the sample list and its choice alone.
void TabundanceForm::startfits(std::shared_ptr<const Tcolumns> fresh) {
  // The model is read once and captured, so a later change of the combo cannot mislabel these
  // fits.
  const auto chosen = static_cast<Tabundancemodel>(modelCombo->currentIndex());
  task->start(
      [samples = fresh ? fresh : columns, chosen] {
        std::vector<Tabundancefit> found;
        for (const TcolumnP& column : samples->columnlist) {
          // The sample array has an unused slot 0, so its length less one is the species count.
          const TarrayD a = abundancesample(column->vec, column->nall);
          found.push_back(fitabundance(a, static_cast<std::int32_t>(a.length()) - 1, chosen));
        }
        return found;
      },
      [this, fresh, chosen](std::vector<Tabundancefit>& found) {
        if (fresh) {
          columns = fresh;
          // Refilling the list changes its index, which would trigger columnsplot while the old
          // fits are still stored beside the new columns.
          const QSignalBlocker blocker(sampleCombo);
          sampleCombo->clear();
          // With this entry in front, list index k is column k and 0 means all. A single column
          // has no such entry and sits at index 0.
          if (columns->numcolumns > 1) sampleCombo->addItem(QStringLiteral("All"));
          for (const TcolumnP& c : columns->columnlist) sampleCombo->addItem(c->name);
          sampleCombo->setCurrentIndex(0);
          abundGrid->setcolcount(3 * columns->numcolumns);
        }
        // Later redraws use this stored model, not the combo, which may already show a choice
        // whose fits are pending.
        model = chosen;
        fits = std::move(found);
        columnsplot();
        if (fresh) frame.showwindow();
      });
}

// Rebuilds plot, grid and labels from the stored fits. The grid receives every fitted sample, the
// plot only the chosen ones, and the labels a single sample.
void TabundanceForm::columnsplot() {
  if (!columns) return;
  const std::int32_t samples = columns->numcolumns;
  const int item = sampleCombo->currentIndex();
  const bool several = samples > 1;
  grcontext& g = frame.startgraph();
  TarrayCol colrs(samples);
  if (several) {
    grouppalette(colrs, samples, g.discretecolorscheme);
    if (item == 0) {
      g.legend = true;
      g.legendstringlist.clear();
      // Legend entries are counted from 1 while colrs starts at 0, hence the extra slot and the k
      // - 1 below.
      g.legendcolors = TarrayCol(samples + 1);
      g.title.clear();
    } else {
      g.title = columns->columnlist[item - 1]->name;
    }
  } else {
    colrs[0] = claRed;
  }
  const bool lognormal = model == abundlognormal;
  g.xlabeltext = lognormal ? QStringLiteral("Octave") : QStringLiteral("Rank");
  g.ylabeltext = lognormal ? QStringLiteral("Species per octave")
                           : (logCheck->isChecked() ? QStringLiteral("log Abundance") : QStringLiteral("Abundance"));
  updatescale(g);
  for (QLabel* label : {firstParamLabel, secondParamLabel, chiSquareLabel, pSameLabel}) label->clear();
  abundGrid->beginupdate();
  // A sample without a fit writes no cells, so old numbers would remain in its columns if they
  // were not cleared.
  abundGrid->clearcells(0, 0, abundGrid->colcount() - 1, abundGrid->rowcount() - 1);

  // Room for every sample's points and model lines at once: thousands of
  // species make thousands of objects, which growing the list copies.
  std::size_t objects = g.grobjects.size();
  // Per sample this covers one object per point and one per model segment, with two spare: 50
  // species reserve 102.
  for (const Tabundancefit& fit : fits) objects += 2 * static_cast<std::size_t>(fit.rows) + 2;
  g.grobjects.reserve(objects);

  std::int32_t rows = 1, largest = 0;
  QStringList failures;  // of the samples, shown in one box once drawn
  for (std::int32_t k = 1; k <= samples; ++k) {
    const Tcolumn& column = *columns->columnlist[k - 1];
    if (several && item == 0) {
      g.legendstringlist.append(column.name);
      g.legendcolors[k] = colrs[k - 1];
    }
    const Tabundancefit& fit = fits[static_cast<std::size_t>(k - 1)];
    // Model refusals are gathered for all samples, drawn or not; a refused chi-square test is
    // reported only for the labelled sample.
    failures << fit.refusal;
    // Item 0 draws everything, but labels only when there is a single sample, since the four
    // labels can describe just one fit.
    const bool drawn = item == 0 || item == k;
    const bool labelled = item == k || !several;
    if (fit.fitted) {
      fillsample(k, fit, model);
      rows = std::max(rows, fit.rows + 1);
      if (drawn) {
        plotsample(g, fit, model, colrs[k - 1], several);
        largest = std::max(largest, fit.rows);  // the species of a rank model
      }
    }
    if (labelled) failures << labelsample(fit, model);
  }
  // fillsample only enlarges the grid; the final count, heading row included, also trims rows left
  // from a longer earlier result.
  abundGrid->setrowcount(rows);
  abundGrid->endupdate();

  autoscale(g, true, true);
  // One tick per octave, or per rank, halved until at most 16.
  g.mintick = lognormal ? 18 : largest + 1;
  while (g.mintick > 16) g.mintick /= 2;
  // Set after autoscale so that the fixed range prevails, with a unit of room on both sides: 0 to
  // 17 for the 16 octaves.
  setaxisrange(g, false, 0, lognormal ? 17 : largest + 1);
  frame.endgraph();
  showinonebox(failures);
}

// Draws one fit: bars under a smooth curve for octaves, otherwise points with the model joined
// from rank to rank.
void TabundanceForm::plotsample(grcontext& g, const Tabundancefit& fit, Tabundancemodel model, TalphaColor colour,
                                bool several) {
  const std::int32_t S = fit.rows;
  if (model == abundlognormal) {
    TarrayCol colours(S + 1);
    colours.fill(colour);
    plotbars(g, fit.observed, 1, 1, 1, colours, false);
    addpolyline(g, fit.curvex, fit.curvey, 1, colour, TStrokeDash::Solid, false, -1);
    return;
  }
  const bool logview = logCheck->isChecked();
  const auto shown = [logview](double v) { return logview ? std::log10(v) : v; };
  // The geometric model is straight in log view, so one line from rank 1 to rank S replaces S - 1
  // segments.
  if (model == abundgeometric && logview) {
    addline(g, 1, fit.intercept + fit.slope, S, fit.intercept + fit.slope * S, 1, colour, TStrokeDash::Solid, -1);
  } else {
    // A broken stick of abundances below 1 has model values 0, which the log
    // view cannot show.
    for (std::int32_t i = 2; i <= S; ++i)
      if (const double y1 = shown(fit.model[i - 1]), y2 = shown(fit.model[i]); std::isfinite(y1) && std::isfinite(y2))
        addline(g, i - 1, y1, i, y2, 1, colour, TStrokeDash::Solid, -1);
  }
  TarrayD x(S + 1), y(S + 1);
  for (std::int32_t i = 1; i <= S; ++i) {
    x[i] = i;
    y[i] = shown(fit.observed[i]);
  }
  if (several) {
    plotxy(g, x, y, colour, false);
  } else {
    // The point of rank i takes the symbol, colour and name of the selection's i-th row.
    const std::int32_t n = std::min<std::int32_t>(S, columns->numrows);
    // n also stays within the selection's row count, so the symbol, name and colour lists are not
    // read past their rows.
    TarrayD px(n + 1), py(n + 1);
    for (std::int32_t i = 1; i <= n; ++i) {
      px[i] = x[i];
      py[i] = y[i];
    }
    plotsymbols(g, px, py, 1, columns->rowsymbols, columns->rownames, columns->rowcolors, false);
  }
}

void TabundanceForm::fillsample(std::int32_t k, const Tabundancefit& fit, Tabundancemodel model) {
  // Each sample owns three grid columns: sample 1 uses 0 to 2 and sample 2 uses 3 to 5.
  const int c = 3 * k - 3;
  const bool lognormal = model == abundlognormal;
  // Octave counts can be zero and are never logged, even with the log option checked.
  const bool logview = logCheck->isChecked() && !lognormal;
  // Grows but does not shrink here, because an earlier sample may have filled more rows.
  if (abundGrid->rowcount() < fit.rows + 1) abundGrid->setrowcount(fit.rows + 1);
  abundGrid->setcell(c, 0, lognormal ? QStringLiteral("Octave") : QStringLiteral("Rank"));
  abundGrid->setcell(c + 1, 0,
                     lognormal ? QStringLiteral("Species")
                               : (logview ? QStringLiteral("Log abund.") : QStringLiteral("Abundance")));
  abundGrid->setcell(c + 2, 0, QStringLiteral("Model"));
  for (std::int32_t i = 1; i <= fit.rows; ++i) {
    abundGrid->setcell(c, i, QString::number(i));
    abundGrid->setcell(c + 1, i, abundnumber(logview ? std::log10(fit.observed[i]) : fit.observed[i], 5, 2));
    double m = fit.model[i];
    // The geometric logarithm comes straight from the fitted line, so it stays finite even where
    // 10 to that power would round to zero.
    if (logview) m = model == abundgeometric ? fit.intercept + fit.slope * i : std::log10(m);
    abundGrid->setcell(c + 2, i, abundnumber(m, 5, 2));
  }
}

// Writes the labels for one sample and returns the test's refusal text, or an empty string when
// there is none.
QString TabundanceForm::labelsample(const Tabundancefit& fit, Tabundancemodel model) {
  const QString dash = QStringLiteral("-");
  switch (model) {
    case abundgeometric:
      if (fit.parameters) firstParamLabel->setText(QStringLiteral("k: ") + abundnumber(fit.param1, 4, 2));
      break;
    case abundlogseries:
      // Checks parameters, not fitted: the log series sets alpha and x before its rank search, so
      // they appear even if that search is refused.
      if (fit.parameters) {
        firstParamLabel->setText(QStringLiteral("alpha: ") + abundnumber(fit.param1, 4, 2));
        secondParamLabel->setText(QStringLiteral("x:     ") + abundnumber(fit.param2, 4, 2));
      }
      break;
    case abundbrokenstick: break;
    case abundlognormal:
      firstParamLabel->setText(QStringLiteral("Mean:     ") + (fit.parameters ? abundnumber(fit.param1, 4, 2) : dash));
      secondParamLabel->setText(QStringLiteral("Variance: ") + (fit.parameters ? abundnumber(fit.param2, 4, 2) : dash));
      // An unfittable log-normal sets no refusal text, so these dashes are how the window shows
      // it.
      if (!fit.fitted) {
        chiSquareLabel->setText(QStringLiteral("chi^2: ") + dash);
        pSameLabel->setText(QStringLiteral("p(same): ") + dash);
      }
      break;
  }
  if (!fit.fitted) return {};
  // The model itself succeeded, so the plot and parameters remain and only the test values become
  // dashes.
  if (!fit.test.refusal.isEmpty()) {
    chiSquareLabel->setText(QStringLiteral("chi^2: ") + dash);
    pSameLabel->setText(QStringLiteral("p(same): ") + dash);
    return fit.test.refusal;
  }
  const int pdigits = model == abundlogseries || model == abundlognormal ? 3 : 2;
  chiSquareLabel->setText(QStringLiteral("chi^2: ") + abundnumber(fit.test.chsq, 4, 2));
  pSameLabel->setText(QStringLiteral("p(same): ") + abundnumber(fit.test.prob, 4, pdigits));
  return {};
}

}  // namespace vemra
