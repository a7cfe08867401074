/*
 * Tests points for alignment on a background task and shows the aligned ones in a table and as
 * line segments over the scatter plot. execute brings a new selection and compute reuses the held
 * pattern; both go through start, which reads the typed values. The hand-back replaces pattern,
 * radius, alpha and findings together, so the plot draws from a matching set.
 */
#include "pointalignUnit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <numerics/numbertext.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "pointpatternwindow.h"

namespace vemra {

namespace {

// What a run hands back: the aligned points and the table that lists them.
struct Talignrun {
  Tpointalign found;
  Tpreparedgrid table;
};

Tpreparedgrid aligntable(const Tpointalign& found, const TarrayD& x, const TarrayD& y) {
  Tpreparedgrid table =
      preparedtable({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("Angle")}, found.numlines);
  Tgrid& t = *table;
  for (std::int32_t k = 1; k <= found.numlines; ++k) {
    // The findings list only aligned points, so alignindex leads back to the coordinates.
    const std::int32_t i = found.alignindex[k];
    double degrees = found.theta[k] * 180 / std::numbers::pi;
    // Axis angles come as -90 to 90 degrees; -30 names the same axis as 150, which is what the
    // table lists.
    if (degrees < 0) degrees += 180;
    t.setcell(0, k, myfloat(x[i], 5, 2));
    t.setcell(1, k, myfloat(y[i], 5, 2));
    t.setcell(2, k, myfloat(degrees, 5, 2));
  }
  return table;
}

}  // namespace

TpointalignForm::TpointalignForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, tabbedframetraits(QStringLiteral("Point alignments"), QSize(459, 414), QStringLiteral("pointalign.html")),
            [this] { columnsplot(); },
            [](grcontext& g) {
              g.axes = true;
              g.xlabels = false;
            }) {
  radiusEdit = addtypedvalue(frame.optionsColumn, QStringLiteral("Radius:"));
  alphaEdit = addtypedvalue(frame.optionsColumn, QStringLiteral("Alpha:"));
  dispersionCheck = new QCheckBox(QStringLiteral("Dispersion filter"));
  frame.optionsColumn->addWidget(dispersionCheck);
  computeButton = addcomputebutton(frame.optionsColumn);
  frame.optionsColumn->addStretch();
  busy = addframebusystate(this, frame, {radiusEdit, alphaEdit, dispersionCheck, computeButton});
  task = new Tbackgroundtask(busy);
  // A click during a run waits until that run has ended, and compute then reads the boxes as they
  // stand.
  connect(computeButton, &QPushButton::clicked, this, [this] { busy->whenidle([this] { compute(); }); });
  alignmentGrid = frame.results->addgrid(QStringLiteral("Numbers"));
}

void TpointalignForm::execute() {
  auto selection = std::make_shared<Talignselection>();
  if (!takepointpattern(selection->columns, selection->pattern, false)) return;
  // start reads both boxes, so the defaults must be written before it is called; a rangex of 50
  // offers a radius of 5.
  alphaEdit->setText(floattostr(0.1));
  radiusEdit->setText(floattostr(selection->pattern.rangex / 10));
  start(selection);
}

void TpointalignForm::compute() {
  if (pattern.n == 0) return;
  start(nullptr);
}

// A null selection means the held pattern. A given one replaces it only in the hand-back, so an
// invalid number leaves points, table and plot as they were.
void TpointalignForm::start(const std::shared_ptr<Talignselection>& selection) {
  double r = 0, a = 0;
  // The radius is checked first, so with both boxes invalid only its message appears.
  if (!editnumber(radiusEdit->text(), r)) {
    dialogs().showerror(QStringLiteral("Invalid value for radius"));
    return;
  }
  if (!editnumber(alphaEdit->text(), a)) {
    dialogs().showerror(QStringLiteral("Invalid value for alpha"));
    return;
  }
  const Tpointpattern& points = selection ? selection->pattern : pattern;
  // points is a mere reference, so coordinates and count are captured by value for a run that
  // outlasts this call.
  task->start(
      [x = points.x, y = points.y, n = points.n, r, a, dispersion = dispersionCheck->isChecked()] {
        Talignrun run;
        run.found = pointalignments(x, y, n, r, a, dispersion);
        run.table = aligntable(run.found, x, y);
        return run;
      },
      [this, selection, r, a](Talignrun& run) {
        if (selection) {
          frame.newselection();
          columns = std::move(selection->columns);
          pattern = std::move(selection->pattern);
        }
        // The run's own radius is kept for drawing, since the box may have been edited in the
        // meantime.
        R = r;
        alpha = a;
        found = std::move(run.found);
        showprepared(*alignmentGrid, *run.table);
        columnsplot();
        frame.showwindow();
      });
}

void TpointalignForm::columnsplot() {
  if (pattern.n == 0) return;
  grcontext& g = frame.startgraph();
  updatescale(g);
  // Without aligned points this draws nothing and the plain scatter plot remains.
  for (std::int32_t k = 1; k <= found.numlines; ++k) {
    const std::int32_t i = found.alignindex[k];
    // The segment reaches R to both sides of its point: with R = 5 and angle 0, point (10, 20)
    // gets a line from (5, 20) to (15, 20).
    const double c = R * std::cos(found.theta[k]), s = R * std::sin(found.theta[k]);
    addline(g, pattern.x[i] - c, pattern.y[i] - s, pattern.x[i] + c, pattern.y[i] + s, 0, claBlue,
            TStrokeDash::Solid, -1);
  }
  plotxy(g, pattern.x, pattern.y, claBlack, false);
  autoscale(g, true, true);
  frame.endgraph();
}

}  // namespace vemra
