/*
 * Builds the smoothers window and keeps its plot and number list in step with the chosen options.
 * execute fetches a column and resets the options, then start copies the options and runs
 * smoothseries on the background task. The hand-back stores the selection, the original and the
 * smoothed series together, and columnsplot and fillgrid show them. Changing a smoothing option
 * goes through compute, which calls start again with the stored selection, while the display check
 * boxes only redraw.
 */
#include "smoothUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include <graph/builders.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/numberbox.h>

#include "onecolumnwindow.h"
#include "smooth.h"

namespace vemra {

namespace {

// Counts from 1 because slot 0 of a series is not data.
std::int32_t presentvalues(const TarrayD& v) {
  std::int32_t count = 0;
  for (std::ptrdiff_t i = 1; i < v.length(); ++i) count += !ismissing(v[i]);
  return count;
}

}  // namespace

TsmoothForm::TsmoothForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing destroys the window, so it has to be created with new, and reopening needs a new
  // object.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Simple smoothers"));
  resize(640, 470);
  seriesBox = plotpaintbox(this, QSize(440, 394));
  QVBoxLayout* column = nullptr;
  QWidget* page = plotpage(seriesBox, column);
  smootherPanel = new QWidget;
  auto* controls = new QVBoxLayout(smootherPanel);
  controls->setContentsMargins(0, 0, 0, 0);
  column->addWidget(smootherPanel);
  filtertypeCombo = addcombo(controls, QStringLiteral("Smoother"),
                             {"Moving average", "Gaussian", "Moving median", "AR1 (exponential)", "Savitzky-Golay 2",
                              "Savitzky-Golay 4", "Non-local means", "Hampel"});
  avnSpin = new QSpinBox;
  // Fixed at 3 until execute knows the column's length and raises the maximum.
  avnSpin->setRange(3, 3);
  // The arrows step through odd widths, but an even one can be typed: 4 and 5 both give a
  // half-width of 2 for the smoothers that take points div 2.
  avnSpin->setSingleStep(2);
  searchSpin = new QSpinBox;
  searchSpin->setRange(3, 999999);
  searchSpin->setSingleStep(2);
  searchSpin->setValue(7);
  alphaSpin = new Tnumberbox;
  alphaSpin->setRange(0.0, 0.99);
  alphaSpin->setSingleStep(0.01);
  alphaSpin->setValue(0.5);
  lambdaEdit = new QLineEdit(QStringLiteral("1"));
  avnLabel = addlabelled(controls, QStringLiteral("Points:"), avnSpin);
  searchLabel = addlabelled(controls, QStringLiteral("Search:"), searchSpin);
  alphaLabel = addlabelled(controls, QStringLiteral("Alpha:"), alphaSpin);
  lambdaLabel = addlabelled(controls, QStringLiteral("Lambda:"), lambdaEdit);
  lineCheck = addcheck(column, QStringLiteral("Line"), true);
  pointsCheck = addcheck(column, QStringLiteral("Points"));
  origCheck = addcheck(column, QStringLiteral("Plot original values"));
  flipCheck = addcheck(column, QStringLiteral("Flip axes"));
  setdisplayonly({lineCheck, pointsCheck, origCheck, flipCheck});
  column->addStretch();

  results = new Tresultarea(this);
  results->addpage(page, QStringLiteral("Plot"), [this] { return seriesBox->bitmap; });
  numbersGrid = results->addgrid(QStringLiteral("Numbers"));
  numbersGrid->setfixedrows(0);
  numbersGrid->setfixedcols(0);
  numbersGrid->setcolcount(1);
  numbersGrid->setrowcount(0);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("smooth.html"));
  buttons->setgraphsettings([this] {
    // There is no graph before the first columnsplot.
    if (grc) showgraphsettings(*grc);
  });
  busy = new Tbusystate(this, {buttons->closeButton, smootherPanel});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  // Waits for a running task to end. start reads the controls when it is called, so a postponed
  // run uses the options shown at that moment. The connections below come after the initial values
  // are set, so building the window computes nothing.
  auto recompute = [this] {
    if (!updating_) busy->whenidle([this] { compute(); });
  };
  connect(filtertypeCombo, &QComboBox::currentIndexChanged, this, recompute);
  connect(avnSpin, &QSpinBox::valueChanged, this, recompute);
  connect(searchSpin, &QSpinBox::valueChanged, this, recompute);
  connect(alphaSpin, &QDoubleSpinBox::valueChanged, this, recompute);
  // Reacts when editing ends, not at each key, so half-typed numbers raise no error.
  connect(lambdaEdit, &QLineEdit::editingFinished, this, &TsmoothForm::lambdaEditChange);
  for (QCheckBox* check : {lineCheck, pointsCheck, origCheck, flipCheck})
    connect(check, &QCheckBox::toggled, this, [this] {
      // Redraws from the stored series without smoothing again; before the first hand-back there
      // is nothing to draw.
      if (columns) columnsplot();
    });
}

TsmoothForm::~TsmoothForm() { freegraph(grc); }

