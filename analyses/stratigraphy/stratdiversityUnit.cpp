/*
 * Shows richness, origination and extinction of the selected table as a plot and a table of
 * numbers. execute fetches a selection and start hands it to the task with a copy of the options;
 * when the result arrives, it is stored in arr, M, N and series, from which columnsplot and
 * filltable draw. A change to a computing option goes through compute, which runs start again on
 * the stored table. The plot and style boxes only call columnsplot, since the series stay valid.
 */
#include "stratdiversityUnit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <graph/builders.h>
#include <graph/graphprefUnit.h>
#include <graph/grouppalette.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <numerics/truncate.h>
#include <platform/grid.h>

namespace vemra {

namespace {

// A titled group of controls appended to the option column; its layout.
QVBoxLayout* adddivgroup(QVBoxLayout* column, const QString& title) {
  // The layout is installed on the box, so callers that need the group itself reach it through the
  // returned layout's parentWidget().
  auto* box = new QGroupBox(title);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(6, 4, 6, 4);
  column->addWidget(box);
  return layout;
}

// The value axis' title for the checked series.
QString divylabel(bool richness, bool origination, bool extinction) {
  if (richness && origination && extinction) return QStringLiteral("Richness and Rates");
  QStringList parts;
  if (richness) parts << QStringLiteral("Richness");
  if (origination) parts << QStringLiteral("Origination");
  if (extinction) parts << QStringLiteral("Extinction");
  return parts.join(QStringLiteral(" and "));
}

}  // namespace

TstratdiversityForm::TstratdiversityForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Diversity and rates"));
  resize(730, 620);
  plotBox = plotpaintbox(this, QSize(554, 554));
  QVBoxLayout* controls = nullptr;
  QWidget* page = plotpage(plotBox, controls);
  // The groups of the options the series are computed with, disabled as
  // wholes while they are: the radio buttons' own interlocks then stay.
  QList<QWidget*> computing;
  QVBoxLayout* group = adddivgroup(controls, QStringLiteral("Richness"));
  computing << group->parentWidget();
  rangethroughCheck = addcheck(group, QStringLiteral("Range-through"), true);
  halfcountCheck = addcheck(group, QStringLiteral("Endpoint adjust"));
  group = adddivgroup(controls, QStringLiteral("Orig/extnct method"));
  computing << group->parentWidget();
  simpleRadio = addradio(group, QStringLiteral("Simple"), true);
  threetimerRadio = addradio(group, QStringLiteral("Three-timer"));
  gapfillerRadio = addradio(group, QStringLiteral("Gap-filler"));
  group = adddivgroup(controls, QStringLiteral("Orig/extnct metric"));
  computing << group->parentWidget();
  countsRadio = addradio(group, QStringLiteral("Counts"));
  ratiosRadio = addradio(group, QStringLiteral("Ratios"), true);
  ratesRadio = addradio(group, QStringLiteral("Rates (log ratios)"));
  group = adddivgroup(controls, QStringLiteral("Plot"));
  richnessCheck = addcheck(group, QStringLiteral("Richness"), true);
  originationCheck = addcheck(group, QStringLiteral("Origination"));
  extinctionCheck = addcheck(group, QStringLiteral("Extinction"));
  group = adddivgroup(controls, QStringLiteral("Plot style"));
  lineCheck = addcheck(group, QStringLiteral("Line"), true);
  pointsCheck = addcheck(group, QStringLiteral("Points"), true);
  silhouetteCheck = addcheck(group, QStringLiteral("Silhouette"));
  labelsCheck = addcheck(controls, QStringLiteral("Row labels"), true);
  flipCheck = addcheck(controls, QStringLiteral("Flip axes"));
  controls->addStretch();

