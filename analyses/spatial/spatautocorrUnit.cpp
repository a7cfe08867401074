/*
 * Plots a correlogram of Moran's I, or the pair counts, against distance and lists the classes in
 * a table. A new selection comes through execute and a changed number of bins through calcbins;
 * both call start, which does the computing and builds the table on the background task. Only a
 * successful hand-back replaces the held data and classes, and columnsplot draws from those alone,
 * so switching the plot needs no new computation.
 */
#include "spatautocorrUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include <graph/builders.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>

#include "pointpatternwindow.h"

namespace vemra {

namespace {

// An empty text accepts the selection; the three columns are later read as x, y and z in that
// order.
QString autocorrrefusal(const Tmyarray& a) {
  return a.numcolumns != 3 ? QStringLiteral("Three columns must be selected") : QString();
}

// The classes with pairs whose value v is defined.
void autocorrpoints(const Tspatautocorrbins& b, const TarrayD& v, TarrayD& x, TarrayD& y) {
  // Counts first, so that the arrays get their exact length, m values from index 1. Of 10 classes,
  // one empty and one with a NaN leave 8 points. With binN itself as v, each class that has pairs
  // is kept.
  std::int32_t m = 0;
  for (std::int32_t j = 1; j <= b.numbins; ++j)
    if (b.binN[j] > 0 && std::isfinite(v[j])) ++m;
  x.setlength(m + 1);
  y.setlength(m + 1);
  std::int32_t k = 0;
  for (std::int32_t j = 1; j <= b.numbins; ++j)
    if (b.binN[j] > 0 && std::isfinite(v[j])) {
      ++k;
      x[k] = b.bind[j];
      y[k] = v[j];
    }
}

// NaN marks a value that is undefined although the class has pairs, as with a constant z.
QString autocorrnumber(double x) {
  return std::isfinite(x) ? myfloat(x, 5, 2) : QStringLiteral("NA");
}

Tpreparedgrid autocorrtable(const Tspatautocorrbins& bins) {
  Tpreparedgrid table = preparedtable({QStringLiteral("Lag class"), QStringLiteral("Average dist."),
                                       QStringLiteral("Moran I"), QStringLiteral("p<0.05 critical")},
                                      bins.numbins);
  Tgrid& t = *table;
  for (std::int32_t j = 1; j <= bins.numbins; ++j) {
    t.setcell(0, j, QString::number(j));
    const bool empty = bins.binN[j] == 0;
    t.setcell(1, j, empty ? QStringLiteral("0") : autocorrnumber(bins.bind[j]));
    t.setcell(2, j, empty ? QStringLiteral("0") : autocorrnumber(bins.binI[j]));
    t.setcell(3, j, empty ? QStringLiteral("0") : autocorrnumber(bins.bincrit[j]));
  }
  return table;
}

// The complete rows of the selection's x, y and z.
Tspatautocorrdata autocorrdata(const Tmyarray& a) {
  TarrayD x(a.numrows + 1), y(a.numrows + 1), z(a.numrows + 1);
  for (std::int32_t i = 1; i <= a.numrows; ++i) {
    x[i] = a.arr[i][1];
    y[i] = a.arr[i][2];
    z[i] = a.arr[i][3];
  }
  return spatautocorrdata(x, y, z);
}

// What a run hands back: the data of a new selection, the classes and their
// table, or the refusal that keeps what the window shows.
struct Tautocorrrun {
  // On a change of bins this is the very object the window already holds, not a copy.
  std::shared_ptr<const Tspatautocorrdata> data;
  Tspatautocorrbins bins;
  Tpreparedgrid table;
  QString refusal;
};

}  // namespace

TspatautocorrForm::TspatautocorrForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("Spatial autocorrelation"), QSize(381, 343),
                              QStringLiteral("spatautocorr.html")),
            [this] { columnsplot(); },
            [](grcontext& g) {
              g.axes = true;
              g.xlabeltext = QStringLiteral("Distance");
            }) {
  critCheck = frame.addoption(QStringLiteral("p<0.05 critical level"));
  frame.optionsColumn->addWidget(new QLabel(QStringLiteral("Bins:")));
  binsNumber = new QSpinBox;
  binsNumber->setRange(1, 10000);
  // Set before valueChanged is connected, so the default starts no run.
  binsNumber->setValue(10);
  frame.optionsColumn->addWidget(binsNumber);
  QVBoxLayout* plotGroup = frame.addgroup(QStringLiteral("Plot"));
  moranRadio = new QRadioButton(QStringLiteral("Moran's I"));
  moranRadio->setChecked(true);
  countsRadio = new QRadioButton(QStringLiteral("Distance counts"));
  plotGroup->addWidget(moranRadio);
  plotGroup->addWidget(countsRadio);
  frame.optionsColumn->addStretch();
  setdisplayonly({moranRadio, countsRadio});
  busy = addframebusystate(this, frame, {binsNumber});
  task = new Tbackgroundtask(busy);
  // A change during a run recomputes once the run has ended, with the
  // number the box has then.
  connect(binsNumber, &QSpinBox::valueChanged, this, [this] { busy->whenidle([this] { calcbins(); }); });
  for (QRadioButton* radio : {moranRadio, countsRadio})
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      // Switching the choice toggles both buttons, one off and one on; reacting only to the one
      // turned on draws once.
      if (on) columnsplot();
    });
  correlogramGrid = frame.results->addgrid(QStringLiteral("Numbers"));
}