void TsmoothForm::execute() {
  std::shared_ptr<const Tcolumns> selection =
      fetchonecolumncells(3, QStringLiteral("At least 3 values must be given"));
  // Leaves before any control or stored series is touched, so a refusal changes nothing in the
  // window.
  if (!selection) return;
  const Tcolumn& col = *selection->columnlist.front();
  // No range for values equal within rounding (0.3 beside 0.1 + 0.2).
  const Tvaluerange values = presentrange(col.vec, col.nall);
  // Without a present value, or with all of them equal within rounding, the range and so lambda
  // become 0, which nonlocalmeans accepts.
  const double range = values.any() && !rangewithinrounding(values.lo, values.hi) ? values.hi - values.lo : 0.0;
  // setValue and a lowered maximum emit valueChanged at once; without the flag each of them would
  // ask for a computation on the earlier column.
  updating_ = true;
  // 40 values allow up to 20 points, 5 values still 3, and more than 1000 values 500.
  avnSpin->setMaximum(std::max(3, col.nall > 1000 ? 500 : col.nall / 2));
  avnSpin->setValue(1);  // raised to the minimum, 3
  alphaSpin->setValue(0.5);
  // The smoother uses the lambda shown, a tenth of the range to three digits.
  lambdaEdit->setText(myfloat(0.1 * range, 3, 2));
  // Reading the text back makes lambda equal to the shown, rounded number, so leaving the field
  // unedited is not taken for a change in lambdaEditChange.
  editnumber(lambdaEdit->text(), lambda);
  updating_ = false;
  // columns still holds the earlier selection here; the hand-back replaces it.
  start(std::move(selection));
}

void TsmoothForm::lambdaEditChange() {
  double value = 0.0;
  // An unreadable entry leaves lambda at its last valid value, which later computations go on
  // using.
  if (!editnumber(lambdaEdit->text(), value)) {
    dialogs().showerror(QStringLiteral("Illegal value for lambda"));
    return;
  }
  // The signal also comes when the field merely loses focus, which should not start a computation.
  if (value == lambda) return;
  lambda = value;
  busy->whenidle([this] { compute(); });
}

void TsmoothForm::compute() {
  // Does nothing until a first hand-back has stored a selection.
  if (columns) start(columns);
}

void TsmoothForm::start(std::shared_ptr<const Tcolumns> selection) {
  // The combo box entries must stay in the order of Tsmoother, since the index is cast: entry 3,
  // "AR1 (exponential)", is Tsmoother::ar1. No selection (-1) counts as the first entry.
  const auto smoother = static_cast<Tsmoother>(std::max(0, filtertypeCombo->currentIndex()));
  const bool ar1 = smoother == Tsmoother::ar1, nlm = smoother == Tsmoother::nonlocalmeans;
  for (QWidget* w : {static_cast<QWidget*>(avnSpin), static_cast<QWidget*>(avnLabel)}) w->setEnabled(!ar1);
  for (QWidget* w : {static_cast<QWidget*>(searchSpin), static_cast<QWidget*>(searchLabel),
                     static_cast<QWidget*>(lambdaEdit), static_cast<QWidget*>(lambdaLabel)})
    w->setEnabled(nlm);
  for (QWidget* w : {static_cast<QWidget*>(alphaSpin), static_cast<QWidget*>(alphaLabel)}) w->setEnabled(ar1);
  // The options are copied here because the task's work must not read widgets from another thread.
  Tsmoothoptions o;
  o.smoother = smoother;
  o.points = avnSpin->value();
  o.search = searchSpin->value();
  o.alpha = alphaSpin->value();
  o.lambda = lambda;
  // Only a warning: the smoothing still runs with the points given.
  if (smoother == Tsmoother::hampel && o.points < 5)
    dialogs().showwarning(QStringLiteral("Windows size (points) should be at least 5 for Hampel"));
  task->start(
      [selection, o] {
        // The captured shared pointer keeps the column alive while the task runs, even if the
        // window takes another selection.
        const Tcolumn& col = *selection->columnlist.front();
        return smoothseries(col.vec, col.nall, o);
      },
      [this, selection](TarrayD& smoothed) {
        const Tcolumn& col = *selection->columnlist.front();
        // All four members change together, so the plot and the grid do not mix two selections.
        columns = selection;
        ndata = col.nall;
        vec = col.vec;
        vecout = std::move(smoothed);
        columnsplot();
        fillgrid();
        show();
      });
}

void TsmoothForm::columnsplot() {
  // Made at the first drawing and kept; its callback comes back here to redraw.
  if (!grc) grc = newboxgraph(*seriesBox, this, [this] { columnsplot(); });
  grcontext& g = *grc;
  const bool flip = flipCheck->isChecked(), line = lineCheck->isChecked(), points = pointsCheck->isChecked();
  cleargraph(g);
  g.axes = true;
  auto series = [&](const TarrayD& v, TalphaColor color) {
    // A series of one present value has no segment to draw: it shows as a dot.
    if (line && presentvalues(v) == 1)
      plotindex(g, v, 1, color, flip);
    else if (line)
      plotvectorline(g, v, 1, color, TStrokeDash::Solid, flip, -1);
    // Uses the symbols and names of the stored selection, so columns must be set before drawing.
    if (points) plotindexsymbols(g, v, columns->rowsymbols, columns->rownames, 1, color, flip);
  };
  if (origCheck->isChecked()) series(vec, claBlack);
  series(vecout, claRed);
  // Scaling follows the series because the axes have to cover all of them, including the original
  // values when shown.
  autoscale(g, true, true);
  plot(g);
  seriesBox->update();
}

void TsmoothForm::fillgrid() {
  Tgrid& g = *numbersGrid;
  g.beginupdate();
  g.setrowcount(ndata);
  for (std::int32_t i = 1; i <= ndata; ++i)
    g.setcell(0, i - 1, ismissing(vecout[i]) ? QStringLiteral("?") : myfloat(vecout[i], 5, 2));
  g.endupdate();
}

}  // namespace vemra
