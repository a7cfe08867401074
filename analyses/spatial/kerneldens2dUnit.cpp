/*
 * Runs the density window from point selection to finished plot. execute() takes the points and
 * proposes settings, compute() checks the edits and starts the task, and the task's finish handler
 * stores the grid, draws it and fills the table. The members grid, area, M and N belong together
 * and are replaced in that handler alone, while computed says whether they fit the current points.
 * Later redraws come through columnsplot(), which holds back while the task runs or computed is
 * false.
 */
#include "kerneldens2dUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

#include <graph/builders.h>
#include <graph/contours.h>
#include <graph/matriximage.h>
#include <graph/overlays.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/resulthint.h>
#include <kit/serieswindow.h>
#include <kit/windowkit.h>
#include <numerics/geometry.h>
#include <numerics/numbertext.h>
#include <numerics/series.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "gridcrop.h"
#include "pointpatternwindow.h"

namespace vemra {

namespace {

// Takes the edit's number into value; false after the message otherwise.
bool takedensityvalue(const QLineEdit* edit, double& value, const QString& message, bool valid(double)) {
  // Parsing goes into a local first, so a refused entry leaves value as the caller set it.
  double v = 0;
  if (!editnumber(edit->text(), v) || !valid(v)) {
    dialogs().showerror(message);
    return false;
  }
  value = v;
  return true;
}

}  // namespace

Tkerneldens2dForm::Tkerneldens2dForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("Kernel density map"), QSize(510, 510), QStringLiteral("kerneldens2d.html")),
            [this] { columnsplot(); }, [](grcontext& g) { g.axes = true; }) {
  sethint(frame.plotBox, QString::fromLatin1(computehint));
  functionCombo = addcombo(frame.optionsColumn, QStringLiteral("Kernel function"));
  // The order of the items has to follow Tdensitykernel, because compute() casts the combo index
  // straight to that enum: index 2 is triangular in both.
  functionCombo->addItems(
      {QStringLiteral("Gaussian"), QStringLiteral("Paraboloid"), QStringLiteral("Triangular"), QStringLiteral("Uniform")});
  radiusEdit = addtypedvalue(frame.optionsColumn, QStringLiteral("Radius:"));
  // A minimum of 10 nodes each way also keeps the spacing divisors N - 1 and M - 1 of the grid
  // above 0.
  columnNumberBox = addspin(frame.optionsColumn, QStringLiteral("Columns:"), 10, 1000, 100);
  rowNumberBox = addspin(frame.optionsColumn, QStringLiteral("Rows:"), 10, 1000, 100);
  xminEdit = addtypedvalue(frame.optionsColumn, QStringLiteral("X min:"));
  xmaxEdit = addtypedvalue(frame.optionsColumn, QStringLiteral("X max:"));
  yminEdit = addtypedvalue(frame.optionsColumn, QStringLiteral("Y min:"));
  ymaxEdit = addtypedvalue(frame.optionsColumn, QStringLiteral("Y max:"));
  computeButton = addcomputebutton(frame.optionsColumn);
  connect(computeButton, &QPushButton::clicked, this, [this] { compute(); });
  dataCheck = frame.addoption(QStringLiteral("Data points"));
  labelsCheck = frame.addoption(QStringLiteral("Labels"));
  convexhullCheck = frame.addoption(QStringLiteral("Convex hulls"));
  contourCheck = frame.addoption(QStringLiteral("Contours"));
  cropCheck = frame.addoption(QStringLiteral("Crop to points"));
  densityGrid = frame.results->addgrid(QStringLiteral("Numbers"));
  // With no fixed rows or columns, cell (0, 0) is free for the first node, which is where
  // filltable() puts it.
  densityGrid->setfixedrows(0);
  densityGrid->setfixedcols(0);
  // Sets busy and task, which execute() and compute() use without a check, so it has to happen
  // before either can run.
  std::tie(busy, task) = finishpatternwindow(this, frame,
                                             {functionCombo, radiusEdit, columnNumberBox, rowNumberBox, xminEdit,
                                              xmaxEdit, yminEdit, ymaxEdit, computeButton});
}

