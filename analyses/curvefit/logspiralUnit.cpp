/*
 * Fits a spiral to the points of two columns on a background task and shows the points, the
 * centre, the curve and the fitted numbers. execute() checks a new selection and compute() refits
 * the held one; both go through startfit(), which copies its input for the run. Its hand-back
 * stores the data, type and fit together before the plot and the text are made from them. The
 * computed flag marks that such a result exists, and compute() and columnsplot() do nothing
 * without it.
 */
#include "logspiralUnit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <graph/builders.h>
#include <graph/symbols.h>
#include <graph/viewport.h>
#include <numerics/geometry.h>
#include <platform/alphacolors.h>
#include <platform/markuptext.h>

#include "curveplot.h"

namespace vemra {

TlogspiralForm::TlogspiralForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, tabbedframetraits(QStringLiteral("Fit spiral"), QSize(381, 346), QStringLiteral("logspiral.html")),
            [this] { columnsplot(); }, [](grcontext& g) { g.axes = true; }) {
  resize(541, 409);
  QVBoxLayout* type = frame.addgroup(QStringLiteral("Spiral type"));
  logRadioButton = new QRadioButton(QStringLiteral("Logarithmic"));
  archimedesRadioButton = new QRadioButton(QStringLiteral("Archimedes"));
  // Set before the toggled signals are connected, so this first choice starts no fit.
  logRadioButton->setChecked(true);
  type->addWidget(logRadioButton);
  type->addWidget(archimedesRadioButton);
  labelsCheck = frame.addoption(QStringLiteral("Labels"));
  extraCheck = frame.addoption(QStringLiteral("Extrapolate inwards"));
  auto* values = new QFormLayout;
  wLabel = new QLabel;
  values->addRow(QStringLiteral("W:"), wLabel);
  frame.optionsColumn->addLayout(values);
  frame.optionsColumn->addStretch();
  stat_HTMLText = frame.results->addtext(QStringLiteral("Numbers"));
  stat_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  // The fit reads the spiral type.
  busy = addframebusystate(this, frame, {logRadioButton, archimedesRadioButton});
  task = new Tbackgroundtask(busy);
  for (QRadioButton* type : {logRadioButton, archimedesRadioButton})
    connect(type, &QRadioButton::toggled, this, [this](bool on) {
      // A change of type toggles both buttons; acting on the one switched on gives one fit per
      // change.
      if (on) busy->whenidle([this] { compute(); });
    });
}

void TlogspiralForm::execute() {
  // Shared, because the pairs must outlive this call: the hand-back of the run copies them into
  // the window.
  auto found = std::make_shared<Tcurvepairs>();
  TcolumnsP fresh = fetchplotrows(
      [&found](const Tcolumns& c) {
        // Each later check runs only if the earlier ones passed, so the first reason found is the
        // one reported. Three rows of which two coincide pass the row count but fail the
        // distinct-point check.
        const QString refusal = twocolumnpairs(c, 3, QStringLiteral("Need at least 3 rows"), *found);
        // Points that coincide have no centre to turn about (their fit read
        // INF), nor have points on a line (its search ran off to where
        // rounding stopped it).
        if (refusal.isEmpty() && distinctpoints(found->x, found->y, found->n, 3) < 3)
          return QStringLiteral("Need at least 3 distinct points");
        if (refusal.isEmpty() && onstraightline(found->x, found->y, found->n))
          return QStringLiteral("Need at least 3 points not on a straight line");
        return refusal;
      },
      allcolumns);
  if (!fresh) return;
  startfit(std::move(fresh), std::move(found));
}

void TlogspiralForm::compute() {
  // Before the first result there are no pairs to refit. A type chosen by then is still honoured,
  // as startfit() reads the buttons.
  if (computed) startfit(nullptr, nullptr);
}

void TlogspiralForm::startfit(std::shared_ptr<const Tcolumns> fresh, std::shared_ptr<const Tcurvepairs> freshpairs) {
  // Fixed for the whole run and stored with the fit, so spirtype always names the type that was
  // fitted, whatever the buttons say by then.
  const Tspiraltype type = logRadioButton->isChecked() ? Tspiraltype::logarithmic : Tspiraltype::archimedean;
  const Tcurvepairs& p = freshpairs ? *freshpairs : pairs;
  // The run gets its own copies of x and y and does not refer to the window's pairs, which the
  // hand-back may replace.
  task->start([x = p.x, y = p.y, n = p.n, type] { return fitspiral(x, y, n, type); },
              [this, fresh, freshpairs, type](const Tspiralfit& found) {
                // On a refit both pointers are null and the held selection stays.
                if (fresh) {
                  columns = fresh;
                  pairs = *freshpairs;
                }
                spirtype = type;
                fit = found;
                // Must be set before columnsplot(), which returns at once without it.
                computed = true;
                columnsplot();
                setlabels();
                if (fresh) frame.showwindow();
              });
}

void TlogspiralForm::columnsplot() {
  if (!computed) return;
  grcontext& g = frame.startgraph();
  curveplotdata(g, *columns, 2, labelsCheck->isChecked(), false);
  g.xlabeltext = QStringLiteral("x");
  g.ylabeltext = QStringLiteral("y");
  updatescale(g);
  addcross(g, fit.xc, fit.yc, 2, claRed);
  TarrayD cx, cy;
  // The curve is computed anew from the stored fit at each drawing, so extrapolating inwards needs
  // no refit.
  spiralcurve(fit, spirtype, extraCheck->isChecked(), cx, cy);
  addpolyline(g, cx, cy, 1, claRed, TStrokeDash::Solid, false, -1);
  autoscale(g, true, true);
  frame.endgraph();
}

void TlogspiralForm::setlabels() {
  auto number = [](double v) { return myfloat(v, 5, 2); };
  auto line = [](const QString& label, const QString& value) {
    return QStringLiteral("<b>%1</b><ind x=\"130\">%2<br>").arg(label, value);
  };
  // The sign of b is dropped for display. W is the growth of the radius over one full turn, so it
  // is at least 1: b = -0.1 gives exp(0.628), about 1.87, and b = 0 gives 1.
  const double b = std::fabs(fit.b);
  const double w = std::exp(2 * std::numbers::pi * b);
  QString s;
  if (spirtype == Tspiraltype::logarithmic) {
    s += line(QStringLiteral("Scale <i>a</i>:"), number(fit.a));
    s += line(QStringLiteral("Exponent <i>b</i>:"), number(b));
    s += line(QStringLiteral("Expansion ratio <i>W</i>:"), number(w));
  } else {
    s += line(QStringLiteral("Inner radius <i>a</i>:"), number(fit.a));
    s += line(QStringLiteral("Expansion factor <i>b</i>:"), number(b));
  }
  s += line(QStringLiteral("Center <i>x</i>:"), number(fit.xc));
  s += line(QStringLiteral("Center <i>y</i>:"), number(fit.yc));
  s += line(QStringLiteral("MSE:"), number(fit.rms * fit.rms));
  // The angles are in radians; a span of 4 pi, two turns, reads 720.
  s += line(QStringLiteral("Angle (degrees):"), number((fit.thmax - fit.thmin) * 180 / std::numbers::pi));
  stat_HTMLText->setmarkup(s);
  // This field shows the ratio W for a logarithmic spiral and the factor b for an Archimedean one.
  wLabel->setText(number(spirtype == Tspiraltype::logarithmic ? w : b));
}

}  // namespace vemra
