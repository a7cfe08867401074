/*
 * Runs a phylogenetic regression window: it collects the settings, computes on a background task
 * and shows the outcome as text and two plots. A new selection or a changed control leads to
 * compute, whose hand-back passes the fit to showfit and on to showresults, which redraws
 * everything. Two flags carry the state: haslambda says that the profiles match the tree and
 * selection, hasfit that rows and fit do. While haslambda is false, compute makes new profiles and
 * fits with lambda 1; once it is true, a change of lambda costs only a refit.
 */
#include "pglsUnit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include <graph/builders.h>
#include <graph/graphprefUnit.h>
#include <graph/grouppalette.h>
#include <graph/lines.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/resulthint.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "phylotreewindowkit.h"

namespace vemra {

namespace {

// What the fit and the lambda profiles on the background task hand back.
struct Tpglsrun {
  // Empty when both steps succeeded; rows and fit may be shown only then.
  QString refusal;  // of the covariance or the fit
  Tpglsrows rows;
  Tpglsfit fit;
  // Stays empty when the run was a mere refit, as the profiles are then not computed.
  Tpglsprofileoutcome outcome;
  Tpglsprofiles profiles;
};

}  // namespace

// Builds the controls first, then busy, which needs the buttons and the settings it governs, then
// task, which needs busy. The signals are connected last, so checking the default radio button
// here starts no computation.
TpglsForm::TpglsForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Phylogenetic GLS"));
  resize(554, 421);

  treeSpin = new QSpinBox;
  treeSpin->setRange(1, 1);
  auto* lambdaGroup = new QGroupBox(QStringLiteral("Lambda"));
  lambdazeroRadio = new QRadioButton(QStringLiteral("0 (=OLS)"));
  lambdaoneRadio = new QRadioButton(QStringLiteral("1 (full PGLS)"));
  lambdaoptimRadio = new QRadioButton(QStringLiteral("Max likelihood"));
  lambdaoneRadio->setChecked(true);
  auto* lambdas = new QVBoxLayout(lambdaGroup);
  for (QRadioButton* r : {lambdazeroRadio, lambdaoneRadio, lambdaoptimRadio}) lambdas->addWidget(r);
  slopeLabel = new QLabel;
  intLabel = new QLabel;

  results = new Tresultarea(this);
  scatterBox = plotpaintbox(this, QSize(394, 355));
  scatterBox->panzoom = false;
  // Shown while the chosen tree does not fit the selection.
  sethint(scatterBox, QStringLiteral("Choose the tree that fits the selection"));
  QVBoxLayout* plotcontrols;
  QWidget* plotpg = plotpage(scatterBox, plotcontrols);
  labelsCheck = addcheck(plotcontrols, QStringLiteral("Labels"));
  auto* fitted = new QGridLayout;
  fitted->addWidget(new QLabel(QStringLiteral("Slope:")), 0, 0);
  fitted->addWidget(slopeLabel, 0, 1);
  fitted->addWidget(new QLabel(QStringLiteral("Intercept:")), 1, 0);
  fitted->addWidget(intLabel, 1, 1);
  plotcontrols->addLayout(fitted);
  graphsetButton = new QPushButton(QStringLiteral("Graph settings"));
  plotcontrols->addWidget(graphsetButton);
  plotcontrols->addStretch();
  results->addpage(plotpg, QStringLiteral("Plot"), [this] { return scatterBox->bitmap; });
  stat_HTMLText = results->addtext(QStringLiteral("Statistics"));
  stat_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  lambdaBox = plotpaintbox(this, QSize(394, 355));
  lambdaBox->panzoom = false;
  QVBoxLayout* lambdacontrols;
  QWidget* lambdapg = plotpage(lambdaBox, lambdacontrols);
  xCheck = addcheck(lambdacontrols, QStringLiteral("x"));
  yCheck = addcheck(lambdacontrols, QStringLiteral("y"));
  bothCheck = addcheck(lambdacontrols, QStringLiteral("Both"));
  residCheck = addcheck(lambdacontrols, QStringLiteral("Residuals"), true);
  graphsetButton2 = new QPushButton(QStringLiteral("Graph settings"));
  lambdacontrols->addWidget(graphsetButton2);
  lambdacontrols->addStretch();
  results->addpage(lambdapg, QStringLiteral("Lambda"), [this] { return lambdaBox->bitmap; });

