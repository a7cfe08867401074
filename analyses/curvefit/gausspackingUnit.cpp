/*
 * Shows the fitted Gaussian curves of the taxa as a graph and a table. A run passes the accepted
 * selection to speciespack on the background task; the hand-back stores the fits with the data
 * they came from, rebuilds the taxon list, then draws, fills the table and shows the window. Later
 * changes of the taxon shown redraw from the stored fits without fitting again. Taxon j keeps one
 * index throughout: entry j of the fit vectors, item j of the list, name j counted from 0, and
 * data column j + 1.
 */
#include "gausspackingUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

#include <graph/builders.h>
#include <graph/grouppalette.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/displayonly.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>

namespace vemra {

namespace {

void packaxistitles(grcontext& g, const Tmyarray& arr) {
  g.xlabeltext = arr.colnames.value(0);
  g.ylabeltext = QStringLiteral("Abundance");
}

}  // namespace

TspeciespackForm::TspeciespackForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("Species packing (Gaussian)"), QSize(381, 346),
                              QStringLiteral("speciespack.html")),
            [this] { columnsplot(); },
            [this](grcontext& g) {
              g.axes = true;
              packaxistitles(g, *arr);
            }) {
  taxaCombo = addcombo(frame.optionsColumn, QStringLiteral("Show taxa"));
  flipCheck = frame.addoption(QStringLiteral("Flip axes"));
  frame.optionsColumn->addStretch();
  parameterGrid = frame.results->addgrid(QStringLiteral("Numbers"));
  parameterGrid->setcolcount(2);
  // One heading row for the taxon names and four for the parameters.
  parameterGrid->setrowcount(5);
  // Which of the fits held is drawn: it changes only the display.
  setdisplayonly({taxaCombo});
  busy = addframebusystate(this, frame);
  task = new Tbackgroundtask(busy);
  connect(taxaCombo, &QComboBox::currentIndexChanged, this, [this] { columnsplot(); });
}

void TspeciespackForm::execute() {
  std::shared_ptr<const Tmyarray> selection = fetchaccepted([](const Tmyarray& a) {
    return a.numcolumns < 2 ? QStringLiteral("At least two columns required") : QString();
  });
  if (!selection) return;
  // The captured shared pointer keeps the selection alive while the fits run, even if the window
  // still holds an earlier one.
  task->start([selection] { return speciespack(*selection); },
              [this, selection](Tspeciespack& found) {
                // Fits and data are replaced together, since drawing and table index one by the
                // other.
                fits = std::move(found);
                arr = selection;
                computed = true;
                {
                  // Clearing and refilling the list changes its current index; unblocked, each
                  // change would call columnsplot with the list half built.
                  const QSignalBlocker blocker(taxaCombo);
                  taxaCombo->clear();
                  taxaCombo->addItem(QStringLiteral("All"));
                  for (std::int32_t j = 1; j <= fits.N; ++j) taxaCombo->addItem(arr->colnames.value(j));
                  taxaCombo->setCurrentIndex(0);
                }
                // A reused window takes the new gradient's name (the first
                // drawing of a new graph sets it in the graph's set-up).
                if (frame.grc) packaxistitles(*frame.grc, *arr);
                columnsplot();
                filltable();
                frame.showwindow();
              });
}

void TspeciespackForm::columnsplot() {
  // The graph's callback and the list can ask for a drawing before any fits are held.
  if (!computed) return;
  const bool flip = flipCheck->isChecked();
  const std::int32_t N = fits.N;
  // Item 0 is "All"; item j is taxon j.
  const int item = taxaCombo->currentIndex();
  grcontext& g = frame.startgraph();
  // A gradient of one value leaves every curve without a width to draw.
  frame.plotBox->hint = fits.maxx > fits.minx ? QString() : QStringLiteral("No spread in the gradient");
  g.flipaxes = flip;
  TarrayCol colours(N);
  grouppalette(colours, N, g.discretecolorscheme);
  updatescale(g);
  TarrayD x(201), y(201);
  // 200 equally spaced points with both ends included: for a gradient from 0 to 398 the step is 2,
  // so x[1] = 0 and x[200] = 398.
  for (int i = 1; i <= 200; ++i) x[i] = fits.minx + (i - 1) / 199.0 * (fits.maxx - fits.minx);
  if (item > 0) {
    g.title = arr->colnames.value(item);
  } else {
    g.legend = true;
    g.legendstringlist.clear();
    g.legendcolors = TarrayCol(N + 1);
  }
  for (std::int32_t j = 1; j <= N; ++j) {
    if (item != 0 && item != j) continue;
    for (int i = 1; i <= 200; ++i) {
      y[i] = gaussianresponse(fits.avec[j], fits.bvec[j], fits.cvec[j], x[i]);
      // A curve that cannot be evaluated is left out rather than drawn off the scale.
      if (!std::isfinite(y[i])) y[i] = 2147483647.0;
    }
    // True only for a single chosen taxon, as j starts at 1 and "All" is 0; its observations are
    // then drawn with the curve.
    if (item == j) {
      addpolyline(g, x, y, 1, claRed, TStrokeDash::Solid, flip, -1);
      TarrayD t(arr->numrows + 1), v(arr->numrows + 1);
      for (std::int32_t r = 1; r <= arr->numrows; ++r) {
        t[r] = fits.tvec[r];
        v[r] = arr->arr[r][j + 1];
      }
      plotsymbols(g, t, v, 1, arr->rowsymbols, arr->rownames, arr->rowcolors, flip);
    } else {
      g.legendstringlist.append(arr->colnames.value(j));
      // Legend colours count from 1, the palette from 0.
      g.legendcolors[j] = colours[j - 1];
      addpolyline(g, x, y, 1, colours[j - 1], TStrokeDash::Solid, flip, -1);
    }
  }
  autoscale(g, flip, !flip);
  frame.endgraph();
}

void TspeciespackForm::filltable() {
  Tgrid& grid = *parameterGrid;
  // R^2 is NaN for a taxon whose abundances do not vary, and reads NA.
  const auto number = [](double v) {
    return std::isnan(v) ? QStringLiteral("NA") : myfloat(v, 5, 2);
  };
  grid.beginupdate();
  // Clears at the old size, before the grid takes the new number of taxa.
  grid.clearcells(0, 0, grid.colcount() - 1, grid.rowcount() - 1);
  grid.setcolcount(fits.N + 1);
  grid.setrowcount(5);
  const QStringList rows = {QStringLiteral("Optimum"), QStringLiteral("Tolerance"), QStringLiteral("Maximum"),
                            QStringLiteral("R^2")};
  for (int r = 0; r < 4; ++r) grid.setcell(0, r + 1, rows[r]);
  for (std::int32_t j = 1; j <= fits.N; ++j) {
    grid.setcell(j, 0, arr->colnames.value(j));
    // The rows follow the labels, not the order of the fit vectors: optimum is bvec, tolerance
    // cvec, maximum avec.
    grid.setcell(j, 1, number(fits.bvec[j]));
    grid.setcell(j, 2, number(fits.cvec[j]));
    grid.setcell(j, 3, number(fits.avec[j]));
    grid.setcell(j, 4, number(fits.r2vec[j]));
  }
  grid.endupdate();
}

}  // namespace vemra
