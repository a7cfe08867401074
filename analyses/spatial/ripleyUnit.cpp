/*
 * Shows K, L or L - d of a point pattern with its random envelope, as a plot and a table. A new
 * selection enters through execute and a changed area through compute, and both lead to start,
 * which works out the observed K at once and leaves the envelope to the background task. The
 * hand-back then stores points, area, distances and curves together, so plot and table read one
 * consistent set. Stored values stay in the pattern's unit and are converted to the data's unit
 * only for display.
 */
#include "ripleyUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include <tuple>

#include <cmath>
#include <numbers>

#include <graph/bands.h>
#include <graph/builders.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/serieswindow.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "pointpatternwindow.h"
#include "ripley.h"

namespace vemra {

namespace {

// The values double as indexes of the curveCombo items and of the titles in columnsplot, so all
// three lists must keep the same order.
enum { ripleyK, ripleyL, ripleyLminusd };

// y of the chosen function at distance d for a value of K, both in the
// pattern's unit, in the data's unit: K an area, L and L - d distances.
double ripleycurve(int function, double k, double d, double unit) {
  // Divided twice because K is an area: with unit 10, K = 500 gives 5.
  if (function == ripleyK) return k / unit / unit;
  // For complete randomness K = pi d^2, so L equals d and L - d is 0: K = 12.566 at d = 2 gives L
  // = 2.
  const double l = std::sqrt(k / std::numbers::pi);
  return (function == ripleyL ? l : l - d) / unit;
}

// At a fixed d each function rises with K, so transforming the envelope limits one by one gives
// the limits of the transformed curve.
TarrayD ripleytransform(int function, const TarrayD& k, const TarrayD& d, double unit) {
  TarrayD y(ripleybins + 1);
  for (std::int32_t l = 1; l <= ripleybins; ++l) y[l] = ripleycurve(function, k[l], d[l], unit);
  return y;
}

// The text of an area of the pattern in the data's unit.
QString ripleyareatext(double area, double unit) { return myfloat(area / unit / unit, 6, 2); }

}  // namespace

TripleyForm::TripleyForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, tabbedframetraits(QStringLiteral("Ripley's K"), QSize(459, 402), QStringLiteral("ripley.html")),
            [this] { columnsplot(); },
            [](grcontext& g) {
              g.axes = true;
              g.filledpoly = true;
              g.xlabels = false;
              g.xlabeltext = QStringLiteral("Distance");
            }) {
  plotCombo = addcombo(frame.optionsColumn, QStringLiteral("Plot style"));
  plotCombo->addItems({QStringLiteral("Graph"), QStringLiteral("Points")});
  curveCombo = addcombo(frame.optionsColumn, QStringLiteral("Plot function"));
  curveCombo->addItems({QStringLiteral("K(d)"), QStringLiteral("L(d)"), QStringLiteral("L(d) - d")});
  // Set before the signals are connected below, so choosing the default draws nothing.
  curveCombo->setCurrentIndex(ripleyLminusd);
  for (QComboBox* combo : {plotCombo, curveCombo})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { columnsplot(); });
  confCheck = frame.addoption(QStringLiteral("95% confidence"), true);
  areaEdit = addtypedvalue(frame.optionsColumn, QStringLiteral("Area:"));
  computeButton = addcomputebutton(frame.optionsColumn);
  connect(computeButton, &QPushButton::clicked, this, [this] { compute(); });
  curvesGrid = addseriesgrid(frame, 8, 80);
  setdisplayonly({plotCombo, curveCombo});
  std::tie(busy, task) = finishpatternwindow(this, frame, {areaEdit, computeButton});
}

void TripleyForm::execute() {
  // Filled apart from the members, so a selection that is turned down leaves the window's points
  // and results untouched.
  auto selection = std::make_shared<Tripleyselection>();
  if (!takepointpattern(selection->columns, selection->pattern, true)) return;
  frame.showwindow();
  start(selection->pattern, selection->pattern.A, selection);
}

void TripleyForm::compute() {
  if (pattern.n == 0 || busy->processing()) return;
  // The number of the area shown stands for the area held, which it may
  // round, or not show at all (0 for an area below the range of numbers).
  double area = A, typed = 0, shown = 0;
  // Reads the held area's own text back as a number, to tell an untouched box from an edited one.
  // If 2/3 were shown as 0.67, recomputing must use 2/3 and not 0.67. Text that is no number also
  // falls back to the held area.
  const bool asshown = editnumber(ripleyareatext(A, pattern.unit), shown);
  if (editnumber(areaEdit->text(), typed) && !(asshown && typed == shown)) {
    if (typed <= 0) {
      dialogs().showerror(QStringLiteral("Invalid area"));
      return;
    }
    // The box is in the data's unit, the pattern is not: 5 typed with unit 10 becomes 500.
    area = typed * pattern.unit * pattern.unit;
  }
  start(pattern, area, nullptr);
}