  auto* panel = new QVBoxLayout;
  panel->addWidget(new QLabel(QStringLiteral("Tree no.:")));
  panel->addWidget(treeSpin);
  panel->addWidget(lambdaGroup);
  panel->addStretch();
  auto* body = new QHBoxLayout;
  body->addWidget(results, 1);
  body->addLayout(panel);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("PGLS.html"));
  setdisplayonly({labelsCheck, xCheck, yCheck, bothCheck, residCheck});
  busy = new Tbusystate(this, {buttons->closeButton, treeSpin, lambdaGroup});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttonrow(buttons, busy));

  // A change made during a run computes once it has ended.
  connect(treeSpin, &QSpinBox::valueChanged, this, [this] {
    // The profiles depend on the tree, so clearing haslambda makes compute renew them. The old
    // results stay on show until the run hands back its own.
    busy->whenidle([this] {
      selectfullpgls();
      haslambda = false;
      compute();
    });
  });
  for (QRadioButton* r : {lambdazeroRadio, lambdaoneRadio, lambdaoptimRadio})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      // Switching between two radio buttons emits toggled twice, once for the one going off and
      // once for the one going on. Reacting to the second alone gives one run for each change.
      if (on) busy->whenidle([this] { compute(); });
    });
  connect(labelsCheck, &QCheckBox::toggled, this, [this] { busy->whenidle([this] { columnsplot(); }); });
  for (QCheckBox* c : {xCheck, yCheck, bothCheck, residCheck})
    connect(c, &QCheckBox::toggled, this, [this] { busy->whenidle([this] { lambdaplot(); }); });
  connect(graphsetButton, &QPushButton::clicked, this, [this] {
    // There is no graph to set up before the first successful fit.
    if (grc) showgraphsettings(*grc);
  });
  connect(graphsetButton2, &QPushButton::clicked, this, [this] {
    if (grc2) showgraphsettings(*grc2);
  });
}

TpglsForm::~TpglsForm() {
  freegraph(grc);
  freegraph(grc2);
}

// Blocks the signal of this button alone. The button that goes off still emits toggled(false),
// which the handler ignores, so no computation starts from here.
void TpglsForm::selectfullpgls() {
  const QSignalBlocker quiet(lambdaoneRadio);
  lambdaoneRadio->setChecked(true);
}

void TpglsForm::execute() {
  TmyarrayP fresh = fetchaccepted([](const Tmyarray& a) {
    if (a.numrows < 3 || a.numcolumns != 2) return QStringLiteral("Two columns and at least 3 rows required");
    return QString();
  });
  // The tree collection is looked at only once the selection has been accepted, so a refused
  // selection gives no second message about trees.
  if (!fresh || !choosecollectiontree(*treeSpin)) {
    // A refusal closes the window that is not yet shown.
    if (!isVisible()) close();
    return;
  }
  // The new selection is the window's from now on, on the tree the user has
  // chosen: a tree that does not fit it leaves the window without results
  // beside its message, and the user picks the tree that does.
  arr = std::move(fresh);
  // Comes before compute, since it clears haslambda and so makes the run build profiles for the
  // new selection instead of reusing those of the old one.
  clearresults();
  selectfullpgls();
  compute();
  show();
}

