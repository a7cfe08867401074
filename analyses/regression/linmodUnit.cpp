/*
 * Builds a window that fits straight lines to pairs of columns and shows the fits as plots, texts
 * and tables. A selection enters through execute(), which keeps it in columns and calls compute();
 * the fit runs as a background task, and showrun() moves its result into run and refills the tabs
 * from there. The pair selectors and display boxes redraw from run and columns without fitting
 * again, so these two must belong together when a redraw happens. Each plot keeps one graph
 * context, which is cleared before it is drawn again.
 */
#include "linmodUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/markuptext.h>
#include <plots/rowattributes.h>

#include "linfitplot.h"
#include "linfittexts.h"

namespace vemra {

namespace {

// Falls back to a point when no document is installed, so that no separator is asked of a document
// that is not there.
QChar linmodseparator() { return installeddocument() ? decimalseparator() : QLatin1Char('.'); }

}  // namespace

// "Graph settings" at the foot of a plot page's controls, for the page's graph.
void TlinmodForm::addgraphsettings(QVBoxLayout* controls, grcontextP& graph) {
  controls->addStretch();
  auto* settings = new QPushButton(QStringLiteral("Graph settings"));
  controls->addWidget(settings);
  // The form's own member is captured by reference because it is still null while the pages are
  // built; columnsplot() and columnsplot2() create the contexts on first drawing. A click before
  // that does nothing.
  connect(settings, &QPushButton::clicked, this, [&graph] {
    if (graph) showgraphsettings(*graph);
  });
}

TlinmodForm::TlinmodForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing the window deletes it, so the form must be created with new and not be used after it
  // has closed.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Linear fit"));
  resize(606, 451);
  results = new Tresultarea(this);
  // The picture is passed as a function, so fitBox->bitmap is read when it is asked for and not
  // while the window is being built.
  results->addpage(plotpage(), QStringLiteral("Plot"), [this] { return fitBox->bitmap; });

  // Gathers the captions and selectors of the three panels below; residualplotpage() registers the
  // fourth selector itself, and showpairselectors() shows or hides them together.
  QList<QWidget*> pairs;
  auto* statpanel = pairpanel(pairCombo, pairs);
  stat_HTMLText = results->addtext(QStringLiteral("Statistics"), statpanel, true);
  auto* anovapanel = pairpanel(pairComboANOVA, pairs);
  anova_HTMLText = results->addtext(QStringLiteral("ANOVA"), anovapanel, true);
  // Created here and not by addtext(), because this text shares its tab with the residual table:
  // pairpanel() puts it above the selector in the panel handed to addgrid().
  res_HTMLText = new TmarkupText;
  auto* respanel = pairpanel(pairCombo2, pairs, res_HTMLText);
  residualGrid = results->addgrid(QStringLiteral("Residuals"), respanel);
  results->addpage(residualplotpage(), QStringLiteral("Plot residuals"), [this] { return residualBox->bitmap; });
  compare_HTMLText = results->addtext(QStringLiteral("Compare regressions"));
  predictionGrid = results->addgrid(QStringLiteral("Prediction"));
  pairwidgets_ << pairs;
  for (TmarkupText* t : {stat_HTMLText, anova_HTMLText, res_HTMLText}) t->setmarkup(QStringLiteral("Computing ..."));

