/*
 * Runs the SHE analysis of an accepted selection on a background task and shows its three series
 * as a plot and a table. The worker returns either the series or a refusal text in one Tsherun.
 * The hand-back replaces arr, n and she together only when the run is accepted, then draws both
 * views. Those read the stored series and return at once until computed is set.
 */
#include "sheUnit.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <graph/builders.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>

#include "rarefactframe.h"

namespace vemra {

namespace {

// The pooled series of a selection, or why there are none.
struct Tsherun {
  // Stays empty when refusal has text, since shepooled() fills it only on success.
  Tshe she;
  QString refusal;
};

}  // namespace

TsheForm::TsheForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(
          this,
          diversityframetraits(QStringLiteral("SHE analysis"), QSize(381, 345), QStringLiteral("she.html")),
          [this] { columnsplot(); },
          [](grcontext& g) {
            g.axes = true;
            g.legend = true;
          }) {
  lognCheck = frame.addoption(QStringLiteral("Log n"));
  flipCheck = frame.addoption(QStringLiteral("Flip axes"));
  frame.optionsColumn->addStretch();
  sheGrid = frame.results->addgrid(QStringLiteral("Numbers"));
  busy = addframebusystate(this, frame);
  task = new Tbackgroundtask(busy);
}

void TsheForm::execute() {
  std::shared_ptr<const Tmyarray> selection = fetchaccepted([](const Tmyarray& a) {
    if (a.numcolumns < 2) return QStringLiteral("At least two columns must be selected");
    if (a.numrows < 2) return QStringLiteral("At least two rows must be selected");
    return QString();
  });
  if (!selection) return;
  task->start(
      [selection] {
        // The worker only carries the refusal as text; the message is left to the hand-back, which
        // deals with the window.
        Tsherun run;
        run.refusal = shepooled(selection->arr, selection->numrows, selection->numcolumns, run.she);
        return run;
      },
      [this, selection](Tsherun& run) {
        // Returning here, before the first assignment, is what keeps the earlier results and their
        // views consistent with each other.
        if (!showrunboxes({}, run.refusal)) return;
        arr = selection;
        // fillgrid() takes its row count from n, so n has to change together with she.
        n = arr->numcolumns;
        she = std::move(run.she);
        computed = true;
        columnsplot();
        fillgrid();
        frame.showwindow();
      });
}

void TsheForm::columnsplot() {
  if (!computed) return;
  const bool logn = lognCheck->isChecked(), flip = flipCheck->isChecked();
  grcontext& g = frame.startgraph();
  g.legend = true;
  (flip ? g.xlabeltext : g.ylabeltext) = QStringLiteral("Diversity");
  g.legendstringlist = QStringList{QStringLiteral("ln S"), QStringLiteral("ln E"), QStringLiteral("H")};
  // The colours are indexed from 1, so slot 0 is unused and slots 1..3 follow the order of the
  // three legend texts.
  g.legendcolors = TarrayCol(4);
  g.legendcolors[1] = claBlack;
  g.legendcolors[2] = claBlue;
  g.legendcolors[3] = claRed;
  updatescale(g);
  (flip ? g.ylabeltext : g.xlabeltext) = logn ? QStringLiteral("ln N") : QStringLiteral("N");
  const TarrayD& x = logn ? she.lnnvec : she.nvec;
  // The order here differs from the legend's, so each curve must keep the colour its text has
  // there: ln S black, H red, ln E blue.
  const std::pair<const TarrayD*, TalphaColor> series[] = {
      {&she.lnsvec, claBlack}, {&she.hvec, claRed}, {&she.lnevec, claBlue}};
  for (const auto& [y, color] : series) {
    // The line and the data points are separate items, and both need the same flip to coincide.
    addpolyline(g, x, *y, 2, color, TStrokeDash::Solid, flip, -1);
    plotxy(g, x, *y, color, flip);
  }
  // Only the diversity axis is rounded; the N axis keeps the data's range.
  autoscale(g, flip, !flip);
  frame.endgraph();
}

void TsheForm::fillgrid() {
  if (!computed) return;
  const auto f = [](double x) { return myfloat(x, 5, 2); };
  Tgrid& grid = *sheGrid;
  grid.beginupdate();
  grid.setcolcount(6);
  grid.setrowcount(n + 1);
  const char* headers[] = {"Sample", "N", "ln N", "ln S", "H", "ln E"};
  for (int c = 0; c < 6; ++c) grid.setcell(c, 0, QLatin1String(headers[c]));
  for (std::int32_t i = 1; i <= n; ++i) {
    grid.setcell(0, i, QString::number(i));
    // N is a sum of truncated counts and so a whole number, which is why it is shown without
    // decimals.
    grid.setcell(1, i, QString::number(static_cast<std::int64_t>(she.nvec[i])));
    grid.setcell(2, i, f(she.lnnvec[i]));
    grid.setcell(3, i, f(she.lnsvec[i]));
    grid.setcell(4, i, f(she.hvec[i]));
    grid.setcell(5, i, f(she.lnevec[i]));
  }
  grid.endupdate();
}

}  // namespace vemra