  results = new Tresultarea(this);
  results->addpage(page, QStringLiteral("Plot"), [this] { return plotBox->bitmap; });
  diversityGrid = results->addgrid(QStringLiteral("Numbers"));
  diversityGrid->setfixedrows(1);
  diversityGrid->setfixedcols(0);
  diversityGrid->setcolcount(4);
  diversityGrid->setrowcount(1);
  diversityGrid->setdefaultsizes(diversityGrid->defaultrowheight(), 120);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("stratdiversity.html"));
  buttons->setgraphsettings([this] {
    // The graph is created by the first columnsplot, so until a result has arrived there are no
    // settings to show.
    if (grc) showgraphsettings(*grc);
  });
  // The close button is held together with the option groups: closing deletes this window, and the
  // task's result is written into its members.
  busy = new Tbusystate(this, QList<QWidget*>{buttons->closeButton} + computing);
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  for (QCheckBox* check : {rangethroughCheck, halfcountCheck})
    connect(check, &QCheckBox::toggled, this, [this] { compute(); });
  onchecked(simpleRadio, [this] { countsRadio->setEnabled(true); });
  onchecked(threetimerRadio, [this] { countsRadio->setEnabled(false); });
  onchecked(gapfillerRadio, [] {});
  // Counts go only with the simple method, so choosing them checks Simple and disables the other
  // two until Ratios or Rates is chosen. Checking Simple here sends its own toggled signal, which
  // updating_ makes its handler ignore.
  onchecked(countsRadio, [this] {
    simpleRadio->setChecked(true);
    threetimerRadio->setEnabled(false);
    gapfillerRadio->setEnabled(false);
  });
  for (QRadioButton* radio : {ratiosRadio, ratesRadio})
    onchecked(radio, [this] {
      threetimerRadio->setEnabled(true);
      gapfillerRadio->setEnabled(true);
    });
  for (QCheckBox* check : {richnessCheck, originationCheck, extinctionCheck, lineCheck, pointsCheck,
                           silhouetteCheck, labelsCheck, flipCheck}) {
    setdisplayonly({check});
    connect(check, &QCheckBox::toggled, this, [this] {
      if (arr) columnsplot();
    });
  }
}

TstratdiversityForm::~TstratdiversityForm() { freegraph(grc); }

// Runs the interlock and then one computation when a radio button becomes checked. The button that
// loses its check also sends toggled, with false, and is ignored. updating_ covers the signals an
// interlock causes by checking another button, so one click gives one compute, made after all the
// buttons have settled.
void TstratdiversityForm::onchecked(QRadioButton* radio, std::function<void()> interlock) {
  connect(radio, &QRadioButton::toggled, this, [this, interlock](bool checked) {
    if (!checked || updating_) return;
    updating_ = true;
    interlock();
    updating_ = false;
    compute();
  });
}

// A table of fewer than 4 rows is refused with the message. With 4 levels the window methods,
// which skip the first and last, have levels 2 and 3 to work on. Without an accepted table the
// window keeps its former result.
void TstratdiversityForm::execute() {
  std::shared_ptr<const Tmyarray> fresh = fetchaccepted([](const Tmyarray& a) {
    return a.numrows > 3 ? QString() : QStringLiteral("At least 4 rows (samples) required");
  });
  if (fresh) start(std::move(fresh));
}

Tdiversityoptions TstratdiversityForm::options() const {
  Tdiversityoptions o;
  o.rangethrough = rangethroughCheck->isChecked();
  o.endpoint = halfcountCheck->isChecked();
  o.method = threetimerRadio->isChecked()  ? Tdivmethod::threetimer
             : gapfillerRadio->isChecked() ? Tdivmethod::gapfiller
                                           : Tdivmethod::simple;
  o.metric = countsRadio->isChecked()  ? Tdivmetric::counts
             : ratesRadio->isChecked() ? Tdivmetric::rates
                                       : Tdivmetric::ratios;
  return o;
}

// The names in level order, oldest first: entry k - 1 belongs to level k. With M = 5, level 1
// takes row name index 4 and level 5 takes index 0.
QStringList TstratdiversityForm::levelnames() const {
  QStringList names;
  for (std::int32_t k = 1; k <= M; ++k) names << arr->rownames.value(M - k);
  return names;
}

// The table is looked up inside the callback, and start reads the options there too, so the run
// uses the state at the moment it begins and not the one when the control changed. Before the
// first result there is no table and nothing is computed.
void TstratdiversityForm::compute() {
  busy->whenidle([this] {
    if (arr) start(arr);
  });
}