  // Has to exist before busy, whose list names the close button. The option boxes in that list
  // were created by plotpage() above.
  buttons = new Tstandardbuttons(this, results, QStringLiteral("linearmod-bi.html"));
  // While a bootstrap runs, the options that recompute are disabled.
  busy = new Tbusystate(this, {buttons->closeButton, OLSButton, RMAButton, MAButton, RobustButton, praisButton,
                               zeroCheck, loglogCheck});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  // The method buttons, "Zero intercept" and "Log-log" recompute (they are
  // disabled while a bootstrap runs); the other boxes only show the results
  // held in another way, once a run has ended (a new selection waits for its
  // results meanwhile).
  for (QRadioButton* b : {OLSButton, RMAButton, MAButton, RobustButton, praisButton})
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      // A choice toggles two buttons, the one switched off and the one switched on; without this
      // test one click would ask for two fits.
      if (on) compute();
    });
  // Ticking and unticking both change the fit, so no test of the new state is made here.
  for (QCheckBox* c : {zeroCheck, loglogCheck}) connect(c, &QCheckBox::toggled, this, &TlinmodForm::compute);
  // Turns a member function into a slot that takes no arguments, so the bool or index sent by the
  // signal is dropped. Both lambdas capture by value, since they are called long after the
  // constructor has returned.
  const auto whenidle = [this](void (TlinmodForm::*show)()) {
    return [this, show] { busy->whenidle([this, show] { (this->*show)(); }); };
  };
  for (QCheckBox* c : {confidenceCheck, bootconfCheck, forecastCheck, labelsCheck, predictionsCheck})
    connect(c, &QCheckBox::toggled, this, whenidle(&TlinmodForm::columnsplot));
  connect(pairCombo, &QComboBox::currentIndexChanged, this, whenidle(&TlinmodForm::fillstats));
  connect(pairComboANOVA, &QComboBox::currentIndexChanged, this, whenidle(&TlinmodForm::fillanova));
  connect(pairCombo2, &QComboBox::currentIndexChanged, this, whenidle(&TlinmodForm::fillresidualstats));
  connect(pairCombo3, &QComboBox::currentIndexChanged, this, whenidle(&TlinmodForm::columnsplot2));
  for (QCheckBox* c : {normalCheck, kernelCheck, labelsCheck2})
    connect(c, &QCheckBox::toggled, this, whenidle(&TlinmodForm::columnsplot2));
  for (QRadioButton* b : {res_scatRadio, res_histRadio})
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      if (on) busy->whenidle([this] { columnsplot2(); });
    });
  // These are the boxes connected through whenidle() above: none of them calls compute(). A new
  // box belongs here or in the list of busy, depending on whether it changes the fit.
  setdisplayonly({confidenceCheck, bootconfCheck, forecastCheck, labelsCheck, predictionsCheck, pairCombo,
                  pairComboANOVA, pairCombo2, pairCombo3, normalCheck, kernelCheck, labelsCheck2, res_scatRadio,
                  res_histRadio});
}

TlinmodForm::~TlinmodForm() {
  // Either context may still be null here, when the window goes before a first plot was drawn.
  freegraph(grc);
  freegraph(grc2);
}

// Creates the option boxes that the constructor connects and lists in busy, so it must run before
// both steps.
QWidget* TlinmodForm::plotpage() {
  auto* page = new QWidget;
  fitBox = plotpaintbox(page, QSize(394, 355));
  QVBoxLayout* controls;
  // The qualified name is needed because this member function hides the free function of the same
  // name, which sets controls for the lines below.
  vemra::plotpage(page, fitBox, controls);
  auto* method = new QGroupBox(QStringLiteral("Method"));
  auto* methods = new QVBoxLayout(method);
  OLSButton = addradio(methods, QStringLiteral("Ordinary LS"), true);
  RMAButton = addradio(methods, QStringLiteral("RMA"));
  MAButton = addradio(methods, QStringLiteral("MA"));
  RobustButton = addradio(methods, QStringLiteral("Robust"));
  praisButton = addradio(methods, QStringLiteral("Prais-Winsten"));
  controls->addWidget(method);
  zeroCheck = addcheck(controls, QStringLiteral("Zero intercept"));
  loglogCheck = addcheck(controls, QStringLiteral("Log-log"));
  confidenceCheck = addcheck(controls, QStringLiteral("95% regression"));
  bootconfCheck = addcheck(controls, QStringLiteral("95% bootstrap"));
  forecastCheck = addcheck(controls, QStringLiteral("95% forecast"));
  predictionsCheck = addcheck(controls, QStringLiteral("Predictions"));
  // Stays disabled until showrun() receives a run that has forecasts.
  predictionsCheck->setEnabled(false);
  labelsCheck = addcheck(controls, QStringLiteral("Labels"));
  auto* values = new QGridLayout;
  auto* slope = new QLabel(QStringLiteral("Slope:"));
  auto* intercept = new QLabel(QStringLiteral("Intercept:"));
  slopeLabel = new QLabel;
  intLabel = new QLabel;
  values->addWidget(slope, 0, 0);
  values->addWidget(slopeLabel, 0, 1);
  values->addWidget(intercept, 1, 0);
  values->addWidget(intLabel, 1, 1);
  controls->addLayout(values);
  // Registered so that showpairselectors() can hide them when there are several pairs: the two
  // values are those of the first fit and would say nothing of the others.
  slopewidgets_ << slope << slopeLabel << intercept << intLabel;
  addgraphsettings(controls, grc);
  return page;
}

