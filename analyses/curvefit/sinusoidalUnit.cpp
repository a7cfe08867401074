/*
 * Fits an offset plus sinusoids to the selected pairs and shows the result as labels, plot and
 * residual table. A new selection first replaces the held columns, pairs and periods, then
 * compute() hands copies of them to a background run, so the run itself touches no member of the
 * window. Its hand-back stores the model and the fit together and only then refreshes the display,
 * which reads nothing but those members. Until that moment the earlier model and fit stay in
 * place, which is what lets a stopped run be undone by restoring the selection, the periods and
 * the edit texts.
 */
#include "sinusoidalUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <graph/builders.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <numerics/mathfunctions.h>
#include <numerics/numbertext.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "curveplot.h"
#include "residualgrid.h"

namespace vemra {

namespace {

// What a fit run hands back: the periods of the edits, the harmonics whose
// period the search found, the settings fitted and the fit.
struct Tsinerun {
  Tsinemodel periods;
  std::vector<std::int32_t> searched;
  Tsinemodel trial;
  Tsinefit fit;
};

// The periods searched one harmonic after the other (each search with the
// harmonics below it), or the typed ones, and the fit with them. A search
// without a finite fit keeps the period of the edit.
Tsinerun sinusoidrun(const Tcurvepairs& pairs, Tsinemodel edits, Tsinemodel trial, bool search,
                     const Tbackgroundtask::Treporter& reporter) {
  Tsinerun run;
  if (search) {
    const std::int32_t harms = trial.harms;
    for (std::int32_t h = 1; h <= harms; ++h) {
      // The search for harmonic h fits harmonics 1 to h only, with the lower ones at the periods
      // just found. The last pass leaves harms at its full count again, as the final fit needs.
      trial.harms = h;
      // A failed search returns before it writes the model, so trial.pers[h] also keeps its
      // starting period and the later harmonics are searched with that one.
      if (sinusoidsearch(pairs.x, pairs.y, pairs.n, trial, h, [&reporter] { reporter.check(); })) {
        edits.pers[h] = trial.pers[h];
        run.searched.push_back(h);
      }
    }
  } else {
    // Index 0 is unused, hence the + 1 to reach the last harmonic. The periods of hidden rows are
    // copied as well.
    std::copy(trial.pers, trial.pers + sinemaxharmonics + 1, edits.pers);
  }
  run.fit = sinusoidfit(pairs.x, pairs.y, pairs.n, trial);
  run.periods = edits;
  run.trial = trial;
  return run;
}

}  // namespace

// The combos are filled before their signals are connected, so filling them triggers neither a
// plot nor a change of rows; the closing enablepartials() call therefore sets the first state.
// addcomponentrows() has to come before the list of run options, which takes the Edit pointers it
// creates.
TsinusoidalForm::TsinusoidalForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("Sum-of-sinusoids fit"), QSize(436, 436),
                              QStringLiteral("sinusoidal.html")),
            [this] { columnsplot(); }, [](grcontext& g) { g.axes = true; }) {
  plotCombo = addcombo(frame.optionsColumn, QStringLiteral("Plot style"));
  plotCombo->addItems({QStringLiteral("Graph"), QStringLiteral("Points"), QStringLiteral("Spectrum")});
  phaseCombo = addcombo(frame.optionsColumn, QStringLiteral("Phase"));
  phaseCombo->addItems({QStringLiteral("Free"), QStringLiteral("Cosines"), QStringLiteral("Sines")});
  periodCheck = addcheck(frame.optionsColumn, QStringLiteral("Fit periods"));
  nCombo = addcombo(frame.optionsColumn, QStringLiteral("Partials"));
  for (int k = 1; k <= sinemaxharmonics; ++k) nCombo->addItem(QString::number(k));
  computeButton = new QPushButton(QStringLiteral("Compute"));
  frame.optionsColumn->addWidget(computeButton);
  addcomponentrows();
  auto* values = new QFormLayout;
  constLabel = addvaluelabel(values, QStringLiteral("Offset:"));
  chi2Label = addvaluelabel(values, QStringLiteral("Chi-sq:"));
  akaikeLabel = addvaluelabel(values, QStringLiteral("Akaike IC:"));
  r2Label = addvaluelabel(values, QStringLiteral("R^2:"));
  pLabel = addvaluelabel(values, QStringLiteral("p:"));
  frame.optionsColumn->addLayout(values);
  frame.optionsColumn->addStretch();
  residualGrid = frame.results->addgrid(QStringLiteral("Residuals"));
  residualGrid->setcolcount(4);
  residualGrid->setfixedcols(0);
  setdisplayonly({plotCombo});
  QList<QWidget*> runoptions{phaseCombo, periodCheck, nCombo, computeButton};
  for (int k = 1; k <= sinemaxharmonics; ++k) runoptions << Edit[k];
  busy = addframebusystate(this, frame, runoptions);
  task = new Tbackgroundtask(busy);

  connect(plotCombo, &QComboBox::currentIndexChanged, this, [this] { columnsplot(); });
  connect(nCombo, &QComboBox::currentIndexChanged, this, [this] { enablepartials(); });
  connect(computeButton, &QPushButton::clicked, this, [this] {
    if (columns) compute();
  });
  enablepartials();
}

