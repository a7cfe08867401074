#include "waUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <app/mainUnit.h>
#include <app/windowkit.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <plots/plotpage.h>

#include "reconstructionplot.h"

namespace vemra {

TwaForm::TwaForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Weighted average (WA)"));
  resize(720, 520);

  results = new Tresultarea(this);
  plottab = calibrationplotpage(this);
  QVBoxLayout* c = plottab.column;
  tolwCheck = addcheck(c, QStringLiteral("Tol. weighted"), true);
  c->insertWidget(0, tolwCheck);
  rmseLabel = calibrationvaluelabel(c, QStringLiteral("RMSE:"));
  rmsepLabel = calibrationvaluelabel(c, QStringLiteral("RMSEP:"));
  c->addStretch();
  results->addpage(plottab.page, QStringLiteral("Plot"), [this] { return plottab.box->bitmap; });
  optimaGrid = results->addgrid(QStringLiteral("Optima"));
  reconGrid = results->addgrid(QStringLiteral("Reconstructions"));
  crossvalGrid = results->addgrid(QStringLiteral("Cross validation"));

  buttons = new Tstandardbuttons(this, results, QStringLiteral("wa.html"));
  buttons->setgraphsettings(graphsettings(grc));
  busy = new Tbusystate(this, QList<QWidget*>{buttons->closeButton, tolwCheck});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(tolwCheck, &QCheckBox::toggled, this, [this] {
    busy->whenidle([this] {
      compute();
      plot_x_vs_xhat();
    });
  });
  for (QCheckBox* box : {plottab.labelsCheck, plottab.ellipseCheck, plottab.convexCheck})
    connect(box, &QCheckBox::toggled, this, [this] { busy->whenidle([this] { plot_x_vs_xhat(); }); });
}

TwaForm::~TwaForm() { freegraph(grc); }

void TwaForm::execute() {
  if (busy->processing()) return;
  Tcalibrationsplit split;
  TmyarrayP fresh = fetchcalibration(false, split);
  if (!fresh) return;
  const QString refusal = calibrationtotalrefusal(*fresh, split.nmod);
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  nmod = split.nmod;
  npal = split.npal;
  ntax = fresh->numcolumns - 1;
  y = calibrationtaxa(*fresh, 1, nmod + npal);
  x = TarrayD(nmod + 1);
  for (std::int32_t i = 1; i <= nmod; ++i) x[i] = fresh->arr[i][1];
  arr = std::move(fresh);
  show();
  compute();
  plot_x_vs_xhat();
}

void TwaForm::compute() {
  if (!arr || busy->processing()) return;
  {
    Tbusystate::Trun run(*busy);
    result = waanalysis(y, x, nmod, npal, ntax, tolwCheck->isChecked(), [this](int percent) { busy->progress(percent); });
  }
  rmseLabel->setText(mainForm->myfloat(result.rmse, 5, 2));
  rmsepLabel->setText(mainForm->myfloat(result.rmsep, 5, 2));
  filloptima();
  fillcalibrationrecon(*reconGrid, *arr, nmod, npal, result.xpal, false);
  fillcalibrationcrossval(*crossvalGrid, *arr, nmod, x, result.crossval);
}

void TwaForm::plot_x_vs_xhat() {
  if (!arr || busy->processing()) return;
  double r = 0;
  if (plotreconstruction(grc, *plottab.box, this, [this] { plot_x_vs_xhat(); }, *arr, x, result.xhat,
                         plottab.overlays(), r))
    plottab.r2Label->setText(mainForm->myfloat(r * r, 4, 2));
  else
    plottab.r2Label->clear();
}

void TwaForm::filloptima() {
  Tgrid& g = *optimaGrid;
  g.beginupdate();
  g.setcolcount(3);
  g.setrowcount(ntax + 1);
  g.clearcells(0, 0, 2, ntax);
  g.setcell(0, 0, QStringLiteral("Species"));
  g.setcell(1, 0, QStringLiteral("Optimum"));
  g.setcell(2, 0, QStringLiteral("Tolerance"));
  for (std::int32_t k = 1; k <= ntax; ++k) {
    g.setcell(0, k, arr->colnames.value(k));
    g.setcell(1, k, mainForm->myfloat(result.uhat[k], 4, 2));
    g.setcell(2, k, mainForm->myfloat(result.that[k], 4, 2));
  }
  g.endupdate();
}

}  // namespace vemra