QWidget* TlinmodForm::residualplotpage() {
  auto* page = new QWidget;
  residualBox = plotpaintbox(page, QSize(394, 355));
  QVBoxLayout* controls;
  vemra::plotpage(page, residualBox, controls);
  pairCombo3 = addcombo(controls, QStringLiteral("x-y pair:"));
  pairwidgets_ << pairCombo3;
  auto* type = new QGroupBox(QStringLiteral("Plot type"));
  auto* types = new QVBoxLayout(type);
  res_scatRadio = addradio(types, QStringLiteral("Scatter plot"), true);
  res_histRadio = addradio(types, QStringLiteral("Histogram"));
  controls->addWidget(type);
  normalCheck = addcheck(controls, QStringLiteral("Fit normal"));
  kernelCheck = addcheck(controls, QStringLiteral("Kernel density"));
  labelsCheck2 = addcheck(controls, QStringLiteral("Labels"));
  addgraphsettings(controls, grc2);
  return page;
}

// Puts a captioned pair selector into a new panel, below the widget above if one is given, which
// then takes the spare height. combo refers to a member of the form, so the call sets that member;
// caption and selector are also appended to pairwidgets.
QWidget* TlinmodForm::pairpanel(QComboBox*& combo, QList<QWidget*>& pairwidgets, QWidget* above) {
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  if (above) column->addWidget(above, 1);
  auto* row = new QHBoxLayout;
  auto* caption = new QLabel(QStringLiteral("x-y pair:"));
  combo = new QComboBox;
  row->addWidget(caption);
  row->addWidget(combo, 1);
  column->addLayout(row);
  pairwidgets << caption << combo;
  return panel;
}

void TlinmodForm::execute() {
  TcolumnsP fresh = fetchrowcolumns(2);
  // Without a fetched selection, or with a refused one below, columns is not touched, so the
  // redraws keep matching the run they show.
  if (!fresh) return;
  const QString refusal = linfitrefusal(*fresh);
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  columns = std::move(fresh);
  // Must be done before the results arrive: in an empty selector showrun() could not choose the
  // first entry, chosen() would return 0 and the texts would not be filled.
  showpairselectors();
  compute();
  show();
}

void TlinmodForm::showpairselectors() {
  // A single column is one fit against position and is listed by its name alone. Otherwise two
  // columns make a pair, so 6 columns give 3 entries, each named by its x and y column joined by a
  // hyphen.
  const bool one = columns->numcolumns == 1;
  const std::int32_t numreg = one ? 1 : columns->numcolumns / 2;
  for (QComboBox* c : {pairCombo, pairComboANOVA, pairCombo2, pairCombo3}) {
    // clear() and addItem() change the current index; unblocked, that would refill the texts and
    // the residual plot from the run of the earlier selection.
    const QSignalBlocker block(c);
    c->clear();
    for (std::int32_t k = 1; k <= numreg; ++k)
      c->addItem(one ? columns->columnlist[0]->name
                     : linfitxcolumn(*columns, k).name + QLatin1Char('-') + linfitycolumn(*columns, k).name);
  }
  // A single fit leaves nothing to choose, so the selectors are hidden and slope and intercept
  // appear beside the plot; with two or more pairs it is the other way round.
  for (QWidget* w : pairwidgets_) w->setVisible(numreg > 1);
  for (QWidget* w : slopewidgets_) w->setVisible(numreg == 1);
}

Tlinfitoptions TlinmodForm::options() const {
  Tlinfitoptions o;
  // Ordinary least squares is the fall-through, taken when none of the other four buttons is
  // checked.
  o.method = RMAButton->isChecked()      ? Tlinfitmethod::rma
             : MAButton->isChecked()     ? Tlinfitmethod::ma
             : RobustButton->isChecked() ? Tlinfitmethod::robust
             : praisButton->isChecked()  ? Tlinfitmethod::prais
                                         : Tlinfitmethod::ols;
  o.zero = zeroCheck->isChecked();
  o.loglog = loglogCheck->isChecked();
  return o;
}

// Bands that the method has no formula for are unticked and disabled.
void TlinmodForm::setoptionstates() {
  // Without the blocks, unticking a band would ask for a redraw of results that compute() is about
  // to replace.
  const QSignalBlocker b1(confidenceCheck), b2(forecastCheck), b3(bootconfCheck);
  const bool ols = OLSButton->isChecked(), prais = praisButton->isChecked();
  // Going from ordinary least squares to RMA unticks and disables these two and leaves the
  // bootstrap box as it was. Going back enables them again but does not restore their ticks.
  for (QCheckBox* c : {confidenceCheck, forecastCheck}) {
    if (!ols) c->setChecked(false);
    c->setEnabled(ols);
  }
  if (prais) bootconfCheck->setChecked(false);
  bootconfCheck->setEnabled(!prais);
}