void TsinusoidalForm::addcomponentrows() {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Period")), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Amplitude")), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Phase")), 0, 3);
  for (int k = 1; k <= sinemaxharmonics; ++k) {
    rowLabel[k] = new QLabel(QString::number(k));
    Edit[k] = new QLineEdit;
    Edit[k]->setMaximumWidth(70);
    aLabel[k] = new QLabel;
    aLabel[k]->setMinimumWidth(60);
    phLabel[k] = new QLabel;
    phLabel[k]->setMinimumWidth(60);
    grid->addWidget(rowLabel[k], k, 0);
    grid->addWidget(Edit[k], k, 1);
    grid->addWidget(aLabel[k], k, 2);
    grid->addWidget(phLabel[k], k, 3);
  }
  frame.optionsColumn->addLayout(grid);
}

void TsinusoidalForm::enablepartials() {
  for (int k = 2; k <= sinemaxharmonics; ++k) {
    // Row k needs at least k partials: index 2 means three partials, so rows 2 and 3 show and 4 to
    // 8 hide. Row 1 is needed by every choice and is left out of the loop. Hidden edits keep their
    // text.
    const bool shown = nCombo->currentIndex() >= k - 1;
    for (QWidget* w : {static_cast<QWidget*>(rowLabel[k]), static_cast<QWidget*>(Edit[k]),
                       static_cast<QWidget*>(aLabel[k]), static_cast<QWidget*>(phLabel[k])})
      w->setVisible(shown);
  }
}

// The text matters beyond display: a later run without the period search reads its periods back
// from these edits.
void TsinusoidalForm::showperiod(std::int32_t k) {
  Edit[k]->setText(generalfloattext(periods.pers[k], 4, 0, localedecimalseparator()));
}

void TsinusoidalForm::execute() {
  Tcurvepairs found;
  TcolumnsP fresh =
      fetchplotrows([&found](const Tcolumns& c) { return curvepairselection(c, 4, found); }, allcolumns);
  // Nothing of the window has been changed up to here, so a refused selection needs no undoing.
  if (!fresh) return;
  // A first fit of the new selection that fails closes the window; a
  // stopped one leaves the window as it was.
  auto earlier =
      std::make_shared<Theldfit>(Theldfit{std::move(columns), std::move(pairs), periods, fitted, periodtexts()});
  columns = std::move(fresh);
  pairs = std::move(found);
  // The values start at index 1, so the end pointer is &x[1] + n, one past the last pair. The
  // whole array is scanned because the pairs need not be sorted by x.
  periods.minx = *std::min_element(&pairs.x[1], &pairs.x[1] + pairs.n);
  periods.maxx = *std::max_element(&pairs.x[1], &pairs.x[1] + pairs.n);
  // While this is false columnsplot() returns at once, so a change of plot style during the run
  // cannot draw the old fit over the new columns.
  fitted = false;
  enablepartials();
  for (std::int32_t k = 1; k <= sinemaxharmonics; ++k) {
    // The starting periods are whole fractions of the x range: x from 2 to 14 gives 12, 6, 4, 3
    // and so on down to 1.5 for the eighth.
    periods.pers[k] = (periods.maxx - periods.minx) / k;
    showperiod(k);
  }
  compute([this, earlier](Tfitrun outcome) {
    // model and fit need no restoring, since only a successful hand-back replaces them. The held
    // state lives in a shared pointer because this callback runs after execute() has returned.
    if (outcome == Tfitrun::stopped) {
      columns = std::move(earlier->columns);
      pairs = std::move(earlier->pairs);
      periods = earlier->periods;
      fitted = earlier->fitted;
      setperiodtexts(earlier->texts);
      enablepartials();
      // No earlier columns means this was the first selection, so there is nothing to go back to.
      if (!columns) close();
      return;
    }
    if (outcome == Tfitrun::failed) {
      close();
      return;
    }
    frame.showwindow();
  });
  // A run that has begun can be stopped: the window shows with its "Stop".
  if (busy->processing()) show();
}