void TspatautocorrForm::execute() {
  std::shared_ptr<const Tmyarray> fresh = fetchaccepted(autocorrrefusal, false);
  if (!fresh) return;
  start(nullptr, std::move(fresh));
}

void TspatautocorrForm::calcbins() {
  // Before the first successful run there is nothing to divide into classes, and a changed number
  // just waits in the box.
  if (data) start(data, nullptr);
}

// One of the two arguments is null: held is given when only the bins change, selection when new
// rows must be read.
void TspatautocorrForm::start(std::shared_ptr<const Tspatautocorrdata> held, std::shared_ptr<const Tmyarray> selection) {
  // The number of bins is read here and copied, so the work does not touch the box.
  task->start(
      [held, selection, numbins = binsNumber->value()] {
        Tautocorrrun run;
        // Reusing held data spares the centring of z and the search over all pairs for the largest
        // distance, neither of which depends on the bins.
        run.data = held ? held : std::make_shared<const Tspatautocorrdata>(autocorrdata(*selection));
        if (run.data->n < 4) {
          run.refusal = QStringLiteral("At least 4 rows must be selected");
          return run;
        }
        run.bins = spatautocorrbins(*run.data, numbins);
        run.table = autocorrtable(run.bins);
        return run;
      },
      [this, selection](Tautocorrrun& run) {
        // Returns before any member is assigned, so a refusal keeps the earlier selection, plot
        // and table.
        if (!showrunboxes({}, run.refusal)) return;
        if (selection) {
          arr = selection;
          frame.newselection();
        }
        // Has to be set before columnsplot, which draws nothing without data.
        data = std::move(run.data);
        bins = std::move(run.bins);
        showprepared(*correlogramGrid, *run.table);
        columnsplot();
        frame.showwindow();
      });
}

void TspatautocorrForm::columnsplot() {
  if (!data) return;
  grcontext& g = frame.startgraph();
  const bool moran = moranRadio->isChecked();
  g.ylabeltext = moran ? QStringLiteral("Moran I") : QStringLiteral("Number of point pairs");
  updatescale(g);
  g.xlabels = false;
  TarrayD x, y;
  if (moran) {
    autocorrpoints(bins, bins.binI, x, y);
    plotxy(g, x, y, claBlack, false);
    if (critCheck->isChecked()) {
      autocorrpoints(bins, bins.bincrit, x, y);
      addpolyline(g, x, y, 1, claRed, TStrokeDash::Dash, false, -1);
    }
  } else {
    autocorrpoints(bins, bins.binN, x, y);
    plotxy(g, x, y, claBlue, false);
  }
  autoscale(g, true, true);
  g.xscalestart = 0;
  if (!moran) g.yscalestart = 0;
  updatescale(g);
  frame.endgraph();
}

}  // namespace vemra