void TlinmodForm::compute() {
  // Also covers a toggle before execute() has taken a selection. The band boxes are adjusted after
  // this test, so a call that starts no run does not change them.
  if (busy->processing() || !columns) return;
  setoptionstates();
  // The worker gets its own shared pointer and a copy of the options, read from the boxes here. It
  // therefore touches no widget, and its columns stay alive even if execute() replaces the member.
  task->startreporting(
      [selection = columns, o = options()](const Tbackgroundtask::Treporter& reporter) {
        return linfitcompute(*selection, o, [&reporter](int percent) { reporter.progress(percent); });
      },
      [this](Tlinfitrun& fresh) { showrun(fresh); });
}

void TlinmodForm::showrun(Tlinfitrun& fresh) {
  showinonebox(fresh.warnings);
  // The warnings are read before this move, after which fresh must not be used. The filling
  // functions below read run, so they have to come later.
  run = std::move(fresh);
  {
    // Blocked because unticking would draw the plot once here and again through columnsplot()
    // below.
    const QSignalBlocker block(predictionsCheck);
    if (run.forecasts.empty()) predictionsCheck->setChecked(false);
    predictionsCheck->setEnabled(!run.forecasts.empty());
  }
  // Needs at least one entry in run.fits, fitted or not; a pair that is not fitted empties both
  // labels instead of leaving old numbers.
  const Tlinfit& first = run.fits[0];
  // In Tlinfit b is the slope and a the intercept, as in a + b x, while the "Statistics" text
  // calls the slope "a" and the intercept "b". Do not match the two by letter.
  slopeLabel->setText(first.fitted ? generalfloattext(first.b, 5, 2, linmodseparator()) : QString());
  intLabel->setText(first.fitted ? generalfloattext(first.a, 5, 2, linmodseparator()) : QString());
  fillresidualtable();
  fillpredictiontable();
  // Returns the selectors to the first pair before the texts and plots read them. With the signals
  // blocked, each is filled once, by the calls that follow.
  for (QComboBox* c : {pairCombo, pairComboANOVA, pairCombo2, pairCombo3}) {
    const QSignalBlocker block(c);
    c->setCurrentIndex(0);
  }
  fillstats();
  fillanova();
  fillresidualstats();
  columnsplot();
  columnsplot2();
  compare_HTMLText->setmarkup(compareslopestext(run.comparison, linmodseparator()));
}

std::int32_t TlinmodForm::chosen(const QComboBox* combo) const {
  // An empty selector has index -1, which gives 0. The third entry gives 3, and the callers read
  // run.fits[2]. The upper test is against run.fits because the selector may already list the
  // pairs of a new selection while run holds the earlier one.
  const int k = combo->currentIndex() + 1;
  return k >= 1 && k <= static_cast<int>(run.fits.size()) ? k : 0;
}

void TlinmodForm::fillstats() {
  const std::int32_t k = chosen(pairCombo);
  if (k == 0) return;
  // Takes the options stored with the run and not the current state of the boxes, so the text
  // describes the fit it shows. The name passes through markupname() because linfitstatstext()
  // expects it escaped.
  stat_HTMLText->setmarkup(linfitstatstext(run.fits[k - 1], run.options, markupname(run.pairnames[k - 1]),
                                           linmodseparator()));
}

void TlinmodForm::fillanova() {
  const std::int32_t k = chosen(pairComboANOVA);
  if (k == 0) return;
  anova_HTMLText->setmarkup(linfitanovatext(run.fits[k - 1], run.options, markupname(run.pairnames[k - 1]),
                                            linmodseparator()));
}

void TlinmodForm::fillresidualstats() {
  const std::int32_t k = chosen(pairCombo2);
  if (k == 0) return;
  res_HTMLText->setmarkup(linfitresidualtext(run.fits[k - 1], linmodseparator()));
}