QStringList TsinusoidalForm::periodtexts() const {
  QStringList texts;
  for (std::int32_t k = 1; k <= sinemaxharmonics; ++k) texts << Edit[k]->text();
  return texts;
}

void TsinusoidalForm::setperiodtexts(const QStringList& texts) {
  // The list counts from 0 and the edits from 1, in the order periodtexts() wrote them.
  for (std::int32_t k = 1; k <= sinemaxharmonics; ++k) Edit[k]->setText(texts[k - 1]);
}

void TsinusoidalForm::readperiods(Tsinemodel& m) const {
  for (std::int32_t k = 1; k <= sinemaxharmonics; ++k) {
    double v;
    // Text that is no number, 0 or not finite keeps the period.
    if (editnumber(Edit[k]->text(), v) && v != 0.0) m.pers[k] = v;
  }
}

void TsinusoidalForm::compute(const std::function<void(Tfitrun)>& then) {
  // The outcome once the window is idle again, when it may close.
  const auto tell = [this, then](Tfitrun outcome) {
    if (then) busy->whenidle([then, outcome] { then(outcome); });
  };
  if (busy->processing()) return tell(Tfitrun::failed);
  // The settings go into a copy, so a run refused for too few points or stopped later leaves
  // periods as it was.
  Tsinemodel trial = periods;
  trial.harms = nCombo->currentIndex() + 1;
  // The cast relies on the combo listing the phases in the order of the enumerators; max turns the
  // -1 of an empty selection into the first one.
  trial.phase = static_cast<Tsinephase>(std::max(phaseCombo->currentIndex(), 0));
  // The offset takes one coefficient and each harmonic two with a free phase, otherwise one: three
  // partials need 7 points when free and 4 as cosines or sines.
  const std::int32_t mma = trial.coefficients();
  if (pairs.n < mma) {
    dialogs().showerror(QStringLiteral("Need at least %1 data points").arg(mma));
    return tell(Tfitrun::failed);
  }
  const bool search = periodCheck->isChecked();
  // With the search on, typed text is ignored and the run starts from the held periods.
  if (!search) readperiods(trial);
  task->startstoppable(
      [sample = pairs, edits = periods, trial, search](const Tbackgroundtask::Treporter& reporter) {
        return sinusoidrun(sample, edits, trial, search, reporter);
      },
      [this, tell](Tsinerun& run) {
        // The periods are taken over before the refusal is looked at, so periods found by the
        // search stay in the edits even when the final fit is refused.
        periods = run.periods;
        for (const std::int32_t h : run.searched) showperiod(h);
        if (!run.fit.refusal.isEmpty()) {
          dialogs().showerror(run.fit.refusal);
          return tell(Tfitrun::failed);
        }
        // model and fit must change together: the phase and the number of harmonics decide which
        // coefficient each index of fit.a means. fitted has to be set before columnsplot(), which
        // otherwise draws nothing.
        model = run.trial;
        fit = std::move(run.fit);
        fitted = true;
        showlabels();
        columnsplot();
        fillgrid();
        tell(Tfitrun::shown);
      },
      [tell] { tell(Tfitrun::stopped); });
}