// Decides on the window's side what the run needs, then hands copies to the task. The work on the
// task touches no member of the window; members change only in the hand-back.
void TpglsForm::compute() {
  if (!arr || busy->processing()) return;
  if (!choosecollectiontree(*treeSpin)) return;
  // When profiles are due, lambda stays 1 whatever radio button is checked, because optimlambda
  // would still come from the earlier profiles. Otherwise the choice counts: if the residual
  // profile peaked at 0.437, "Max likelihood" refits with 0.437.
  const bool newprofiles = !haslambda;
  double lambda = 1;
  if (!newprofiles && lambdazeroRadio->isChecked()) lambda = 0;
  if (!newprofiles && lambdaoptimRadio->isChecked()) lambda = optimlambda;
  // The fit, and the lambda profiles when they are due, run on the
  // background task; a stopped run keeps what the window showed.
  task->startreporting(
      [selection = arr, tree = collectiontreecopy(*treeSpin), lambda,
       newprofiles](const Tbackgroundtask::Treporter& reporter) {
        Tpglsrun run;
        const Tmyarray& a = *selection;
        run.rows = pglsrows(a.arr, a.numrows);
        TarrayDD C0;
        run.refusal = pglscovariance(*tree, a.numrows, run.rows, C0);
        // Scaling returns a new matrix and leaves C0 as it was, which the profiles below rely on,
        // since they scale it afresh for each lambda. With lambda 0.5 an off-diagonal 0.6 becomes
        // 0.3 while the diagonal stays; with lambda 0 only the diagonal is left.
        if (run.refusal.isEmpty()) run.refusal = pglsfit(pagelscaled(C0, run.rows.nred, lambda), run.rows, run.fit);
        // The profiles take 1001 values of lambda, so they start only after the single fit has
        // succeeded.
        if (run.refusal.isEmpty() && newprofiles)
          run.outcome =
              pglsprofiles(C0, run.rows, run.profiles, [&reporter](int percent) { reporter.progress(percent); });
        return run;
      },
      [this, lambda, newprofiles](Tpglsrun& run) {
        // When the profiles are due, the results shown belong to another
        // tree or selection: a failure leaves none beside its message.
        if (!run.refusal.isEmpty()) {
          if (newprofiles) clearresults();
          dialogs().showerror(run.refusal);
          return;
        }
        if (newprofiles) {
          // Refused profiles discard the fit of the same run too, because the statistics page
          // shows the two together.
          if (!showrunboxes(run.outcome.warnings, run.outcome.refusal)) {
            clearresults();
            return;
          }
          profiles = std::move(run.profiles);
          // Must be set before showfit, whose lambdaplot draws curves only when this flag is true.
          haslambda = true;
          // Of the four maxima, the one for the residuals serves as the "Max likelihood" choice.
          optimlambda = profiles.lambdamaxresid;
          // The fit just made used lambda 1, but another button may be checked: after a failed run
          // haslambda is false, and picking lambda 0 then still computes with 1. This brings the
          // button back in line with the result.
          selectfullpgls();
        }
        showfit(run.rows, run.fit, lambda);
      });
}

// Sets hasfit before showresults, since columnsplot would otherwise draw an empty graph.
void TpglsForm::showfit(const Tpglsrows& r, const Tpglsfit& f, double lambda) {
  rows = r;
  fit = f;
  hasfit = true;
  lambdaused = lambda;
  showresults();
}

// Resets the flags before calling the two plot methods, which read them and then empty an existing
// graph. The old fit, profiles and optimlambda stay in memory but are not used while the flags are
// false.
void TpglsForm::clearresults() {
  haslambda = false;
  hasfit = false;
  rows = Tpglsrows();
  stat_HTMLText->setmarkup(QString());
  slopeLabel->clear();
  intLabel->clear();
  columnsplot();
  lambdaplot();
}

// The four maxima come from the stored profiles, so a refit with another lambda changes only the
// entries from "Lambda used for PGLS" on.
void TpglsForm::showresults() {
  auto lam = [](double x) { return myfloat(x, 4, 2); };
  auto num = [](double x) { return myfloat(x, 5, 2); };
  const QString ind = QStringLiteral("<ind x=\"200\">");
  stat_HTMLText->setmarkup(
      QStringLiteral("<b>Pagel lambda:<br>  For x:</b>") + ind + lam(profiles.lambdamax1) + QStringLiteral("<br>") +
      QStringLiteral("<b>  For y</b>:") + ind + lam(profiles.lambdamax2) + QStringLiteral("<br>") +
      QStringLiteral("<b>  For x and y:</b>") + ind + lam(profiles.lambdamaxboth) + QStringLiteral("<br>") +
      QStringLiteral("<b>  For residuals:</b>") + ind + lam(profiles.lambdamaxresid) + QStringLiteral("<br><br>") +
      QStringLiteral("<b>Lambda used for PGLS:</b>") + ind + lam(lambdaused) + QStringLiteral("<br>") +
      QStringLiteral("<b>Slope:</b>") + ind + num(fit.slope) + QStringLiteral("<br>") +
      QStringLiteral("<b>Std. error on slope:</b>") + ind + num(fit.slopestd) + QStringLiteral("<br>") +
      QStringLiteral("<b>Intercept:</b>") + ind + num(fit.intercept) + QStringLiteral("<br>") +
      QStringLiteral("<b>Std. error on intercept:</b>") + ind + num(fit.interceptstd) + QStringLiteral("<br>"));
  slopeLabel->setText(myfloat(fit.slope, 4, 2));
  intLabel->setText(myfloat(fit.intercept, 4, 2));
  columnsplot();
  lambdaplot();
}