// Looks up the sheet row of each point and takes its group, colour and name from there. Points
// without such a row still get an entry (group 0, black, empty name), so the three lists stay in
// step with the points 1..n.
void Tkerneldens2dForm::pointrows(const Tcolumns& c) {
  groups.setlength(0);
  groups.setlength(pattern.n + 1);
  colors.setlength(0);
  colors.setlength(pattern.n + 1);
  labels.clear();
  for (std::int32_t k = 1; k <= pattern.n; ++k) {
    const std::int32_t row = pointrow(c, pattern, k, c.gridrows);
    const std::int32_t grouprow = pointrow(c, pattern, k, c.group1rows);
    groups[k] = grouprow > 0 ? c.group1nums[grouprow] : 0;
    // The bounds differ because the lists do: rowcolors is indexed by the row itself, so row must
    // stay below its length, while rownames starts at 0, so sheet row 5 has its name at index 4.
    colors[k] = row > 0 && row < c.rowcolors.length() ? c.rowcolors[row] : claBlack;
    labels << (row > 0 && row <= c.rownames.size() ? c.rownames[row - 1] : QString());
  }
}

void Tkerneldens2dForm::execute() {
  // A refusal returns before anything is reset, so computed and the earlier grid stay valid for
  // the earlier points.
  if (!takepointpattern(*busy, columns, pattern, false)) return;
  // From here on the old grid no longer matches the points; clearing the flag keeps columnsplot()
  // from drawing the two together.
  computed = false;
  pointrows(*columns);
  // The proposed radius is a twentieth of the x range: points spread over 100 units get 5.
  radiusEdit->setText(myfloat(pattern.rangex / 20, 4, 2));
  const Tdensityarea proposal = densityproposal(pattern.x, pattern.y, pattern.n);
  xminEdit->setText(myfloat(proposal.minx, 5, 2));
  xmaxEdit->setText(myfloat(proposal.maxx, 5, 2));
  yminEdit->setText(myfloat(proposal.miny, 5, 2));
  ymaxEdit->setText(myfloat(proposal.maxy, 5, 2));
  // The hull is worked out once per selection; drawdensity() reuses it for cropping the map and
  // the contours.
  convexhull(pattern.x, pattern.y, convexx, convexy, sheethulltolerance);
  frame.plotBox->bitmap.fill(Qt::white);
  frame.plotBox->update();
  frame.showwindow();
}

void Tkerneldens2dForm::compute() {
  if (pattern.n == 0 || busy->processing()) return;
  double r = 0;
  Tdensityarea a;
  // The chain stops at the first invalid edit, so one message appears at a time and the task does
  // not start.
  if (!takedensityvalue(radiusEdit, r, QStringLiteral("Invalid value for radius"), [](double v) { return v > 0; }) ||
      !takedensityvalue(xminEdit, a.minx, QStringLiteral("Invalid value for X min"), [](double) { return true; }) ||
      !takedensityvalue(xmaxEdit, a.maxx, QStringLiteral("Invalid value for X max"), [](double) { return true; }) ||
      !takedensityvalue(yminEdit, a.miny, QStringLiteral("Invalid value for Y min"), [](double) { return true; }) ||
      !takedensityvalue(ymaxEdit, a.maxy, QStringLiteral("Invalid value for Y max"), [](double) { return true; }))
    return;
  // Equal limits are refused too, as the nodes would then all share one x.
  if (a.maxx <= a.minx) {
    dialogs().showerror(QStringLiteral("Invalid value for X max"));
    return;
  }
  if (a.maxy <= a.miny) {
    dialogs().showerror(QStringLiteral("Invalid value for Y max"));
    return;
  }
  const std::int32_t rows = rowNumberBox->value(), cols = columnNumberBox->value();
  const auto kernel = static_cast<Tdensitykernel>(functionCombo->currentIndex());
  // The first lambda captures x, y and the settings but not the form, so the calculation does not
  // depend on members or edits that change meanwhile. The second one does use the form and takes
  // over the result, together with the area and size it was started with.
  task->startreporting(
      [x = pattern.x, y = pattern.y, n = pattern.n, kernel, r, a, rows, cols](const Tbackgroundtask::Treporter& reporter) {
        TarrayDD found;
        kerneldens(x, y, n, kernel, r, a, rows, cols, found, [&reporter](int percent) { reporter.progress(percent); });
        return found;
      },
      [this, a, rows, cols](TarrayDD& found) {
        // All four have to be in place before drawdensity() and filltable(), which take their loop
        // limits and axis limits from them.
        grid = std::move(found);
        area = a;
        M = rows;
        N = cols;
        computed = true;
        frame.buttons->graphButton->setEnabled(true);
        drawdensity();
        filltable();
      });
}