void TripleyForm::start(const Tpointpattern& points, double area, const std::shared_ptr<Tripleyselection>& selection) {
  // The points, the area, the distances and the observed K are taken with
  // the envelope: a stopped run leaves the earlier ones, the area shown
  // among them, and a window that showed nothing before goes again.
  TarrayD distances = ripleydistances(points, ripleybins), observed;
  // Runs here, before the task starts, so the observed curve is ready when the envelope comes
  // back.
  ripleyk(points.x, points.y, points.n, points, area, distances, ripleybins, observed);
  // Read before the next line overwrites the box, since keepshown has to put this text back.
  const QString shownarea = areaEdit->text();
  if (selection) areaEdit->setText(ripleyareatext(area, points.unit));
  const auto keepshown = [this, shownarea] {
    areaEdit->setText(shownarea);
    // No points are held until a first run has succeeded. Closing waits for the idle state because
    // this runs while the task is still ending.
    if (pattern.n == 0) busy->whenidle([this] { close(); });
  };
  // The work gets its own copies of points, area and distances and touches no member of the
  // window.
  task->startreporting(
      [p = points, area, d = distances](const Tbackgroundtask::Treporter& reporter) {
        return ripleyenvelope(p, area, d, ripleybins, [&reporter](int percent) { reporter.progress(percent); });
      },
      [this, area, distances, observed = std::move(observed), selection, keepshown](Tripleyenvelope& found) {
        if (!showrunboxes({}, found.refusal)) {
          keepshown();
          return;
        }
        // Null when compute started the run; the held columns and pattern then stay and only the
        // area and curves change.
        if (selection) {
          columns = std::move(selection->columns);
          pattern = std::move(selection->pattern);
        }
        A = area;
        dist = distances;
        kd = observed;
        kdlo = std::move(found.kdlo);
        kdhi = std::move(found.kdhi);
        // Must come before columnsplot, which returns at once while there is no graph and this
        // button is disabled.
        frame.buttons->graphButton->setEnabled(true);
        columnsplot();
        filltable();
      },
      keepshown);
}

void TripleyForm::columnsplot() {
  if (!frame.grc && !frame.buttons->graphButton->isEnabled()) return;  // the graph comes with the first result
  grcontext& g = frame.startgraph();
  const int function = curveCombo->currentIndex();
  static const char* const titles[] = {"K(d)", "L(d)", "L(d)-d"};
  g.ylabeltext = QString::fromLatin1(titles[function]);
  updatescale(g);
  const double unit = pattern.unit;
  // The transform takes dist in the pattern's unit, as L - d needs both terms in one unit before
  // dividing; d holds the distances for the axis.
  const TarrayD d = datadistances(pattern, dist, ripleybins), y = ripleytransform(function, kd, dist, unit);
  if (plotCombo->currentIndex() == 0)
    addpolyline(g, d, y, 2, claBlack, TStrokeDash::Solid, false, -1);
  else
    plotxy(g, d, y, claBlack, false);
  if (confCheck->isChecked())
    addband(g, d, ripleytransform(function, kdlo, dist, unit), ripleytransform(function, kdhi, dist, unit), claRed,
            claRed, false, 2);
  autoscale(g, false, true);
  frame.endgraph();
}

void TripleyForm::filltable() {
  const double unit = pattern.unit;
  TarrayD d = datadistances(pattern, dist, ripleybins);
  TarrayD K = ripleytransform(ripleyK, kd, dist, unit), L = ripleytransform(ripleyL, kd, dist, unit);
  TarrayD Ld = ripleytransform(ripleyLminusd, kd, dist, unit);
  // The limits are the 10th and 390th smallest of 400 values, and 10/400 = 2.5% and 390/400 =
  // 97.5% give the headings below.
  TarrayD Klo = ripleytransform(ripleyK, kdlo, dist, unit), Khi = ripleytransform(ripleyK, kdhi, dist, unit);
  TarrayD Llo = ripleytransform(ripleyL, kdlo, dist, unit), Lhi = ripleytransform(ripleyL, kdhi, dist, unit);
  const QChar separator = decimalseparator();
  // Headings and series are matched by position, so a column added to one list needs its partner
  // at the same place in the other.
  fillseriesgrid(*curvesGrid,
                 {QStringLiteral("d"), QStringLiteral("K(d)"), QStringLiteral("L(d)"), QStringLiteral("L(d)-d"),
                  QStringLiteral("K(d) 2.5%"), QStringLiteral("K(d) 97.5%"), QStringLiteral("L(d) 2.5%"),
                  QStringLiteral("L(d) 97.5%")},
                 {&d, &K, &L, &Ld, &Klo, &Khi, &Llo, &Lhi}, ripleybins,
                 [separator](double x) { return generalfloattext(x, 5, 2, separator); });
}

}  // namespace vemra
