/*
 * Computes and shows a time-frequency image of a series whose times may be unevenly spaced.
 * execute() pairs a time column with a value column, sorts and detrends them, and stores them for
 * compute(). compute() lays out the time and frequency grids at once, then leaves the transform
 * and its table to the background task, which reports progress. The hand-back stores the finished
 * result, from which columnsplot() draws the image and the cone. Arrays are used from index 1.
 */
#include "waveletunequalUnit.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <graph/builders.h>
#include <graph/matriximage.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/preparedgrid.h>
#include <kit/serieswindow.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <numerics/roundingzero.h>
#include <numerics/sorting.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <plots/rowattributes.h>

#include "linedetrend.h"
#include "wwz.h"

namespace vemra {

namespace {

// The refusal of a selection, lined up row by row, empty when it is
// accepted; the time and value pairs of the rows where both are present, in
// row order.
QString wwzpairs(const Tcolumns& columns, TarrayD& t, TarrayD& x, std::int32_t& count) {
  if (columns.numcolumns != 2) return QStringLiteral("Two columns must be selected");
  const Tcolumn& a = *columns.columnlist[0];
  const Tcolumn& b = *columns.columnlist[1];
  t.setlength(a.nall + 1);
  x.setlength(a.nall + 1);
  count = 0;
  // One row count serves both columns, so the second must have at least as many rows as the first.
  // A row missing either value is dropped whole, which keeps each time beside its own value.
  for (std::int32_t i = 1; i <= a.nall; ++i)
    if (!ismissing(a.vec[i]) && !ismissing(b.vec[i])) {
      ++count;
      t[count] = a.vec[i];
      x[count] = b.vec[i];
    }
  if (count < 32) return QStringLiteral("At least 32 values must be given");
  // The arrays were sized for every row; they are cut to the pairs kept, plus the unused element
  // 0, and rely on setlength keeping their contents.
  t.setlength(count + 1);
  x.setlength(count + 1);
  return {};
}

// A finished transform with its "Numbers" table: a row per frequency, a
// column per time.
struct Twwzrun {
  Twwzresult result;
  Tpreparedgrid table;
};

Tpreparedgrid wwztable(const Twwzresult& result, QChar separator) {
  const auto number = [separator](double x, int precision) { return generalfloattext(x, precision, 2, separator); };
  Tpreparedgrid table = prepareresultgrid();
  Tgrid& grid = *table;
  grid.beginupdate();
  grid.setcolcount(result.ntau + 1);
  grid.setrowcount(result.nfreq + 1);
  grid.setcell(0, 0, QStringLiteral("Freq\\time"));
  for (std::int32_t k = 1; k <= result.ntau; ++k) grid.setcell(k, 0, number(result.tau[k], 6));
  for (std::int32_t l = 1; l <= result.nfreq; ++l) {
    grid.setcell(0, l, number(result.freq[l], 6));
    // The result is indexed time first and frequency second, which matches the column and row
    // order of setcell.
    for (std::int32_t k = 1; k <= result.ntau; ++k) grid.setcell(k, l, number(result.all[k][l], 5));
  }
  grid.endupdate();
  return table;
}

}  // namespace

TwaveletunequalForm::TwaveletunequalForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(
          this,
          tabbedframetraits(QStringLiteral("Wavelets for unequally spaced data"), QSize(419, 380),
                            QStringLiteral("wavelet-unequal.html")),
          [this] { columnsplot(); },
          [](grcontext& g) {
            g.axes = true;
            g.ylabeltext = QStringLiteral("Frequency");
            g.colorscaletitle = QStringLiteral("Log power");
          }) {
  coiCheck = frame.addoption(QStringLiteral("Cone of influence"), true);
  frame.optionsColumn->addStretch();
  scalogramGrid = frame.results->addgrid(QStringLiteral("Numbers"));
  busy = addframebusystate(this, frame);
  task = new Tbackgroundtask(busy);
}

void TwaveletunequalForm::execute() {
  TcolumnsP fresh = fetchrowcolumns(allcolumns);
  if (!fresh) return;
  TarrayD t, x;
  std::int32_t count = 0;
  if (const QString refusal = wwzpairs(*fresh, t, x, count); !refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  // Sorting by time carries the values along. compute() depends on the order, since it takes the
  // first and last elements as the limits of the time axis.
  heapsort2(count, t, x);
  if (rangewithinrounding(t[1], t[count])) {  // 0.3 beside 0.1 + 0.2 too
    dialogs().showerror(QStringLiteral("The times must not all be equal"));
    return;
  }
  detrendwithoutresidue(t, x, count, 0);
  // Nothing in the window changes before this point, so a refusal above leaves the earlier data
  // and plot in place.
  columns = std::move(fresh);
  numdat = count;
  dt = std::move(t);
  dx = std::move(x);
  // The window opens before there is a result; columnsplot() draws nothing while the number of
  // times is 0.
  frame.showwindow();
  compute();
}

void TwaveletunequalForm::compute() {
  Twwzresult grids;
  double dtstep = 0;
  // The order matters: maketau() supplies the number of times and the step that wwzcoi() needs
  // below.
  maketau(dt, numdat, grids.tau, grids.ntau, dtstep);
  makefreq(dt, numdat, grids.freq, grids.nfreq);
  grids.coi = wwzcoi(grids.ntau, dtstep, wwzdecay);
  grids.first = dt[1];
  grids.last = dt[numdat];
  // The name travels with the result, so the axis label belongs to the data drawn even if
  // execute() has stored other columns since.
  grids.timename = columns->columnlist[0]->name;
  task->startreporting(
      [t = dt, x = dx, n = numdat, grids = std::move(grids),
       separator = decimalseparator()](const Tbackgroundtask::Treporter& reporter) mutable {
        Twwzrun run;
        run.result = std::move(grids);
        Twwzresult& r = run.result;
        r.all = wwt(t, x, n, r.tau, r.ntau, r.freq, r.nfreq, wwzdecay,
                    [&reporter](int percent) { reporter.progress(percent); });
        run.table = wwztable(r, separator);
        return run;
      },
      [this](Twwzrun& run) {
        // Until this line the previous result stays in place, and a redraw during the run still
        // shows that one with its own grids and label.
        result = std::move(run.result);
        columnsplot();
        showprepared(*scalogramGrid, *run.table);
      });
}

void TwaveletunequalForm::columnsplot() {
  if (result.ntau == 0) return;
  grcontext& g = frame.startgraph();
  g.xlabeltext = result.timename;
  double low = 0, high = 0;
  const TarrayDD M = wwzimage(result.all, result.ntau, result.nfreq, low, high);
  const double fmin = result.freq[1], fmax = result.freq[result.nfreq];
  updatescale(g);
  // The image spans the first to the last time and the lowest to the highest frequency, and the
  // viewport below uses the same limits, so it fills the axes.
  addmatrix(g, M, result.first, fmin, result.last, fmax, 0, 0, false);
  // The cone is drawn on the same time and frequency axes without conversion, one point for each
  // time of the grid.
  if (coiCheck->isChecked()) addpolyline(g, result.tau, result.coi, 0, claBlack, TStrokeDash::Solid, false, -1);
  g.colorscale = true;
  g.colorscalemin = low;
  g.colorscalemax = high;
  setviewport(g, result.first, result.last, fmin, fmax);
  frame.endgraph();
}

}  // namespace vemra