void Tkerneldens2dForm::columnsplot() {
  if (computed && !busy->processing()) drawdensity();  // while busy the plot waits for the new grid
}

void Tkerneldens2dForm::drawdensity() {
  // The range comes from the uncropped grid, so the colours keep their meaning when cropping is
  // switched on or off.
  const Tvaluerange range = presentrange(grid, M, N);
  // Has to be read before startgraph(), after which the graph exists in any case.
  const bool fresh = !frame.grc;
  grcontext& g = frame.startgraph();
  // Contour levels are proposed for a new graph only; densities from 0 to 5 give steps of 0.5.
  // Later redraws keep the levels that the graph holds.
  if (fresh) {
    g.contourmin = range.lo;
    g.contourspace = (range.hi - range.lo) / 10;
  }
  updatescale(g);
  g.xlabels = false;
  const bool crop = cropCheck->isChecked();
  const TarrayDD shown = crop ? croptohull(grid, {M, N, area.minx, area.maxx, area.miny, area.maxy}, convexx, convexy) : grid;
  if (contourCheck->isChecked())
    plotcontours(g, grid, area.minx, area.miny, area.maxx, area.maxy, missingvalue, crop, convexx, convexy,
                 g.colorscheme == 0 ? claBlack : claBlue);
  addmatrix(g, shown, area.minx, area.miny, area.maxx, area.maxy, 0, 0, true);
  g.colorscale = true;
  g.colorscalemin = range.lo;
  g.colorscalemax = range.hi;
  g.colorscaletitle = QStringLiteral("Density");
  if (dataCheck->isChecked()) plotxy(g, pattern.x, pattern.y, g.colorscheme == 1 ? claRed : claBlack, false);
  plotrowlabels(g, pattern.x, pattern.y, g.colorscheme == 0 ? claBlack : claRed, labels, labelsCheck->isChecked(),
                false);
  if (convexhullCheck->isChecked()) plothulls(g, pattern.x, pattern.y, groups, columns->numgroups1, colors, false);
  // Set after the plot calls, so the axes span exactly the computed area whatever scale those
  // calls left behind.
  g.xscalestart = area.minx;
  g.xscaleend = area.maxx;
  g.yscalestart = area.miny;
  g.yscaleend = area.maxy;
  updatescale(g);
  frame.endgraph();
}

void Tkerneldens2dForm::filltable() {
  const QChar separator = decimalseparator();
  Tgrid& t = *densityGrid;
  // A grid of 1000 by 1000 nodes writes a million cells, hence the single update bracket around
  // the loop.
  t.beginupdate();
  t.setcolcount(N);
  t.setrowcount(M);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) t.setcell(j - 1, i - 1, generalfloattext(grid[i][j], 6, 2, separator));
  t.endupdate();
}

}  // namespace vemra
