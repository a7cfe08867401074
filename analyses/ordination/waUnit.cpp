/*
 * Fits the weighted-averaging model to a selection and shows its errors, tables and plot.
 * execute() stores the selection in the members, and compute() hands copies of it to waanalysis on
 * the background task. The finished result then fills the labels and grids, and the plot is drawn
 * last. Toggling the check box refits the stored selection without fetching it again.
 */
#include "waUnit.h"

#include <QCheckBox>
#include <QLabel>

#include <kit/backgroundtask.h>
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
  task = new Tbackgroundtask(frame.busy);
  // A toggle during a run has to wait, since compute() returns at once while the window is busy.
  connect(tolwCheck, &QCheckBox::toggled, this, [this] { frame.busy->whenidle([this] { compute(); }); });
}

TwaForm::~TwaForm() { freegraph(grc); }

void TwaForm::execute() {
  Tcalibrationsplit split;
  TmyarrayP fresh = fetchcalibration(Tcalibrationkind::weightedaveraging, split, *this);
  if (!fresh) return;
  nmod = split.nmod;
  npal = split.npal;
  // Column 1 holds the observed values, so 13 columns mean 12 taxa.
  ntax = fresh->numcolumns - 1;
  y = calibrationtaxa(*fresh, 1, nmod + npal);
  x = TarrayD(nmod + 1);
  for (std::int32_t i = 1; i <= nmod; ++i) x[i] = fresh->arr[i][1];
  // Empties fresh, so everything read from it comes before this.
  arr = std::move(fresh);
  if (grc) reconstructiontitles(*grc, *arr);
  show();
  compute([this, split] { warnnodowncore(split); });
}

void TwaForm::compute(const std::function<void()>& plotted) {
  if (!arr || frame.busy->processing()) return;
  // The check box is read here, before the work moves to the background.
  task->startreporting(
      [yy = y, xx = x, nmod = nmod, npal = npal, ntax = ntax,
       tolw = tolwCheck->isChecked()](const Tbackgroundtask::Treporter& reporter) {
        return waanalysis(yy, xx, nmod, npal, ntax, tolw, [&reporter](int percent) { reporter.progress(percent); });
      },
      [this, plotted](Twaresult& found) {
        result = std::move(found);
        frame.rmseLabel->setText(calibrationvalue(result.rmse, 5, 2));
        frame.rmsepLabel->setText(calibrationvalue(result.rmsep, 5, 2));
        filloptima();
        fillcalibrationrecon(*frame.reconGrid, *arr, nmod, npal, result.xpal, false);
        fillcalibrationcrossval(*frame.crossvalGrid, *arr, nmod, x, result.crossval);
        // The plot follows once the window is idle again.
        frame.busy->whenidle([this, plotted] {
          if (plot_x_vs_xhat() && plotted) plotted();
        });
      });
}

bool TwaForm::plot_x_vs_xhat() {
  // Because of the busy test, compute() defers its call through whenidle; a direct one would draw
  // nothing and skip plotted().
  if (!arr || frame.busy->processing()) return false;
  return calibrationplot(frame.plottab, grc, this, [this] { plot_x_vs_xhat(); }, *arr, x, result.xhat,
                         [](double r2) { return myfloat(r2, 4, 2); });
}

void TwaForm::filloptima() {
  Tgrid& g = *frame.optimaGrid;
  g.beginupdate();
  g.setcolcount(3);
  // Row 0 holds the headings, so taxon k sits in row k.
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
