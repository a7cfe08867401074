#include "waPLSUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <app/mainUnit.h>
#include <app/windowkit.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <plots/plotpage.h>

#include "reconstructionplot.h"

namespace vemra {

TwaPLSForm::TwaPLSForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("WA-PLS"));
  resize(720, 520);

  results = new Tresultarea(this);
  plottab = calibrationplotpage(this);
  QVBoxLayout* c = plottab.column;
  ncompSpin = new QSpinBox;
  ncompSpin->setRange(1, 20);
  ncompSpin->setValue(1);
  c->insertWidget(0, new QLabel(QStringLiteral("Components:")));
  c->insertWidget(1, ncompSpin);
  rmseLabel = calibrationvaluelabel(c, QStringLiteral("RMSE:"));
  rmsepLabel = calibrationvaluelabel(c, QStringLiteral("RMSEP:"));
  c->addStretch();
  results->addpage(plottab.page, QStringLiteral("Plot"), [this] { return plottab.box->bitmap; });
  optimaGrid = results->addgrid(QStringLiteral("Optima"));
  reconGrid = results->addgrid(QStringLiteral("Reconstructions"));
  crossvalGrid = results->addgrid(QStringLiteral("Cross validation"));

  buttons = new Tstandardbuttons(this, results, QStringLiteral("wapls.html"));
  buttons->setgraphsettings(graphsettings(grc));
  busy = new Tbusystate(this, QList<QWidget*>{buttons->closeButton, ncompSpin});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(ncompSpin, &QSpinBox::valueChanged, this, [this] { busy->whenidle([this] { compute(); }); });
  for (QCheckBox* box : {plottab.labelsCheck, plottab.ellipseCheck, plottab.convexCheck})
    connect(box, &QCheckBox::toggled, this, [this] { busy->whenidle([this] { plot_x_vs_xhat(); }); });
}

TwaPLSForm::~TwaPLSForm() { freegraph(grc); }

bool TwaPLSForm::run(const Tmyarray& data, const TarrayDD& yy, const TarrayD& xx, const Tcalibrationsplit& split,
                     std::int32_t p, Twaplsresult& fit, Twaplsbootstrap& boot) {
  const std::int32_t taxa = data.numcolumns - 1;
  {
    Tbusystate::Trun running(*busy);
    const auto half = [this](int base) { return [this, base](int percent) { busy->progress(base + percent / 2); }; };
    fit = waplsanalysis(yy, xx, split.nmod, split.npal, taxa, p, half(0));
    if (fit.fitted && split.npal > 0)
      boot = waplsbootstrap(yy, xx, split.nmod, split.npal, taxa, p, waplscycles, half(50));
  }
  if (!fit.fitted) {
    dialogs().showerror(QStringLiteral("WA-PLS failed: singular matrix - reduce the number of components"));
    return false;
  }
  if (boot.singular)
    dialogs().showwarning(QStringLiteral("Bootstrap stopped: singular matrix - reduce the number of components"));
  return true;
}

void TwaPLSForm::execute() {
  if (busy->processing()) return;
  Tcalibrationsplit split;
  TmyarrayP fresh = fetchcalibration(false, split);
  if (!fresh) return;
  const QString refusal = calibrationtotalrefusal(*fresh, split.nmod);
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  TarrayDD yy = calibrationtaxa(*fresh, 1, split.nmod + split.npal);
  TarrayD xx(split.nmod + 1);
  for (std::int32_t i = 1; i <= split.nmod; ++i) xx[i] = fresh->arr[i][1];
  Twaplsresult fit;
  Twaplsbootstrap boot;
  if (!run(*fresh, yy, xx, split, ncompSpin->value(), fit, boot)) {
    const QSignalBlocker quiet(ncompSpin);
    if (arr) ncompSpin->setValue(ncomp);
    return;
  }
  nmod = split.nmod;
  npal = split.npal;
  ntax = fresh->numcolumns - 1;
  ncomp = ncompSpin->value();
  y = std::move(yy);
  x = std::move(xx);
  result = std::move(fit);
  arr = std::move(fresh);
  show();
  showresults(boot);
}

void TwaPLSForm::compute() {
  if (!arr || busy->processing()) return;
  Twaplsresult fit;
  Twaplsbootstrap boot;
  const Tcalibrationsplit split{nmod, npal, npal == 0, {}};
  if (!run(*arr, y, x, split, ncompSpin->value(), fit, boot)) {
    const QSignalBlocker quiet(ncompSpin);
    ncompSpin->setValue(ncomp);
    return;
  }
  ncomp = ncompSpin->value();
  result = std::move(fit);
  showresults(boot);
}

void TwaPLSForm::showresults(const Twaplsbootstrap& boot) {
  rmseLabel->setText(generalfloattext(result.rmse, 5, 2, localedecimalseparator()));
  rmsepLabel->setText(generalfloattext(result.rmsep, 5, 2, localedecimalseparator()));
  Tgrid& g = *optimaGrid;
  g.beginupdate();
  g.setcolcount(2);
  g.setrowcount(ntax + 1);
  g.clearcells(0, 0, 1, ntax);
  g.setcell(0, 0, QStringLiteral("Species"));
  g.setcell(1, 0, QStringLiteral("u hat"));
  for (std::int32_t k = 1; k <= ntax; ++k) {
    g.setcell(0, k, arr->colnames.value(k));
    g.setcell(1, k, mainForm->myfloat(result.uhat[k], 4, 2));
  }
  g.endupdate();
  fillcalibrationrecon(*reconGrid, *arr, nmod, npal, result.xpal, true);
  if (!boot.singular && npal > 0) {
    reconGrid->beginupdate();
    for (std::int32_t j = 1; j <= npal; ++j) reconGrid->setcell(2, j, calibrationvalue(boot.rmsep[j], 4, 2));
    reconGrid->endupdate();
  }
  fillcalibrationcrossval(*crossvalGrid, *arr, nmod, x, result.crossval);
  plot_x_vs_xhat();
}

void TwaPLSForm::plot_x_vs_xhat() {
  if (!arr || busy->processing()) return;
  double r = 0;
  if (plotreconstruction(grc, *plottab.box, this, [this] { plot_x_vs_xhat(); }, *arr, x, result.xhat,
                         plottab.overlays(), r))
    plottab.r2Label->setText(mainForm->myfloat(r * r, 4, 2));
  else
    plottab.r2Label->clear();
}

}  // namespace vemra
