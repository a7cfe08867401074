/*
 * Regresses the columns of a selection on its first column in the background and shows the outcome
 * as a plot, a text and a table. A derived window must call finish() after construction, because
 * the busy state and the task that execute() relies on are made there. execute() checks and copies
 * the selection, runs the regression, and hands a successful result to showregression(), which
 * replaces the stored selection, imputed copy and results together and then refreshes the views.
 * After that, the combo boxes and the check box only redraw from these stored members and compute
 * no new regression. The flag computed guards the drawing methods until a first result exists.
 */
#include "landregwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>

#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <numerics/series.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "landmarkregressiontext.h"

namespace vemra {

// The pages are built before the graph, since scatterBox and the controls wired below are created
// by plotpage() and tablepanel(). The buttons, busy state and layout are left to finish(), so that
// a derived window can add its own page first.
Tlandregwindow::Tlandregwindow(QWidget* owner, bool localeformat)
    : QWidget(owner, Qt::Window), localeformat_(localeformat) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Landmarks linear regression"));
  resize(640, 480);
  results = new Tresultarea(this);
  results->addpage(plotpage(), QStringLiteral("Plot"), [this] { return scatterBox->bitmap; });
  stat_HTMLText = results->addtext(QStringLiteral("Statistics"));
  stat_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  numbersGrid = results->addgrid(QStringLiteral("Numbers"), tablepanel(), true);
  // Made at once, so that "Graph settings" serves the first tab from the start.
  grc = newboxgraph(*scatterBox, this, [this] { columnsplot(); });
  grc->axes = true;

  // The test of computed comes first because busy does not exist until finish() has run. A change
  // made during a run is not drawn here; if the run succeeds, showregression() draws anyway.
  const auto replot = [this] {
    if (computed && !busy->processing()) columnsplot();
  };
  setdisplayonly({varCombo, labelsCheck, gridCombo});
  connect(varCombo, &QComboBox::currentIndexChanged, this, replot);
  connect(labelsCheck, &QCheckBox::toggled, this, replot);
  connect(gridCombo, &QComboBox::currentIndexChanged, this, &Tlandregwindow::filltable);
}

Tlandregwindow::~Tlandregwindow() { freegraph(grc); }

