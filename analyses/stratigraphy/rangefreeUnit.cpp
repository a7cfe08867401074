/*
 * Shows, for each selected column, the gap ranks and bounds in a grid and the levels with their
 * range extensions in a plot. execute fetches the columns and computes all three confidence levels
 * in one background run; its hand-back stores columns and ranks together, then fills the grid and
 * plots. The radio buttons therefore only choose which stored level is drawn and never start a new
 * computation. Nothing is plotted until a first run has succeeded.
 */
#include "rangefreeUnit.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <graph/lines.h>
#include <graph/plot.h>
#include <graph/symbols.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>

namespace vemra {

namespace {

// One heading row and four rows for each of the three levels: 1 + 3 * 4 = 13.
constexpr int rangefreerows = 13;
const char* const rangefreerowcaptions[4] = {"Lower rank", "Upper rank", "Lower bound", "Upper bound"};
const char* const rangefreelevelcaptions[rangefreelevels] = {"C=0.5", "C=0.8", "C=0.95"};

QString rangefreebound(double x) { return myfloat(x, 6, 2); }

// The ranks of every column, or why there are none.
struct Trangefreerun {
  // Filled on the run. A non-empty refusal means that ranks holds nothing to show.
  std::vector<Trangefreecolumn> ranks;
  QString refusal;
};

}  // namespace

TrangefreeForm::TrangefreeForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("Distrib. free range conf. intervals"), QSize(381, 346),
                              QStringLiteral("rangefree.html")),
            [this] { columnsplot(); },
            [](grcontext& g) {
              g.axes = true;
              g.xlabels = true;
            }) {
  resize(540, 400);
  QVBoxLayout* level = frame.addgroup(QStringLiteral("Confidence level"));
  Radio50 = new QRadioButton(QStringLiteral("0.50"));
  Radio80 = new QRadioButton(QStringLiteral("0.80"));
  Radio95 = new QRadioButton(QStringLiteral("0.95"));
  // Checked before the signals are connected, so this does not call columnsplot.
  Radio50->setChecked(true);
  for (QRadioButton* radio : {Radio50, Radio80, Radio95}) {
    level->addWidget(radio);
    connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
      // A change of choice toggles two buttons, one off and one on; plotting only for the checked
      // one draws once.
      if (checked) columnsplot();
    });
  }
  setdisplayonly({Radio50, Radio80, Radio95});
  frame.optionsColumn->addStretch();
  rangeGrid = frame.results->addgrid(QStringLiteral("Numbers"));
  rangeGrid->setfixedcols(2);
  frame.plottablast();
  busy = addframebusystate(this, frame);
  task = new Tbackgroundtask(busy);
}

void TrangefreeForm::execute() {
  // The shared pointer is captured by the run and by its hand-back, so the columns stay alive
  // until both are done, whatever the window holds meanwhile.
  std::shared_ptr<const Tcolumns> selection = fetchcolumns();
  if (!selection) return;
  task->start(
      [selection] {
        Trangefreerun run;
        if (!rangefreeranks(*selection, run.ranks))
          run.refusal = QStringLiteral("At least 6 levels must be given in each column");
        return run;
      },
      [this, selection](Trangefreerun& run) {
        // On a refusal the hand-back returns before any member changes, so the grid, plot and
        // stored data still belong together.
        if (!showrunboxes({}, run.refusal)) return;
        // Both members must be set before fillgrid and columnsplot, which read the names from
        // columns and the numbers from ranks by the same index.
        columns = selection;
        ranks = std::move(run.ranks);
        fillgrid();
        columnsplot();
        frame.showwindow();
      });
}

