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
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

namespace vemra {

namespace {

QString autocorrrefusal(const Tmyarray& a) {
  return a.numcolumns != 3 ? QStringLiteral("Three columns must be selected") : QString();
}

// The classes with pairs whose value v is defined.
void autocorrpoints(const Tspatautocorrbins& b, const TarrayD& v, TarrayD& x, TarrayD& y) {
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

QString autocorrnumber(double x) {
  return std::isfinite(x) ? myfloat(x, 5, 2) : QStringLiteral("NA");
}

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
  binsNumber->setValue(10);
  frame.optionsColumn->addWidget(binsNumber);
  QVBoxLayout* plotGroup = frame.addgroup(QStringLiteral("Plot"));
  moranRadio = new QRadioButton(QStringLiteral("Moran's I"));
  moranRadio->setChecked(true);
  countsRadio = new QRadioButton(QStringLiteral("Distance counts"));
  plotGroup->addWidget(moranRadio);
  plotGroup->addWidget(countsRadio);
  frame.optionsColumn->addStretch();
  connect(binsNumber, &QSpinBox::valueChanged, this, [this] {
    if (data.n == 0) return;
    calcbins();
    columnsplot();
    fillgrid();
  });
  for (QRadioButton* radio : {moranRadio, countsRadio})
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      if (on) columnsplot();
    });
  correlogramGrid = frame.results->addgrid(QStringLiteral("Numbers"));
}

void TspatautocorrForm::execute() {
  TmyarrayP fresh = fetchaccepted(autocorrrefusal, false);
  if (!fresh) return;
  const Tmyarray& a = *fresh;
  TarrayD x(a.numrows + 1), y(a.numrows + 1), z(a.numrows + 1);
  for (std::int32_t i = 1; i <= a.numrows; ++i) {
    x[i] = a.arr[i][1];
    y[i] = a.arr[i][2];
    z[i] = a.arr[i][3];
  }
  Tspatautocorrdata found = spatautocorrdata(x, y, z);
  if (found.n < 4) {
    dialogs().showerror(QStringLiteral("At least 4 rows must be selected"));
    return;
  }
  arr = std::move(fresh);
  data = std::move(found);
  frame.newselection();
  calcbins();
  columnsplot();
  fillgrid();
  frame.showwindow();
}

void TspatautocorrForm::calcbins() { bins = spatautocorrbins(data, binsNumber->value()); }

void TspatautocorrForm::columnsplot() {
  if (data.n == 0) return;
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

void TspatautocorrForm::fillgrid() {
  Tgrid& t = *correlogramGrid;
  t.beginupdate();
  t.setcolcount(4);
  t.setrowcount(bins.numbins + 1);
  const QString headers[] = {QStringLiteral("Lag class"), QStringLiteral("Average dist."), QStringLiteral("Moran I"),
                             QStringLiteral("p<0.05 critical")};
  for (int c = 0; c < 4; ++c) t.setcell(c, 0, headers[c]);
  for (std::int32_t j = 1; j <= bins.numbins; ++j) {
    t.setcell(0, j, QString::number(j));
    const bool empty = bins.binN[j] == 0;
    t.setcell(1, j, empty ? QStringLiteral("0") : autocorrnumber(bins.bind[j]));
    t.setcell(2, j, empty ? QStringLiteral("0") : autocorrnumber(bins.binI[j]));
    t.setcell(3, j, empty ? QStringLiteral("0") : autocorrnumber(bins.bincrit[j]));
  }
  t.endupdate();
}

}  // namespace vemra
