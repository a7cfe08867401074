// The output of the gridding window: the colour map with contours, points and
// labels ("Plot"), the grid as a table ("Numbers") and the leave-one-out
// estimates ("Cross validation").

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QCheckBox>
#include <QSignalBlocker>

#include <algorithm>

#include <kit/document.h>
#include <graph/builders.h>
#include <graph/contours.h>
#include <graph/matriximage.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>

#include "griddingUnit.h"

namespace vemra {

// The map and the table both read through this choice, so they show the same quantity; the
// reference is into a member and follows the next grid taken.
const TarrayDD& TgriddingForm::shownmatrix() const { return valuesRadio->isChecked() ? grd : varians; }

Tgridcells TgriddingForm::cells() const { return {M, N, square.minx, square.maxx, square.miny, square.maxy}; }

// Redraws the map from the stored grid without interpolating again, so it serves as the callback
// of the graph as well as of the plot controls.
void TgriddingForm::columnsplot() {
  if (!computed) return;
  const bool kriged = krigingRadio->isChecked();
  plotGroupBox->setEnabled(kriged);
  if (!kriged) {
    // Without the blockers, checking the radio would emit toggled and schedule another redraw from
    // inside this one. Methods other than kriging have standard errors of 0, so the values are
    // what is shown.
    const QSignalBlocker quiet(valuesRadio), quiet2(stdRadio);
    valuesRadio->setChecked(true);
  }
  if (!grc2) {
    grc2 = newboxgraph(*mapBox, this, [this] { columnsplot(); });
    grc2->axes = true;
  }
  grcontext& g = *grc2;
  cleargraph(g);
  updatescale(g);
  g.xlabels = false;
  const TarrayDD& shown = shownmatrix();
  // The colour range runs from the first cell's value, whatever the values.
  double lo = shown[1][1], hi = shown[1][1];
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) {
      lo = std::min(lo, shown[i][j]);
      hi = std::max(hi, shown[i][j]);
    }
  // The levels are derived at the first plot and after a switch between values and standard
  // errors; other redraws do not overwrite them here. A range from 2 to 7 gives a start of 2 and a
  // spacing of 0.5.
  if (resetcontour) {
    g.contourmin = lo;
    g.contourspace = (hi - lo) / 10;
    resetcontour = false;
  }
  const bool crop = convexCheck->isChecked();
  if (contourCheck->isChecked())
    plotcontours(g, shown, square.minx, square.miny, square.maxx, square.maxy, missingvalue, crop, convexx, convexy,
                 g.colorscheme == 0 ? claBlack : claBlue);
  // The image gets a matrix already cropped, while plotcontours takes the full one with the hull.
  // lo and hi also come from the full matrix, so cropping does not shift the colour scale.
  addmatrix(g, crop ? croptohull(shown, cells(), convexx, convexy) : shown, square.minx, square.miny, square.maxx,
            square.maxy, 0, 0, true);
  g.colorscale = true;
  g.colorscalemin = lo;
  g.colorscalemax = hi;
  const TalphaColor pointcolor = g.colorscheme == 1 ? claRed : claBlack;
  if (dataCheck->isChecked()) plotxy(g, points.x, points.y, pointcolor, false);
  if (dataCheck->isChecked() || labelsCheck->isChecked())
    plotrowlabels(g, points.x, points.y, pointcolor, points.names, labelsCheck->isChecked(), false);
  g.xscalestart = square.minx;
  g.xscaleend = square.maxx;
  g.yscalestart = square.miny;
  g.yscaleend = square.maxy;
  updatescale(g);
  vemra::plot(g);
  mapBox->update();
}

// Relies on a grid having been taken. Row 0 and column 0 hold the node coordinates, hence the
// extra one in both counts, and row 1 is the top of the map.
void TgriddingForm::fillnumbers() {
  const TarrayDD& shown = shownmatrix();
  const Tgridcells c = cells();
  const bool crop = convexCheck->isChecked();
  Tgrid& t = *numbersGrid;
  t.beginupdate();
  t.setcolcount(N + 1);
  t.setrowcount(M + 1);
  for (std::int32_t j = 1; j <= N; ++j) t.setcell(j, 0, myfloat(c.centrex(j), 6, 2));
  for (std::int32_t i = 1; i <= M; ++i) {
    t.setcell(0, i, myfloat(c.centrey(i), 6, 2));
    for (std::int32_t j = 1; j <= N; ++j) {
      const bool outside = crop && !cellinhull(c, i, j, convexx, convexy);
      // The table is addressed column first and the matrix row first, so the indices swap.
      t.setcell(j, i, myfloat(outside ? 0 : shown[i][j], 6, 2));
    }
  }
  t.endupdate();
}

void TgriddingForm::fillcrossval() {
  Tgrid& t = *crossvalGrid;
  t.beginupdate();
  t.setcolcount(6);
  t.setrowcount(points.n + 1);
  const char* headers[] = {"x", "y", "z", "Cross val", "Difference"};
  for (int c = 1; c <= 5; ++c) t.setcell(c, 0, QString::fromLatin1(headers[c - 1]));
  double ss = 0;
  for (std::int32_t k = 1; k <= points.n; ++k) {
    // Compares with zorg, not the residual z, because the jackknife estimates already include the
    // trend. A value of 5 estimated as 4.2 differs by 0.8 and adds 0.64 to ss.
    const double difference = points.zorg[k] - arrzjack[k];
    ss += difference * difference;
    t.setcell(0, k, points.names.value(k - 1));
    const double values[] = {points.x[k], points.y[k], points.zorg[k], arrzjack[k], difference};
    for (int c = 1; c <= 5; ++c) t.setcell(c, k, myfloat(values[c - 1], 6, 2));
  }
  t.endupdate();
  // An accepted selection has at least 4 rows, and the mean is taken over the n complete points.
  mseLabel->setText(myfloat(ss / points.n, 5, 2));
}

}  // namespace vemra