void TsinusoidalForm::showlabels() {
  const std::int32_t n = pairs.n, mma = model.coefficients();
  // Unlike mma, this k leaves out the offset: three free harmonics give k = 6 and mma = 7. AICc
  // then needs at least 8 pairs.
  const std::int32_t k = model.phase == Tsinephase::free ? 2 * model.harms : model.harms;
  auto num = [](double v, int precision, int digits) { return myfloat(v, precision, digits); };
  const QString na = QStringLiteral("NA");
  chi2Label->setText(num(fit.chisq, 5, 2));
  akaikeLabel->setText(n - k - 1 > 0 ? num(fit.chisq + 2.0 * k + 2.0 * k * (k + 1) / (n - k - 1), 5, 2) : na);
  // R^2 and F are not numbers for a constant y.
  r2Label->setText(std::isnan(fit.r2) ? na : num(fit.r2, 5, 2));
  if (n - mma > 0 && !std::isnan(fit.F)) {
    const double df1 = mma - 1, df2 = n - mma;
    // This is the upper tail of F with df1 and df2 degrees of freedom; F = 0 makes the last
    // argument 1 and p = 1.
    const double B = incbeta(df2 / 2.0, df1 / 2.0, df2 / (df2 + df1 * fit.F));
    // A result above 1 is mirrored back below it, 1.0001 becoming 0.9999.
    pLabel->setText(num(B > 1.0 ? 2.0 - B : B, 5, 2));
  } else {
    pLabel->setText(na);
  }
  constLabel->setText(num(fit.a[1], 4, 1));
  // All eight rows are cleared first, so a fit with fewer partials leaves no numbers from an
  // earlier one, and the phase stays blank when it is fixed.
  for (std::int32_t h = 1; h <= sinemaxharmonics; ++h) {
    aLabel[h]->clear();
    phLabel[h]->clear();
    if (h > model.harms) continue;
    if (model.phase == Tsinephase::free) {
      // c cos(t) + s sin(t) equals hypot(c, s) cos(t - atan2(s, c)): c = 3 and s = 4 give
      // amplitude 5 and phase 0.927 radians. The angle counts from the smallest x, not from x = 0.
      const double c = fit.a[2 * h], s = fit.a[2 * h + 1];
      aLabel[h]->setText(num(std::hypot(c, s), 4, 1));
      phLabel[h]->setText(num(std::atan2(s, c), 4, 1));
    } else {
      // With a fixed phase the amplitude keeps its sign here, while the spectrum draws its
      // absolute value.
      aLabel[h]->setText(num(fit.a[h + 1], 4, 1));
    }
  }
}

void TsinusoidalForm::columnsplot() {
  if (!fitted) return;
  const Tcolumn& x = *columns->columnlist[0];
  const Tcolumn& y = *columns->columnlist[1];
  const int style = plotCombo->currentIndex();
  grcontext& g = frame.startgraph();
  g.xlabeltext = style == 2 ? QStringLiteral("Frequency") : x.name;
  g.ylabeltext = style == 2 ? QStringLiteral("Amplitude") : y.name;
  updatescale(g);
  if (style == 2) {
    for (std::int32_t h = 1; h <= model.harms; ++h) {
      const double height = model.phase == Tsinephase::free ? std::hypot(fit.a[2 * h], fit.a[2 * h + 1])
                                                            : std::fabs(fit.a[h + 1]);
      TarrayD lx(3), ly(3);
      // Both ends share one x, which makes a vertical line at the frequency 1/period: a period of
      // 4 stands at 0.25.
      lx[1] = lx[2] = 1.0 / model.pers[h];
      ly[2] = height;
      addpolyline(g, lx, ly, 1, claRed, TStrokeDash::Solid, false, -1);
    }
  } else {
    if (style == 0) {
      addpolyline(g, x.vec, y.vec, 2, claBlue, TStrokeDash::Solid, false, -1);
    } else {
      curveplotdata(g, *columns, 1, false, false);
    }
    // The curve is sampled more densely than the data: 30 pairs give 200 points, 100 pairs give
    // 400. The minimum also keeps np - 1 above zero below, where i = 1 lands on minx and i = np on
    // maxx.
    const std::int32_t np = std::max(4 * pairs.n, 200);
    TarrayD cx(np + 1), cy(np + 1);
    for (std::int32_t i = 1; i <= np; ++i) {
      cx[i] = model.minx + (i - 1.0) / (np - 1) * (model.maxx - model.minx);
      cy[i] = model.value(fit.a, cx[i]);
    }
    addpolyline(g, cx, cy, 2, claRed, TStrokeDash::Solid, false, -1);
  }
  // Scaling comes after everything has been added, so that it can take in the data and the curve.
  autoscale(g, true, true);
  frame.endgraph();
}

// The table lists the complete pairs, not the raw columns, and evaluates the stored model, so it
// has to be refilled whenever a new fit is taken.
void TsinusoidalForm::fillgrid() {
  fillresidualgrid(*residualGrid,
                   {QStringLiteral("Given x"), QStringLiteral("Given y"), QStringLiteral("Fitted y"),
                    QStringLiteral("Residual")},
                   pairs, [this](double x) { return model.value(fit.a, x); },
                   [](double v) { return myfloat(v, 6, 2); }, decimalseparator());
}

}  // namespace vemra
