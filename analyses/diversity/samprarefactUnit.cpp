/*
 * Computes the sample rarefaction of an accepted selection on a background task and shows it as a
 * curve and a table. execute() starts the task, and its hand-back stores the table and the result
 * together, sets computed, then draws both views. columnsplot() and fillgrid() work from the
 * stored result alone and return at once until computed is set, so a changed sigma choice refills
 * the table without a new computation.
 */
#include "samprarefactUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <graph/bands.h>
#include <graph/builders.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>

#include "rarefactframe.h"

namespace vemra {
TsamprarefactForm::TsamprarefactForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(
          this, rarefactframetraits(QStringLiteral("Sample rarefaction"), QStringLiteral("samprarefact.html")),
          [this] { columnsplot(); },
          [](grcontext& g) {
            g.axes = true;
            g.xlabeltext = QStringLiteral("Samples");
            g.filledpoly = true;
          }) {
  confCheck = frame.addoption(QStringLiteral("95% confidence"), true);
  extraCheck = frame.addoption(QStringLiteral("Extrapolate"));
  frame.optionsColumn->addStretch();

  gridCombo = addsigmagrid(frame, rarefactionGrid);
  busy = addframebusystate(this, frame);
  task = new Tbackgroundtask(busy);
  connect(gridCombo, &QComboBox::currentIndexChanged, this, [this] { fillgrid(); });
}

void TsamprarefactForm::execute() {
  std::shared_ptr<const Tmyarray> selection = fetchaccepted([](const Tmyarray& a) {
    return a.numrows < 2 || a.numcolumns < 2 ? QStringLiteral("Need at least two rows (taxa) and two columns (samples)")
                                             : QString();
  });
  if (!selection) return;
  // The task's lambda holds its own shared pointer, which keeps the table alive while it is read
  // even if arr is replaced in the meantime.
  task->start([selection] { return samprarefaction(selection->arr, selection->numrows, selection->numcolumns); },
              [this, selection](Tsamprarefaction& found) {
                arr = selection;
                result = std::move(found);
                computed = true;
                columnsplot();
                fillgrid();
                frame.showwindow();
              });
}

void TsamprarefactForm::columnsplot() {
  if (!computed) return;
  grcontext& g = frame.startgraph();
  g.ylabeltext = confCheck->isChecked() ? QStringLiteral("Taxa (95% confidence)") : QStringLiteral("Taxa");
  updatescale(g);
  // tau and sigma have entries 1..4H, so either choice stays in range: with H = 5 the curve ends
  // at 5 or at 20 samples.
  const std::int32_t n = extraCheck->isChecked() ? 4 * result.H : result.H;
  TarrayD x(n + 1), y(n + 1), lo(n + 1), hi(n + 1);
  for (std::int32_t h = 1; h <= n; ++h) {
    x[h] = h;
    y[h] = result.tau[h];
    // 1.96 standard deviations to each side hold 95% of a normal distribution.
    lo[h] = y[h] - 1.96 * result.sigma[h];
    hi[h] = y[h] + 1.96 * result.sigma[h];
  }
  addpolyline(g, x, y, 2, claRed, TStrokeDash::Solid, false, -1);
  if (confCheck->isChecked()) addband(g, x, lo, hi, claBlue, claBlue, false, 2);
  autoscale(g, false, true);
  frame.endgraph();
}

void TsamprarefactForm::fillgrid() {
  if (!computed) return;
  Tgrid& grid = *rarefactionGrid;
  const std::int32_t H = result.H;
  // Combo entries 0, 1 and 2 become 1, 2 and 0 sigmas; 0 leaves out the third column.
  const int sigmas = gridCombo->currentIndex() == 2 ? 0 : gridCombo->currentIndex() + 1;
  const auto number = [](double x) { return myfloat(x, 5, 2); };
  grid.beginupdate();
  grid.setcolcount(sigmas == 0 ? 2 : 3);
  grid.setrowcount(4 * H + 1);
  // Rows beyond H get no error below, so without this clearing they could keep the text of an
  // earlier result with more samples.
  grid.clearcells(0, 0, grid.colcount() - 1, 4 * H);
  grid.setcell(0, 0, QStringLiteral("Samples"));
  grid.setcell(1, 0, QStringLiteral("Taxa"));
  if (sigmas > 0) grid.setcell(2, 0, sigmas == 2 ? QStringLiteral("Std.err 2s") : QStringLiteral("Std.err 1s"));
  for (std::int32_t r = 1; r <= 4 * H; ++r) {
    grid.setcell(0, r, QString::number(r));
    grid.setcell(1, r, number(result.tau[r]));
    // The table gives errors up to row H, while the plotted band also covers the extrapolated
    // part.
    if (sigmas > 0 && r <= H) grid.setcell(2, r, number(result.sigma[r] * sigmas));
  }
  grid.endupdate();
}

}  // namespace vemra
