/*
 * Computes diversity profiles on a background task and shows them as a plot and a table. Each run
 * reads a shared constant selection and collects its results in a local struct; the form's fields
 * change only in the hand-back, which then redraws from them. The plot and the table do nothing
 * until a first run has set computed. haveboot tells whether limits exist for the held selection,
 * so the check box can hide and show them without a new bootstrap.
 */
#include "divfamilyUnit.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <cmath>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <graph/builders.h>
#include <graph/grouppalette.h>
#include <graph/paintbox.h>
#include <graph/viewport.h>
#include <numerics/series.h>
#include <platform/grid.h>

#include "rarefactframe.h"

#include "divfamily.h"

namespace vemra {

namespace {

// The profiles of a selection, with their bootstrap limits when asked for.
struct Tdivfamilyrun {
  // bootlo and boothi stay empty unless boot is true, so boot must be tested before they are
  // indexed.
  TarrayDD dxy, bootlo, boothi;
  bool boot = false;
};

}  // namespace

TdivfamilyForm::TdivfamilyForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(
          this,
          diversityframetraits(QStringLiteral("Diversity profiles"), QSize(381, 345), QStringLiteral("diversityprofiles.html")),
          [this] { columnsplot(); },
          [](grcontext& g) {
            g.axes = true;
            g.legend = true;
            g.mintick = 10;
            g.xlabeltext = QStringLiteral("alpha");
            g.ylabeltext = QStringLiteral("Diversity");
          }) {
  // Ticked, it computes the limits once per selection.
  bootCheck = addcheck(frame.optionsColumn, QStringLiteral("95% confidence"));
  frame.optionsColumn->addStretch();
  profileGrid = frame.results->addgrid(QStringLiteral("Numbers"));
  // The busy state must exist before the task, which is built on it.
  busy = addframebusystate(this, frame, {bootCheck});
  task = new Tbackgroundtask(busy);
  connect(bootCheck, &QCheckBox::toggled, this, [this] { bootCheckChange(); });
}

void TdivfamilyForm::execute() {
  // A refused or absent selection gives a null pointer, and returning here leaves the held results
  // untouched.
  TmyarrayP fresh = fetchaccepted([](const Tmyarray& a) {
    return a.numrows < 2 ? QStringLiteral("At least two rows must be selected") : QString();
  });
  if (!fresh) return;
  // Missing cells are filled before the table becomes shared and constant, because the worker and
  // later the window read the same object.
  imputecolmeans(fresh->arr);
  std::shared_ptr<const Tmyarray> selection = std::move(fresh);
  // The bootstrap's replicates run in parallel pieces, between which Stop
  // ends the run.
  task->startstoppable(
      [selection, boot = bootCheck->isChecked()](const Tbackgroundtask::Treporter& reporter) {
        const Tinterruptscope stoppable = reporter.checkscope();
        const Tmyarray& a = *selection;
        Tdivfamilyrun run;
        run.dxy = divfamilyprofiles(a.arr, a.numrows, a.numcolumns);
        // The tick is the one captured when the run started. It travels back with the results, so
        // haveboot describes what was computed even if the box has changed since.
        run.boot = boot;
        if (boot) divfamilybootstrap(a.arr, a.numrows, a.numcolumns, run.bootlo, run.boothi);
        return run;
      },
      [this, selection](Tdivfamilyrun& run) {
        // The selection, its sizes and its results are replaced together, before anything is
        // drawn. Mixing an old n with a new dxy would index the wrong columns.
        arr = selection;
        m = arr->numrows;
        n = arr->numcolumns;
        dxy = std::move(run.dxy);
        bootlo = std::move(run.bootlo);
        boothi = std::move(run.boothi);
        haveboot = run.boot;
        computed = true;
        columnsplot();
        fillgrid();
        frame.showwindow();
      });
}

void TdivfamilyForm::bootCheckChange() {
  // Only a tick without limits at hand starts a bootstrap; an untick, or a tick with limits
  // already held, just redraws.
  if (bootCheck->isChecked() && !haveboot)
    bootdivfamily();
  else
    columnsplot();
}

void TdivfamilyForm::bootdivfamily() {
  busy->whenidle([this] {
    // The state is tested again because it may have changed while this waited for the task. A run
    // of execute may have brought the limits with it, or the box may have been unticked, and then
    // a redraw is enough.
    if (!computed || haveboot || !bootCheck->isChecked()) return columnsplot();
    struct Tlimits {
      TarrayDD lo, hi;
    };
    task->startstoppable(
        [selection = arr](const Tbackgroundtask::Treporter& reporter) {
          // The lambda holds its own pointer to the selection, so the table outlives the run even
          // if arr is replaced.
          const Tinterruptscope stoppable = reporter.checkscope();
          Tlimits limits;
          divfamilybootstrap(selection->arr, selection->numrows, selection->numcolumns, limits.lo, limits.hi);
          return limits;
        },
        [this](Tlimits& limits) {
          bootlo = std::move(limits.lo);
          boothi = std::move(limits.hi);
          haveboot = true;
          columnsplot();
          fillgrid();
        },
        [this] {
          // Without the blocker, the untick would fire toggled and run bootCheckChange.
          const QSignalBlocker quiet(bootCheck);
          bootCheck->setChecked(false);
        });
  });
}

void TdivfamilyForm::columnsplot() {
  if (!computed) return;
  const bool limits = bootCheck->isChecked() && haveboot;
  grcontext& g = frame.startgraph();
  g.legend = true;
  TarrayCol palette;
  grouppalette(palette, n, g.discretecolorscheme);
  updatescale(g);
  g.legendstringlist = arr->colnames;
  g.legendcolors = TarrayCol(n + 1);
  TarrayD x(divfamilyorders + 1), y(divfamilyorders + 1), lo(divfamilyorders + 1), hi(divfamilyorders + 1);
  for (std::int32_t r = 1; r <= divfamilyorders; ++r) x[r] = divfamilyalpha(r);
  bool drawn = false;
  for (std::int32_t i = 1; i <= n; ++i) {
    const TalphaColor color = palette[i - 1];
    // Set before the skip below, so a sample without a profile still has its legend colour. The
    // palette counts from 0 and the legend colours from 1.
    g.legendcolors[i] = color;
    if (std::isnan(dxy[1][i])) continue;  // no profile
    drawn = true;
    for (std::int32_t r = 1; r <= divfamilyorders; ++r) y[r] = dxy[r][i];
    addpolyline(g, x, y, 2, color, TStrokeDash::Solid, false, -1);
    // A sample can have a profile but no limits: cells 0.2 and 0.3 give proportions, but their
    // total of 0.5 is too small to draw from.
    if (!limits || std::isnan(bootlo[1][i])) continue;
    for (std::int32_t r = 1; r <= divfamilyorders; ++r) {
      lo[r] = bootlo[r][i];
      hi[r] = boothi[r][i];
    }
    addpolyline(g, x, lo, 2, color, TStrokeDash::Dash, false, -1);
    addpolyline(g, x, hi, 2, color, TStrokeDash::Dash, false, -1);
  }
  autoscale(g, true, true);
  frame.plotBox->hint = drawn ? QString() : QStringLiteral("Every sample sums to 0,\nso no sample has a profile");
  frame.endgraph();
}

void TdivfamilyForm::fillgrid() {
  if (!computed) return;
  const auto f = [](double x) { return std::isnan(x) ? QString() : myfloat(x, 5, 2); };
  // The layout follows haveboot and not the tick, so unticking the box hides the limits in the
  // plot while the table keeps them.
  const std::int32_t per = haveboot ? 3 : 1;
  Tgrid& g = *profileGrid;
  g.beginupdate();
  g.setrowcount(divfamilyorders + 1);
  g.setcolcount(per * n + 1);
  g.clearcells(0, 0, per * n, divfamilyorders);
  g.setcell(0, 0, QStringLiteral("alpha"));
  for (std::int32_t r = 1; r <= divfamilyorders; ++r) g.setcell(0, r, f(divfamilyalpha(r)));
  for (std::int32_t i = 1; i <= n; ++i) {
    // Column 0 holds alpha. With limits, sample 2 starts at 3 * (2 - 1) + 1 = 4 and fills columns
    // 4 to 6; without them it has column 2 alone.
    const int c = per * (i - 1) + 1;
    g.setcell(c, 0, arr->colnames[i - 1]);
    for (std::int32_t r = 1; r <= divfamilyorders; ++r) g.setcell(c, r, f(dxy[r][i]));
    if (!haveboot) continue;
    g.setcell(c + 1, 0, QStringLiteral("Boot lo"));
    g.setcell(c + 2, 0, QStringLiteral("Boot hi"));
    for (std::int32_t r = 1; r <= divfamilyorders; ++r) {
      g.setcell(c + 1, r, f(bootlo[r][i]));
      g.setcell(c + 2, r, f(boothi[r][i]));
    }
  }
  g.endupdate();
}

}  // namespace vemra