void TrangefreeForm::fillgrid() {
  Tgrid& g = *rangeGrid;
  const int cols = columns->numcolumns;
  g.beginupdate();
  g.setcolcount(cols + 2);
  g.setrowcount(rangefreerows);
  g.clearcells(0, 0, cols + 1, rangefreerows - 1);
  for (int level = 0; level < rangefreelevels; ++level) {
    // Each level takes four rows below the heading, so C=0.8 (level 1) starts at row 5 and C=0.95
    // at row 9.
    g.setcell(0, 1 + 4 * level, QLatin1String(rangefreelevelcaptions[level]));
    for (int k = 0; k < 4; ++k) g.setcell(1, 1 + 4 * level + k, QLatin1String(rangefreerowcaptions[k]));
  }
  const QString none = QStringLiteral("*");
  for (int c = 0; c < cols; ++c) {
    const Trangefreecolumn& r = ranks[static_cast<std::size_t>(c)];
    const int N = r.N;
    g.setcell(c + 2, 0, columns->columnlist[static_cast<std::size_t>(c)]->name);
    for (int level = 0; level < rangefreelevels; ++level) {
      const int top = 1 + 4 * level;
      // A missing rank is marked -1 below and N above; the bounds themselves are not tested here.
      const bool lower = r.lowerrank[level] != -1, upper = r.upperrank[level] != N;
      // The ranks count from 0 but are shown from 1, so a stored 0 appears as 1. A missing upper
      // bound shows an asterisk, while a missing lower one shows 0, the least a gap can be.
      g.setcell(c + 2, top, lower ? QString::number(r.lowerrank[level] + 1) : none);
      g.setcell(c + 2, top + 1, upper ? QString::number(r.upperrank[level] + 1) : none);
      g.setcell(c + 2, top + 2, lower ? rangefreebound(r.lower[level]) : QStringLiteral("0"));
      g.setcell(c + 2, top + 3, upper ? rangefreebound(r.upper[level]) : none);
    }
  }
  g.endupdate();
}

void TrangefreeForm::columnsplot() {
  if (!columns) return;
  // The index follows rangefreeconfidences: 0 for 0.5, 1 for 0.8 and 2 for 0.95.
  const int level = Radio95->isChecked() ? 2 : Radio80->isChecked() ? 1 : 0;
  grcontext& g = frame.startgraph();
  const int cols = columns->numcolumns;
  g.xlabelstringlist.clear();
  for (int c = 0; c < cols; ++c) g.xlabelstringlist << columns->columnlist[static_cast<std::size_t>(c)]->name;
  g.M = cols;
  updatescale(g);
  // Columns are drawn at x = 1, 2 and so on, while ranks counts from 0.
  for (int c = 1; c <= cols; ++c) {
    const Trangefreecolumn& r = ranks[static_cast<std::size_t>(c - 1)];
    for (std::ptrdiff_t k = 1; k < r.levels.length(); ++k) adddot(g, c, r.levels[k], 1, claBlack);
    const double lower = r.lower[level], upper = r.upper[level];
    const double bottom = r.minlevel, top = r.maxlevel;
    const auto tick = [&g, c](double y) { addline(g, c - 0.1, y, c + 0.1, y, 2, claBlack, TStrokeDash::Solid, -1); };
    const auto stem = [&g, c](double y1, double y2) { addline(g, c, y1, c, y2, 2, claBlack, TStrokeDash::Solid, -1); };
    // The bounds extend the observed range outwards at both ends. Without a lower bound, lower is
    // 0 and the tick falls on the outermost level itself.
    tick(bottom - lower);
    tick(top + lower);
    // Gaps of sorted levels are not negative, so the sign alone tells a real bound from the mark
    // -1.
    if (upper >= 0) {
      tick(bottom - upper);
      tick(top + upper);
      stem(bottom - lower, bottom - upper);
      stem(top + lower, top + upper);
    } else {
      // With no upper bound the stem has no closing tick and runs on by half the lower bound: for
      // bottom = 10 and lower = 2 it goes from 8 to 7. If lower is 0 too, it has no length.
      stem(bottom - lower, bottom - 1.5 * lower);
      stem(top + lower, top + 1.5 * lower);
    }
  }
  autoscale(g, true, true);
  // Set after autoscale so that it replaces the fitted x range and leaves one unit free on each
  // side of the columns.
  setaxisrange(g, false, 0, cols + 1);
  updatescale(g);
  frame.endgraph();
}

}  // namespace vemra