void TlinmodForm::fillresidualtable() {
  Tgrid& g = *residualGrid;
  const std::int32_t numreg = static_cast<std::int32_t>(run.fits.size());
  const QChar sep = linmodseparator();
  g.beginupdate();
  g.setcolcount(4 * numreg);
  // One row more than the data, as row 0 holds the headers; data rows then count from 1 like the
  // arrays of the fit.
  g.setrowcount(columns->numrows + 1);
  g.clearcells(0, 0, 4 * numreg - 1, columns->numrows);
  for (std::int32_t k = 1; k <= numreg; ++k) {
    const Tlinfit& f = run.fits[k - 1];
    const QStringList headers =
        linfitresidualheaders(run, linfitxcolumn(*columns, k).name, linfitycolumn(*columns, k).name);
    // Four columns a pair, counted from 0: pair 1 fills columns 0 to 3, pair 3 columns 8 to 11.
    const int c = 4 * k - 4;
    for (int j = 0; j < 4; ++j) g.setcell(c + j, 0, headers[j]);
    // A pair that is not fitted keeps its headers over the cells emptied above.
    if (!f.fitted) continue;
    // Row i shows the i-th point of the fit. When a fit has fewer points than the selection has
    // rows, the cells below stay empty; the second test keeps the index within the grid.
    for (std::int32_t i = 1; i <= f.n && i <= columns->numrows; ++i) {
      g.setcell(c, i, generalfloattext(f.xout[i], 5, 2, sep));
      g.setcell(c + 1, i, generalfloattext(f.yout[i], 5, 2, sep));
      g.setcell(c + 2, i, generalfloattext(f.a + f.b * f.xout[i], 5, 2, sep));
      g.setcell(c + 3, i, generalfloattext(lineresidual(f, f.xout[i], f.yout[i]), 5, 2, sep));
    }
  }
  g.endupdate();
}

void TlinmodForm::fillpredictiontable() {
  Tgrid& g = *predictionGrid;
  const QStringList headers = linfitpredictionheaders(run.options.loglog);
  const int rows = static_cast<int>(run.forecasts.size()) + 1;
  const Trowattributes names = rowattributes(*columns, linfitxcolumn(*columns, 1));
  g.beginupdate();
  // Column 0 is for the row names, so 4 headers need 5 columns and the 8 of "Log-log" need 9.
  g.setcolcount(static_cast<int>(headers.size()) + 1);
  g.setrowcount(rows);
  g.clearcells(0, 0, static_cast<int>(headers.size()), rows - 1);
  for (int j = 0; j < headers.size(); ++j) g.setcell(j + 1, 0, headers[j]);
  for (int m = 1; m < rows; ++m) {
    const Tlinfitforecast& f = run.forecasts[static_cast<std::size_t>(m - 1)];
    // f.value counts rows from 1 and the names from 0. value() gives an empty text when there is
    // no name at that index, where plain indexing would be out of range.
    g.setcell(0, m, names.names.value(f.value - 1));
    const QStringList cells = linfitpredictioncells(f, run.options.loglog, linmodseparator());
    for (int j = 0; j < cells.size(); ++j) g.setcell(j + 1, m, cells[j]);
  }
  g.endupdate();
}

void TlinmodForm::columnsplot() {
  // Nothing can be drawn until a first run has ended; the same test opens columnsplot2().
  if (!columns || run.fits.empty()) return;
  if (!grc) {
    // Created on the first drawing and reused afterwards. axes and filledpoly are set on creation
    // alone, so later redraws do not set them again.
    grc = newboxgraph(*fitBox, this, [this] { columnsplot(); });
    grc->axes = true;
    grc->filledpoly = true;
  } else {
    cleargraph(*grc);
  }
  Tlinfitplotoptions o;
  o.confidence = confidenceCheck->isChecked();
  o.bootstrap = bootconfCheck->isChecked();
  o.forecast = forecastCheck->isChecked();
  o.labels = labelsCheck->isChecked();
  o.predictions = predictionsCheck->isChecked();
  linfitplot(*grc, *columns, run, o);
  fitBox->update();
}

void TlinmodForm::columnsplot2() {
  if (!columns || run.fits.empty()) return;
  if (!grc2) {
    grc2 = newboxgraph(*residualBox, this, [this] { columnsplot2(); });
    grc2->axes = true;
  } else {
    cleargraph(*grc2);
  }
  const bool histogram = res_histRadio->isChecked();
  // The curves belong to the histogram and the labels to the scatter plot. A box disabled here
  // keeps its tick, so o.normal can be true for a scatter plot and linfitresidualplot() has to go
  // by o.histogram.
  normalCheck->setEnabled(histogram);
  kernelCheck->setEnabled(histogram);
  labelsCheck2->setEnabled(!histogram);
  const std::int32_t k = chosen(pairCombo3);
  Tlinfitresidualoptions o;
  o.histogram = histogram;
  o.normal = normalCheck->isChecked();
  o.kernel = kernelCheck->isChecked();
  o.labels = labelsCheck2->isChecked();
  // Without residuals (no pair chosen, or a pair not fitted) the box shows
  // white rather than the axes of an earlier selection.
  if (k == 0 || !linfitresidualplot(*grc2, *columns, run, k, o)) {
    residualBox->blank();
    return;
  }
  residualBox->graph = grc2.get();
  residualBox->update();
}

}  // namespace vemra