// The order matters: the busy state is given the close button, so the buttons come first, and the
// task is given the busy state.
void Tlandregwindow::finish(const QString& helppage) {
  buttons = new Tstandardbuttons(this, results, helppage);
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

QWidget* Tlandregwindow::plotpage() {
  auto* page = new QWidget;
  scatterBox = plotpaintbox(page, QSize(469, 414));
  QVBoxLayout* controls;
  vemra::plotpage(page, scatterBox, controls);
  varCombo = addcombo(controls, QStringLiteral("Variate"));
  labelsCheck = addcheck(controls, QStringLiteral("Labels"));
  auto* values = new QGridLayout;
  // Holds the addresses of the label members, so that the loop can create each label and store it
  // in its member. The captions must stay in the same order, as must the value array in
  // columnsplot().
  QLabel** labels[] = {&slopeLabel, &intLabel, &erraLabel, &errbLabel, &rLabel, &pLabel};
  const char* captions[] = {"Slope a:", "Intercept b:", "Stderr a:", "Stderr b:", "r:", "p(uncorr.):"};
  for (int k = 0; k < 6; ++k) {
    values->addWidget(new QLabel(QString::fromLatin1(captions[k])), k, 0);
    *labels[k] = new QLabel;
    values->addWidget(*labels[k], k, 1);
  }
  controls->addLayout(values);
  controls->addStretch();
  return page;
}

QWidget* Tlandregwindow::tablepanel() {
  auto* panel = new QWidget;
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  gridCombo = new QComboBox;
  gridCombo->addItems({QStringLiteral("Slopes and intercepts"), QStringLiteral("Residuals"),
                       QStringLiteral("Predictions")});
  row->addWidget(gridCombo);
  row->addStretch();
  return panel;
}

QString Tlandregwindow::number(double v, int precision) const { return myfloat(v, precision, 2); }

// Without the locale format this falls back to number(), so both kinds of window can share the
// same display code.
QString Tlandregwindow::localnumber(double v, int precision) const {
  return localeformat_ ? generalfloattext(v, precision, 0, localedecimalseparator()) : number(v, precision);
}

void Tlandregwindow::execute() {
  // The window's own checks go first; the check for rows without a common value runs only when
  // they pass. An empty text means that the selection is accepted.
  TmyarrayP fresh = fetchaccepted([this](const Tmyarray& a) {
    const QString refused = refusal(a);
    return refused.isEmpty() ? nocommonrowrefusal(a, 1) : refused;
  });
  if (!fresh) return;
  // Imputation works on a copy. The fetched array keeps its missing cells, which filltable() needs
  // in order to tell an unknown x from an imputed one.
  TarrayDD imputed = fresh->arr;
  imputecolmeans(imputed);
  // The selection is held in a shared pointer so that the completion step can move it into the
  // window. The computing step gets its own copy of the imputed data and the two counts, and
  // touches no member of the window.
  auto selection = std::make_shared<TmyarrayP>(std::move(fresh));
  task->startstoppable(
      [imputed, M = (*selection)->numrows, N = (*selection)->numcolumns](const Tbackgroundtask::Treporter& reporter) {
        return landmarkregression(imputed, M, N, [&reporter] { reporter.check(); });
      },
      [this, selection, imputed](Tlandmarkregression& found) {
        // On a refusal the window is hidden before any member is replaced, so the previous
        // selection and results stay consistent with each other.
        if (!showrunboxes(found.warnings, found.refusal)) {
          hide();
          return;
        }
        showregression(std::move(*selection), imputed, std::move(found));
      });
}

// Installs a new selection, its imputed copy and its results as one set. All three must be in
// place before the drawing calls below, which index them with the same row and column numbers.
void Tlandregwindow::showregression(TmyarrayP fresh, const TarrayDD& imputed, Tlandmarkregression found) {
  orgarr = std::move(fresh);
  arr = imputed;
  reg = std::move(found);
  computed = true;
  {
    // Refilling the box would otherwise emit index changes, and with computed already true these
    // could start a redraw halfway through the update.
    const QSignalBlocker block(varCombo);
    varCombo->clear();
    // The first name belongs to the independent variable and is left out, so entry 0 of the box is
    // the first dependent column.
    varCombo->addItems(orgarr->colnames.mid(1));
    varCombo->setCurrentIndex(0);
  }
  indvarLabel->setText(orgarr->colnames.value(0));
  stat_HTMLText->setmarkup(landmarkregressiontext(reg, [this](double v) { return localnumber(v, 4); }));
  showdeformation();
  columnsplot();
  filltable();
  // Showing the window waits until the busy state has ended.
  busy->whenidle([this] {
    show();
    raise();
  });
}

void Tlandregwindow::setscorerange(QDoubleSpinBox* spin) const {
  const Tlandregscorerange range = landmarkscorerange(reg);
  // The signals are blocked while the range and value change, so that no slot sees a half-updated
  // score box. The range is set before the value because a spin box clamps its value to the
  // current range.
  const QSignalBlocker quiet(spin);
  spin->setRange(range.minimum, range.maximum);
  spin->setSingleStep(range.step);
  spin->setValue(reg.score);
}

void Tlandregwindow::columnsplot() {
  if (!computed) return;
  cleargraph(*grc);
  // Result arrays count the dependent variables from 1, while data columns also include x.
  // Choosing entry 2 gives j = 3: slopes[3], colnames entry 3 and data column 4. A box without a
  // current entry (-1) is treated as entry 0.
  const int j = std::max(0, varCombo->currentIndex()) + 1;
  const int M = reg.M;
  grc->xlabeltext = orgarr->colnames.value(0);
  grc->ylabeltext = orgarr->colnames.value(j);
  updatescale(*grc);
  const double values[] = {reg.slopes[j], reg.intercepts[j], reg.errslopes[j], reg.errintercepts[j], reg.rs[j],
                           reg.ps[j]};
  QLabel* labels[] = {slopeLabel, intLabel, erraLabel, errbLabel, rLabel, pLabel};
  for (int k = 0; k < 6; ++k) labels[k]->setText(localnumber(values[k], 5));

  // Index 0 is unused, since rows count from 1. The points come from the imputed copy, so a row
  // with a missing value is plotted at the column mean.
  TarrayD x, y;
  x.setlength(M + 1);
  y.setlength(M + 1);
  for (int i = 1; i <= M; ++i) {
    x[i] = arr[i][1];
    y[i] = arr[i][j + 1];
  }
  const double a = reg.intercepts[j], b = reg.slopes[j];
  // The line runs between the ends of the score range. With intercept 2, slope 0.5 and a minimum
  // of 10, it starts at (10, 7).
  addline(*grc, reg.minsco, a + b * reg.minsco, reg.maxsco, a + b * reg.maxsco, 1, claRed, TStrokeDash::Solid, -1);
  plotsymbols(*grc, x, y, 1, orgarr->rowsymbols, orgarr->rownames, orgarr->rowcolors, false);
  plotrowlabels(*grc, x, y, claBlue, orgarr->rownames, labelsCheck->isChecked(), false);
  autoscale(*grc, true, true);
  plot(*grc);
  scatterBox->update();
}

void Tlandregwindow::filltable() {
  if (!computed) return;
  Tgrid& g = *numbersGrid;
  const int N = reg.N, M = reg.M;
  const int table = gridCombo->currentIndex();
  g.beginupdate();
  // Clears the old table before resizing. The rows with an unknown x below rely on this, as they
  // write only their first cell.
  g.clearcells(0, 0, g.colcount() - 1, g.rowcount() - 1);
  if (table == 0) {
    g.setcolcount(7);
    // One header row and N - 1 dependent variables, so row j holds variable j.
    g.setrowcount(N);
    const char* headers[] = {"Variable", "Slope", "Error", "Intercept", "Error", "r", "p"};
    for (int c = 0; c < 7; ++c) g.setcell(c, 0, QString::fromLatin1(headers[c]));
    for (int j = 1; j < N; ++j) {
      g.setcell(0, j, orgarr->colnames.value(j));
      const double values[] = {reg.slopes[j], reg.errslopes[j], reg.intercepts[j], reg.errintercepts[j],
                               reg.rs[j], reg.ps[j]};
      for (int c = 0; c < 6; ++c) g.setcell(c + 1, j, number(values[c], 5));
    }
  } else {
    g.setcolcount(N);
    g.setrowcount(M + 1);
    for (int c = 0; c < N; ++c) g.setcell(c, 0, orgarr->colnames.value(c));
    for (int i = 1; i <= M; ++i) {
      // Reads x from the selection as fetched, not from the imputed copy, so a row with an unknown
      // x gets "?" and no residuals or predictions.
      const double x = orgarr->arr[i][1];
      if (x == missingvalue) {
        g.setcell(0, i, QStringLiteral("?"));
        continue;
      }
      g.setcell(0, i, localnumber(x, 5));
      for (int j = 1; j < N; ++j) {
        const double predicted = reg.intercepts[j] + reg.slopes[j] * x;
        // Table 2 shows predictions, otherwise residuals, observed minus predicted. With intercept
        // 1, slope 2 and x = 3 the prediction is 7, and an observed 7.5 leaves a residual of 0.5.
        // A missing y enters as its column mean.
        g.setcell(j, i, localnumber(table == 2 ? predicted : arr[i][j + 1] - predicted, 5));
      }
    }
  }
  g.endupdate();
}

}  // namespace vemra
