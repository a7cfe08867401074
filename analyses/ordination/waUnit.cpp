#include "waUnit.h"

#include <QCheckBox>
#include <QLabel>

#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/grid.h>

#include "reconstructionplot.h"

namespace vemra {

TwaForm::TwaForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Weighted average (WA)"));
  resize(720, 520);

  tolwCheck = new QCheckBox(QStringLiteral("Tol. weighted"));
  tolwCheck->setChecked(true);
  frame = calibrationframe(this, {tolwCheck}, QStringLiteral("wa.html"), grc, [this] { plot_x_vs_xhat(); });
  connect(tolwCheck, &QCheckBox::toggled, this, [this] {
    frame.busy->whenidle([this] {
      compute();
      plot_x_vs_xhat();
    });
  });
}

TwaForm::~TwaForm() { freegraph(grc); }

void TwaForm::execute() {
  if (frame.busy->processing()) return;
  Tcalibrationsplit split;
  TmyarrayP fresh = fetchcalibration(Tcalibrationkind::weightedaveraging, split, *this);
  if (!fresh) return;
  nmod = split.nmod;
  npal = split.npal;
  ntax = fresh->numcolumns - 1;
  y = calibrationtaxa(*fresh, 1, nmod + npal);
  x = TarrayD(nmod + 1);
  for (std::int32_t i = 1; i <= nmod; ++i) x[i] = fresh->arr[i][1];
  arr = std::move(fresh);
  if (grc) reconstructiontitles(*grc, *arr);
  show();
  compute();
  if (plot_x_vs_xhat()) warnnodowncore(split);
}

void TwaForm::compute() {
  if (!arr || frame.busy->processing()) return;
  const bool ran = frame.busy->run([&] {
    result = waanalysis(y, x, nmod, npal, ntax, tolwCheck->isChecked(), [this](int percent) { frame.busy->progress(percent); });
  });
  if (!ran) return;
  frame.rmseLabel->setText(calibrationvalue(result.rmse, 5, 2));
  frame.rmsepLabel->setText(calibrationvalue(result.rmsep, 5, 2));
  filloptima();
  fillcalibrationrecon(*frame.reconGrid, *arr, nmod, npal, result.xpal, false);
  fillcalibrationcrossval(*frame.crossvalGrid, *arr, nmod, x, result.crossval);
}

bool TwaForm::plot_x_vs_xhat() {
  if (!arr || frame.busy->processing()) return false;
  return calibrationplot(frame.plottab, grc, this, [this] { plot_x_vs_xhat(); }, *arr, x, result.xhat,
                         [](double r2) { return myfloat(r2, 4, 2); });
}

void TwaForm::filloptima() {
  Tgrid& g = *frame.optimaGrid;
  g.beginupdate();
  g.setcolcount(3);
  g.setrowcount(ntax + 1);
  g.clearcells(0, 0, 2, ntax);
  g.setcell(0, 0, QStringLiteral("Species"));
  g.setcell(1, 0, QStringLiteral("Optimum"));
  g.setcell(2, 0, QStringLiteral("Tolerance"));
  for (std::int32_t k = 1; k <= ntax; ++k) {
    g.setcell(0, k, arr->colnames.value(k));
    g.setcell(1, k, myfloat(result.uhat[k], 4, 2));
    g.setcell(2, k, myfloat(result.that[k], 4, 2));
  }
  g.endupdate();
}

}  // namespace vemra