void TpglsForm::columnsplot() {
  // Without a fit there is something to do only if a graph exists, which must then lose its old
  // points.
  if (!hasfit && !grc) return;
  if (!grc) {
    grc = newboxgraph(*scatterBox, this, [this] { columnsplot(); });
    grc->axes = true;
  } else {
    cleargraph(*grc);
  }
  grcontext& g = *grc;
  if (!hasfit) {
    plot(g);
    scatterBox->update();
    return;
  }
  g.xlabeltext = arr->colnames.value(0);
  g.ylabeltext = arr->colnames.value(1);
  updatescale(g);
  const std::int32_t n = rows.nred;
  TarrayD x(n + 1), y(n + 1);
  TarrayCol colors(n + 1);
  QStringList symbols, names;
  double lo = 0, hi = 0;
  for (std::int32_t k = 1; k <= n; ++k) {
    // The position k among the complete rows is turned back into a row of the selection, where
    // colours are looked up by row number but the string lists count from 0. If the complete rows
    // are 2, 3 and 5, k = 3 gives row 5 and list entry 4.
    const std::int32_t row = rows.index[k];
    x[k] = rows.vecx[k];
    y[k] = rows.vecy[k];
    colors[k] = arr->rowcolors[row];
    symbols << arr->rowsymbols.value(row - 1);
    names << arr->rownames.value(row - 1);
    // The first point seeds both limits, so the starting zeros never widen the range.
    lo = k == 1 ? x[k] : std::min(lo, x[k]);
    hi = k == 1 ? x[k] : std::max(hi, x[k]);
  }
  plotsymbols(g, x, y, 1, symbols, names, colors, false);
  plotrowlabels(g, x, y, claBlue, names, labelsCheck->isChecked(), false);
  // The line spans just the x range of the fitted points. With intercept 1, slope 0.5 and x from 2
  // to 6 it runs from (2, 2) to (6, 4).
  addline(g, lo, fit.intercept + fit.slope * lo, hi, fit.intercept + fit.slope * hi, 1, claRed,
          TStrokeDash::Solid, -1);
  autoscale(g, true, true);
  plot(g);
  scatterBox->update();
}

void TpglsForm::lambdaplot() {
  // Same scheme as in columnsplot, with haslambda as the flag: no graph is made before there are
  // profiles, and an existing one is emptied when they go.
  if (!haslambda && !grc2) return;
  if (!grc2) {
    grc2 = newboxgraph(*lambdaBox, this, [this] { lambdaplot(); });
    grc2->axes = true;
  } else {
    cleargraph(*grc2);
  }
  grcontext& g = *grc2;
  if (!haslambda) {
    plot(g);
    lambdaBox->update();
    return;
  }
  TarrayCol palette;
  grouppalette(palette, 4, g.discretecolorscheme);
  g.xlabeltext = QStringLiteral("Lambda");
  g.ylabeltext = QStringLiteral("Log likelihood");
  updatescale(g);
  // The order of checks and curves must agree, as one index c picks the box, the profile and the
  // colour. A curve thus keeps its colour whichever boxes are ticked.
  const QCheckBox* checks[] = {xCheck, yCheck, bothCheck, residCheck};
  const TarrayD* curves[] = {&profiles.xprofile, &profiles.yprofile, &profiles.bothprofile, &profiles.residprofile};
  // Filled from entry 1, so five entries hold the four possible curves.
  g.legendcolors = TarrayCol(5);
  std::int32_t drawn = 0;
  for (int c = 0; c < 4; ++c) {
    if (!checks[c]->isChecked()) continue;
    const TarrayD& v = *curves[c];
    double top = -HUGE_VAL;
    // A comparison with NaN is false, so failed points never become the top. If all failed, top
    // stays at minus infinity but is not used below.
    for (std::int32_t i = 1; i <= 1001; ++i)
      if (v[i] > top) top = v[i];
    // Failed points (NaN) are left out of the curve.
    TarrayD x(1002), y(1002);
    // Each curve is lowered by its own maximum, so that all peak at 0 and can share an axis: with
    // a top of -12.5, a value of -14 is drawn at -1.5. Index 438 stands for lambda 0.437.
    for (std::int32_t i = 1; i <= 1001; ++i) {
      x[i] = (i - 1) / 1000.0;
      y[i] = std::isfinite(v[i]) ? v[i] - top : missingvalue;
    }
    addpolyline(g, x, y, 1, palette[c], TStrokeDash::Solid, false, -1);
    g.legendstringlist << checks[c]->text();
    // Counts only the drawn curves, which keeps the colours in step with the legend strings when
    // boxes in between are unticked.
    g.legendcolors[++drawn] = palette[c];
  }
  g.legend = drawn > 1;
  autoscale(g, false, false);
  // Follows autoscale so that the fixed range of lambda, 0 to 1, replaces the automatic one.
  setaxisrange(g, false, 0, 1);
  plot(g);
  lambdaBox->update();
}

}  // namespace vemra
