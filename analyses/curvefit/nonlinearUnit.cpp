/*
 * Fits one of the model equations to the selected x, y pairs and shows its parameters, criteria
 * and curve, with bootstrap intervals and a band on request. Both execute, with a new selection,
 * and compute, with the held data, call startfit, which reads the controls and starts the
 * background task. Its hand-backs store an accepted fit through takefit and then redraw through
 * showfit. The flags fitted and hasboot tell the drawing code which of the stored results may be
 * shown, so they must change together with fit and boot.
 */
#include "nonlinearUnit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

#include <graph/bands.h>
#include <graph/builders.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/alphacolors.h>

#include "curveplot.h"
#include "nonlintexts.h"

namespace vemra {

namespace {

// The position of a caption is the value of its Tnonlinmodel: chosenmodel casts the index of the
// ticked button, so a reordered list would fit another equation than the one named.
const char* const nonlinmodelcaptions[nonlinmodelcount] = {
    "Linear (slope and intercept)",       "Quadratic (2nd order polynomial)", "Power (allometric equation)",
    "Exponential (increase or decay)",    "von Bertalanffy (growth model)",   "Michaelis-Menten",
    "Logistic (sigmoidal)",               "Gompertz (growth model)",          "Gaussian (normal distribution)",
    "Hill's equation (sigmoidal)"};

// A hidden interval label that holds its room from the start, as wide as the
// widest interval: ticking "95% confidence" moves nothing.
QLabel* reservedintervallabel() {
  auto* label = new QLabel;
  QSizePolicy policy = label->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  label->setSizePolicy(policy);
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("(-8.888E-88, -8.888E-88)")));
  label->setVisible(false);
  return label;
}
}  // namespace

TnonlinearForm::TnonlinearForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            [] {
              Tframetraits t(QStringLiteral("Nonlinear fit"), QSize(504, 457));
              t.helppage = QStringLiteral("nonlinearfit.html");
              t.newgraph = false;
              return t;
            }(),
            [this] { columnsplot(); },
            bandgraphsetup) {
  resize(800, 497);
  modelGroup = new QGroupBox(QStringLiteral("Model equation"));
  auto* models = new QVBoxLayout(modelGroup);
  for (std::int32_t m = 0; m < nonlinmodelcount; ++m) {
    RadioButton[m] = new QRadioButton(QString::fromUtf8(nonlinmodelcaptions[m]));
    models->addWidget(RadioButton[m]);
  }
  // Ticked before the signals are connected, so that it asks for no fit.
  RadioButton[0]->setChecked(true);
  frame.optionsColumn->addWidget(modelGroup);
  zeroCheck = addcheck(frame.optionsColumn, QStringLiteral("Zero constant"));
  confCheck = addcheck(frame.optionsColumn, QStringLiteral("95% confidence"));
  addresultlabels();
  labelsCheck = frame.addoption(QStringLiteral("Labels"));
  frame.optionsColumn->addStretch();
  busy = addframebusystate(this, frame, {modelGroup, zeroCheck, confCheck});
  task = new Tbackgroundtask(busy);
  // A change made during a run refits once the run has ended.
  for (QRadioButton* button : RadioButton)
    connect(button, &QRadioButton::toggled, this, [this](bool on) {
      // A change of model toggles two buttons, one off and one on; answering only the one turned
      // on gives a single fit. The controls are read when compute runs, not when the click is
      // made.
      if (on) busy->whenidle([this] { compute(); });
    });
  // Both directions refit. Unticking "95% confidence" makes a fit without a bootstrap, which takes
  // the intervals and the band away.
  for (QCheckBox* box : {zeroCheck, confCheck})
    connect(box, &QCheckBox::toggled, this, [this] { busy->whenidle([this] { compute(); }); });
}

using Tnonlinrun = Tfitrunwithboot<Tnonlinfit>;

void TnonlinearForm::addresultlabels() {
  auto* grid = new QGridLayout;
  const char* names[] = {"a:", "b:", "c:", "d:"};
  // Addresses of the members, so that the loop below can create the labels and set aLabel to
  // dLabel and their interval labels by row.
  QLabel** values[] = {&aLabel, &bLabel, &cLabel, &dLabel};
  QLabel** intervals[] = {&aconfLabel, &bconfLabel, &cconfLabel, &dconfLabel};
  for (int r = 0; r < 4; ++r) {
    captions[r] = new QLabel(QString::fromLatin1(names[r]));
    *values[r] = new QLabel;
    (*values[r])->setMinimumWidth(80);
    *intervals[r] = reservedintervallabel();
    grid->addWidget(captions[r], r, 0);
    grid->addWidget(*values[r], r, 1);
    grid->addWidget(*intervals[r], r, 2);
  }
  grid->addWidget(new QLabel(QStringLiteral("Akaike ICc:")), 4, 0);
  aicLabel = new QLabel;
  grid->addWidget(aicLabel, 4, 1);
  grid->addWidget(new QLabel(QStringLiteral("R^2:")), 5, 0);
  R2Label = new QLabel;
  grid->addWidget(R2Label, 5, 1);
  grid->setColumnStretch(2, 1);
  frame.optionsColumn->addLayout(grid);
}

