/*
 * Runs the stereoplot window: it reads the option boxes, has the analysis done on a background
 * task and draws the result. A new selection enters through execute and a changed box through
 * compute; both go through start, whose hand-back stores the data with their layout and calls
 * columnsplot. The plot and the result labels are filled from that stored pair alone, so a redraw
 * needs no new analysis.
 */
#include "sphericalUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/plotpage.h>

#include "pointpattern.h"
#include "sphericaltext.h"

namespace vemra {

namespace {

Tframetraits spheretraits() {
  Tframetraits t(QStringLiteral("Spherical data / stereoplot"), QSize(412, 412));
  t.panzoom = false;
  t.square = true;
  t.helppage = QStringLiteral("spherical.html");
  return t;
}

void setupstereoplot(grcontext& g) {
  g.axes = false;
  g.polargrid = true;
  g.frame = false;
  g.title = QStringLiteral("Stereoplot");
  g.framecol = 0xFFFFFFFFu;
}

// The complete pairs of the two columns with their rows' symbols, names and colours.
Tspheredata spheredatafrom(const Tcolumns& c) {
  const Tpointpattern p = pointsfromcolumns(c);
  Tspheredata d;
  d.n = p.n;
  d.first = p.x;
  d.second = p.y;
  for (std::int32_t k = 1; k <= p.n; ++k) {
    const std::int32_t row = pointrow(c, p, k, c.gridrows);
    // The symbol and name lists count from 0, hence row - 1, while the colours are indexed by the
    // row itself. A row outside a list gets an empty string or the fixed colour, so the three
    // lists stay in step with the points.
    d.symbols << c.rowsymbols.value(row - 1);
    d.names << c.rownames.value(row - 1);
    d.colors.push_back(row > 0 && row < c.rowcolors.length() ? c.rowcolors[row] : 0xFF000000u);
  }
  return d;
}

}  // namespace

TsphericalForm::TsphericalForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(
          this, spheretraits(), [this] { columnsplot(); }, setupstereoplot) {
  QVBoxLayout* panel = frame.optionsColumn;
  formatCombo = addcombo(panel, QStringLiteral("Data format"));
  // The items must keep the order of Tsphereformat, because start casts the index to it. The
  // projection and smoothing enums begin at 1, so start adds 1 to those indices.
  formatCombo->addItems(
      {QStringLiteral("Trend, plunge"), QStringLiteral("Dip azim, dip"), QStringLiteral("Strike, dip (rhr)")});
  projectCombo = addcombo(panel, QStringLiteral("Projection"));
  projectCombo->addItems({QStringLiteral("Equal area (Schmidt)"), QStringLiteral("Equal angle (Wulff)")});
  smoothCombo = addcombo(panel, QStringLiteral("Smoothing"));
  smoothCombo->addItems(
      {QStringLiteral("Inverse area"), QStringLiteral("Inv. area squared"), QStringLiteral("Exponential")});
  contourCheck = frame.addoption(QStringLiteral("Contours"));
  mapCheck = frame.addoption(QStringLiteral("Density map"));
  labelsCheck = frame.addoption(QStringLiteral("Labels"));
  meanCheck = frame.addoption(QStringLiteral("Mean"));
  planeCheck = frame.addoption(QStringLiteral("Planes"));
  auto* form = new QFormLayout;
  meanLabel = addvaluelabel(form, QStringLiteral("Mean:"));
  form->addRow(new QLabel(QStringLiteral("Bingham test:")));
  sLabel = addvaluelabel(form, QStringLiteral("S:"));
  ssLabel = addvaluelabel(form, QStringLiteral("S*:"));
  pLabel = addvaluelabel(form, QStringLiteral("p(unif.):"));
  panel->addLayout(form);
  panel->addStretch();
  // busy has to exist before the task that takes it and before the connections below, whose
  // handlers use it. Filling the boxes above already changes their index, so connecting them
  // earlier would run those handlers too soon.
  busy = addframebusystate(this, frame, {formatCombo, projectCombo, smoothCombo});
  task = new Tbackgroundtask(busy);
  // A change during a run recomputes once the run has ended, with the
  // settings the boxes have then.
  for (QComboBox* combo : {formatCombo, projectCombo, smoothCombo})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { busy->whenidle([this] { compute(); }); });
}

void TsphericalForm::execute() {
  std::shared_ptr<const Tcolumns> fresh = fetchplotrows(pointcolumnsrefusal, allcolumns);
  if (!fresh) return;
  start(nullptr, std::move(fresh));
}

void TsphericalForm::compute() {
  if (data) start(data, nullptr);
}

// One of the two pointers must be set: held data are used again as they are, while a selection is
// first converted on the task. The boxes are read here and copied into o, so the work touches no
// widget, and the captured shared pointers keep its input alive until it ends.
void TsphericalForm::start(std::shared_ptr<const Tspheredata> held, std::shared_ptr<const Tcolumns> selection) {
  Tsphereoptions o;
  o.format = static_cast<Tsphereformat>(formatCombo->currentIndex());
  o.projection = projectCombo->currentIndex() + 1;
  o.smoothing = smoothCombo->currentIndex() + 1;
  task->start(
      [held, selection, o] {
        auto taken = held ? held : std::make_shared<const Tspheredata>(spheredatafrom(*selection));
        return std::make_pair(taken, spherelayout(*taken, o));
      },
      [this, selection](std::pair<std::shared_ptr<const Tspheredata>, Tspherelayout>& found) {
        // Only a fresh selection starts a new graph, and it must do so before columnsplot draws; a
        // recomputation of held data skips this.
        if (selection) frame.newselection();
        data = std::move(found.first);
        layout = std::move(found.second);
        columnsplot();
        frame.showwindow();
      });
}

void TsphericalForm::columnsplot() {
  if (!data) return;
  grcontext& g = frame.startgraph();
  Tsphereoptions o;
  o.contours = contourCheck->isChecked();
  o.map = mapCheck->isChecked();
  o.labels = labelsCheck->isChecked();
  o.mean = meanCheck->isChecked();
  o.planes = planeCheck->isChecked();
  sphereplot(g, *data, layout, o);
  const Tspheresummary& s = layout.summary;
  const auto number = [](double x) { return myfloat(x, 4, 2); };
  // The format comes from the layout and not from the box, which may have been changed since the
  // analysis began.
  meanLabel->setText(spheremeantext(s.mean, layout.format));
  sLabel->setText(number(s.bingham.S));
  ssLabel->setText(s.bingham.starred ? number(s.bingham.Sstar) : QStringLiteral("N/A"));
  pLabel->setText(number(s.bingham.p));
  frame.endgraph();
}

}  // namespace vemra