// Both callbacks hold the shared pointer, so the table outlives the run even if arr changes
// meanwhile. The options are copied on the call, so the computation never reads a control. arr, M
// and series must be set before the plot and the table are made, because levelnames and both
// drawing methods read them.
void TstratdiversityForm::start(std::shared_ptr<const Tmyarray> selection) {
  task->start([selection, o = options()] { return stratdiversity(*selection, o); },
              [this, selection](Tdiversityseries& found) {
                arr = selection;
                M = arr->numrows;
                N = arr->numcolumns;
                series = std::move(found);
                columnsplot();
                filltable();
                show();
              });
}

// Rebuilds the whole plot from the stored series and the current check boxes. The graph object is
// made once and then cleared and reused; it is given this method as its callback, so it must stay
// callable again at any time after a result.
void TstratdiversityForm::columnsplot() {
  if (!grc) {
    grc = newboxgraph(*plotBox, this, [this] { columnsplot(); });
    grc->axes = true;
    grc->xlabeltext = QStringLiteral("Sample");
  }
  grcontext& g = *grc;
  cleargraph(g);
  const bool flip = flipCheck->isChecked(), line = lineCheck->isChecked(), points = pointsCheck->isChecked(),
             silhouette = silhouetteCheck->isChecked();
  const bool shown[3] = {richnessCheck->isChecked(), originationCheck->isChecked(), extinctionCheck->isChecked()};
  g.ylabeltext = divylabel(shown[0], shown[1], shown[2]);
  const QStringList names = levelnames();
  QStringList symbols;
  // Reversed like the level names, so that symbol, name and value at one position belong to the
  // same level.
  for (std::int32_t k = 1; k <= M; ++k) symbols << arr->rowsymbols.value(M - k);
  g.xlabels = labelsCheck->isChecked();
  if (g.xlabels) {
    g.M = M;
    g.xlabelstringlist = names;
  }
  TarrayCol colours;
  // Three colours are taken even when fewer series are shown, so a series keeps its colour when
  // another is switched off.
  grouppalette(colours, 3, g.discretecolorscheme);
  g.flipaxes = flip;
  updatescale(g);
  // The order must match that of shown: the same index picks the check box, the values and the
  // colour.
  const TarrayD* values[3] = {&series.richness, &series.orig, &series.extinct};
  for (int s = 0; s < 3; ++s) {
    if (!shown[s]) continue;
    if (silhouette) plotsilhouette(g, *values[s], 0, 1, colours[s], flip);
    if (line) plotvectorline(g, *values[s], 1, colours[s], TStrokeDash::Solid, flip, -1);
    if (points) plotindexsymbols(g, *values[s], symbols, names, 1, colours[s], flip);
  }
  autoscale(g, flip, !flip);
  // The level axis is set to run from 1 to M after the automatic scaling, so that this range is
  // the one plotted; flip selects which axis carries the levels.
  setaxisrange(g, flip, 1, M);
  plot(g);
  plotBox->update();
}

// Row 0 holds the headings and row k level k, so the oldest level comes first and M + 1 rows are
// needed. An undefined rate leaves its cell blank, as origination does at level 1.
void TstratdiversityForm::filltable() {
  Tgrid& grid = *diversityGrid;
  grid.beginupdate();
  grid.setrowcount(M + 1);
  const QStringList header{"Level", "Richness", "Origination", "Extinction"};
  for (int c = 0; c < 4; ++c) grid.setcell(c, 0, header[c]);
  const QStringList names = levelnames();
  auto rate = [](double v) { return ismissing(v) ? QString() : myfloat(v, 5, 2); };
  for (std::int32_t k = 1; k <= M; ++k) {
    grid.setcell(0, k, names[k - 1]);
    grid.setcell(1, k, QString::number(truncate(series.richness[k])));
    grid.setcell(2, k, rate(series.orig[k]));
    grid.setcell(3, k, rate(series.extinct[k]));
  }
  grid.endupdate();
}

}  // namespace vemra