void TnonlinearForm::execute() {
  Tcurvepairs pairs;
  // The selection check fills pairs as it goes, so pairs may be read only after a selection has
  // been accepted.
  TcolumnsP fresh =
      fetchplotrows([&pairs](const Tcolumns& c) { return curvepairselection(c, 3, pairs); }, allcolumns);
  if (!fresh) return;
  // The data is held by a shared pointer because the task's hand-backs need it after this method
  // has returned.
  startfit(std::move(fresh), std::make_shared<const Tnonlindata>(nonlindata(pairs.x, pairs.y, pairs.n)));
}

Tnonlinmodel TnonlinearForm::chosenmodel() const {
  for (std::int32_t m = 0; m < nonlinmodelcount; ++m)
    if (RadioButton[m]->isChecked()) return static_cast<Tnonlinmodel>(m);
  // Reached only when no button is ticked.
  return Tnonlinmodel::linear;
}

void TnonlinearForm::compute() {
  // data.x stays empty until a selection has been taken, so a click before that does nothing. The
  // two nulls mean the held data, and also that the window need not be brought up.
  if (!data.x.empty()) startfit(nullptr, nullptr);
}

void TnonlinearForm::startfit(std::shared_ptr<const Tcolumns> fresh, std::shared_ptr<const Tnonlindata> freshdata) {
  // The choices are read here and carried through the run, so that the fit is stored with the
  // model and constant it was made with, whatever the controls say by then.
  const Tnonlinmodel chosen = chosenmodel();
  const bool withoutconstant = zeroCheck->isChecked();
  const bool conf = confCheck->isChecked();
  // The fit made before a bootstrap that is stopped, shown without intervals.
  auto beforeboot = std::make_shared<Tnonlinfit>();
  // Takes the work, the hand-back of a finished run and the hand-back of a stopped one. The work
  // has its own copy of the data and touches no member of the window.
  task->startreporting(
      [chosen, withoutconstant, conf, sample = freshdata ? *freshdata : data,
       beforeboot](const Tbackgroundtask::Treporter& reporter) {
        Tnonlinrun run;
        run.fit = nonlinearfit(chosen, withoutconstant, sample);
        // A refused fit has no parameters to bootstrap from, and without "95% confidence" the fit
        // alone is the result; booted stays unset in both cases.
        if (!run.fit.refusal.isEmpty() || !conf) return run;
        *beforeboot = run.fit;
        run.boot = nonlinearbootstrap(chosen, withoutconstant, sample, run.fit.p,
                                      [&reporter](int percent) { reporter.progress(percent); });
        run.booted = true;
        return run;
      },
      [this, fresh, freshdata, chosen, withoutconstant](Tnonlinrun& run) {
        // On a refusal nothing of an earlier fit is touched. A new selection is then dropped too,
        // since the curve on screen belongs to the old data.
        if (!showrunboxes({}, run.fit.refusal)) {
          // A new selection without an earlier fit shows its data, ready
          // for another model.
          if (fresh && !fitted) {
            // With fitted still false, columnsplot draws these points without title or curve, and
            // compute can fit them once another model is chosen.
            columns = fresh;
            data = *freshdata;
            hasboot = false;
            columnsplot();
          }
          if (fresh) frame.showwindow();
          return;
        }
        // Must come before the bootstrap is stored, because takefit clears hasboot.
        takefit(fresh, freshdata.get(), chosen, withoutconstant, std::move(run.fit));
        if (run.booted) {
          boot = std::move(run.boot);
          // A refused bootstrap shows its message and leaves the fit on screen without intervals.
          hasboot = showrunboxes({}, boot.refusal);
        }
        showfit();
        if (fresh) frame.showwindow();
      },
      [this, fresh, freshdata, chosen, withoutconstant, beforeboot] {
        takefit(fresh, freshdata.get(), chosen, withoutconstant, std::move(*beforeboot));
        showfit();
        if (fresh) frame.showwindow();
      });
}

// Both hand-backs come through here. freshdata may be null only when fresh is null, as it is read
// whenever fresh is set.
void TnonlinearForm::takefit(const std::shared_ptr<const Tcolumns>& fresh, const Tnonlindata* freshdata,
                             Tnonlinmodel chosen, bool withoutconstant, Tnonlinfit found) {
  if (fresh) {
    columns = fresh;
    data = *freshdata;
  }
  model = chosen;
  zero = withoutconstant;
  fit = std::move(found);
  fitted = true;
  // The stored intervals and band belong to the fit just replaced; the caller sets the flag again
  // if this run has its own.
  hasboot = false;
  showparameters();
}

void TnonlinearForm::showfit() {
  showintervals();
  columnsplot();
}

void TnonlinearForm::showparameters() {
  const Tnonlinshown shown = nonlinshown(model, zero);
  // a is shown for every model; the other rows depend on the model and on "Zero constant".
  const bool visible[] = {true, shown.b, shown.c, shown.d};
  // c goes through nonlinshownc for display, while fit.p.c keeps the value that the curve is
  // computed from.
  const double values[] = {fit.p.a, fit.p.b, nonlinshownc(model, fit.p.c), fit.p.d};
  QLabel* labels[] = {aLabel, bLabel, cLabel, dLabel};
  for (int r = 0; r < 4; ++r) {
    captions[r]->setVisible(visible[r]);
    labels[r]->setVisible(visible[r]);
    labels[r]->setText(myfloat(values[r], 5, 2));
  }
  // The criterion needs n - k - 1 above 0 for k coefficients: a quadratic with its constant has k
  // = 3 and so needs at least 5 pairs, otherwise NA is shown.
  aicLabel->setText(fit.hasaicc ? myfloat(fit.aicc, 5, 2) : QStringLiteral("NA"));
  R2Label->setText(std::isnan(fit.r2) ? QStringLiteral("NA") : myfloat(fit.r2, 4, 2));  // constant y
}

void TnonlinearForm::showintervals() {
  const Tnonlinshown shown = nonlinshown(model, zero);
  const bool visible[] = {true, shown.b, shown.c, shown.d};
  // Here c is passed as fitted; the Hill case is told to nonlininterval by a flag instead.
  const double values[] = {fit.p.a, fit.p.b, fit.p.c, fit.p.d};
  QLabel* labels[] = {aconfLabel, bconfLabel, cconfLabel, dconfLabel};
  const QChar sep = decimalseparator();
  for (int r = 0; r < 4; ++r) {
    labels[r]->setVisible(hasboot && visible[r]);
    // The bootstrap numbers its parameters from 1 in the order a, b, c, d, so row 0 reads lo[1]
    // and hi[1]. Without a bootstrap the old text stays in the hidden label.
    if (hasboot)
      labels[r]->setText(nonlininterval(values[r], boot.lo[r + 1], boot.hi[r + 1],
                                        r == 2 && model == Tnonlinmodel::hill, sep));
  }
}

void TnonlinearForm::columnsplot() {
  // The frame can ask for a plot before any selection has been accepted.
  if (!columns) return;
  grcontext& g = frame.startgraph();
  // The equation is written only for an accepted fit; data shown after a refused first fit has no
  // title.
  g.title = fitted ? nonlinearequation(model, zero, fit.p, decimalseparator()) : QString();
  updatescale(g);
  if (fitted) {
    TarrayD cx(curvebandpoints + 1), cy(curvebandpoints + 1);
    for (std::int32_t p = 1; p <= curvebandpoints; ++p) {
      cx[p] = curveplotpoint(data.minx, data.maxx, p);
      // Evaluated in the scaled unit the fit was made in and scaled back, so that the curve
      // follows the same arithmetic as the fit for very large or small data.
      cy[p] = nonlinunitvalue(model, zero, data.unit, fit.p, cx[p]);
    }
    addpolyline(g, cx, cy, 1, claRed, TStrokeDash::Solid, false, -1);
    // The band limits are drawn against the same cx as the curve, so they must hold one value for
    // each of its points.
    if (hasboot) addband(g, cx, boot.conflo, boot.confhi, claRed, claBlue);
  }
  curveplotdata(g, *columns, 1, labelsCheck->isChecked(), false);
  // Comes after the curve, band and points have been added, so that the scale can take them all
  // in.
  autoscale(g, true, true);
  frame.endgraph();
}

}  // namespace vemra
