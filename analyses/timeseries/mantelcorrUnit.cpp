#include "mantelcorrUnit.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <graph/builders.h>
#include <graph/graphprefUnit.h>
#include <graph/matriximage.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/distancechoice.h>
#include <kit/distancecombo.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/resulthint.h>
#include <kit/serieswindow.h>
#include <kit/windowkit.h>
#include <numerics/distancechoices.h>
#include <numerics/distfailures.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>

#include "correlogramplot.h"

namespace vemra {
namespace {

QString mantelcorrrefusal(const Tmyarray& a) {
  if (a.numrows < 2 || a.numcolumns < 2) return QStringLiteral("At least 2 rows and 2 columns required");
  return {};
}

// A plot tab of its own: the paint box with a "Graph settings" button in the
// column beside it, which opens the preferences of the tab's graph.
QPushButton* addmantelplottab(Tresultarea& results, const QString& caption, TpaintBox*& box, QWidget* owner,
                              const grcontextP& graph) {
  box = plotpaintbox(owner, QSize(419, 380));
  QVBoxLayout* controls;
  QWidget* page = plotpage(box, controls);
  auto* button = new QPushButton(QStringLiteral("Graph settings"));
  controls->addWidget(button);
  controls->addStretch();
  QObject::connect(button, &QPushButton::clicked, owner, graphsettings(graph));
  TpaintBox* shown = box;
  results.addpage(page, caption, [shown] { return shown->bitmap; });
  return button;
}

// The similarity form of the index (distances negated, "Tamura" too,
// similarities as they are; a user-supplied matrix needs as many columns as
// rows), then the correlogram, its spectrum and its scalogram.
TmantelcorrForm::Tcorrelogramrun correlogramrun(const Tmyarray& data, Tdistanceitem item) {
  TmantelcorrForm::Tcorrelogramrun run;
  run.built = buildchosen(item, Tdistanceform::similarity, data, run.cmat, run.err, Tmixedchoice{}, &run.warnings);
  if (!run.built) return run;
  run.M = data.numrows;
  run.r = mantelcorrelogram(run.cmat, run.M);
  run.specy = mantelspectrum(run.r, run.M / 2 + 1);
  run.arch = mantelscalogram(run.cmat, run.M);
  return run;
}

std::function<QString(double)> mantelnumber() {
  return [](double x) { return myfloat(x, 5, 2); };
}

}  // namespace

TmantelcorrForm::TmantelcorrForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("Mantel correlogram"), QSize(419, 380),
                              QStringLiteral("mantelcorr.html")),
            [this] { redrawcorr(); }, seriesgraphsetup(QStringLiteral("Lag"), QStringLiteral("Mean similarity"))) {
  corrCombo = new Tdistancecombo(this, Tdistancelist::nomixed);
  // Shown while an index that fails on the selection leaves the plot empty.
  sethint(frame.plotBox, QStringLiteral("Choose another similarity index"));
  frame.addgroup(QStringLiteral("Similarity index"))->addWidget(corrCombo);
  plotCombo = addcorrelogramstyle(frame, [this] { redrawcorr(); });
  graphsetButton1 = new QPushButton(QStringLiteral("Graph settings"));
  frame.optionsColumn->addWidget(graphsetButton1);
  frame.optionsColumn->addStretch();
  // Each plot tab opens its own graph's settings; the button bar has none.
  frame.buttons->setgraphsettings({});
  connect(graphsetButton1, &QPushButton::clicked, this, graphsettings(frame.grc));
  connect(corrCombo, &QComboBox::currentIndexChanged, this, [this] { compute(); });
  corrGrid = addseriesgrid(frame, 2, 90);
  graphsetButton2 = addmantelplottab(*frame.results, QStringLiteral("Spectrum"), spectrumBox, this, grc2);
  specGrid = addseriesgrid(frame, 2, 90);
  graphsetButton3 = addmantelplottab(*frame.results, QStringLiteral("Scalogram"), scalogramBox, this, grc3);
  busy = addframebusystate(this, frame, {corrCombo});
  task = new Tbackgroundtask(busy);
}

TmantelcorrForm::~TmantelcorrForm() {
  freegraph(grc2);
  freegraph(grc3);
}

void TmantelcorrForm::execute() {
  TmyarrayP fresh = fetchaccepted(mantelcorrrefusal);
  if (!fresh) return;
  // The new selection is the window's even when the chosen index fails on
  // it, so that the index the user chooses next is computed on it.
  arr = std::move(fresh);
  compute();
  frame.showwindow();
}

void TmantelcorrForm::compute() {
  if (!arr) return;
  task->start([selection = arr, item = corrCombo->item()] { return correlogramrun(*selection, item); },
              [this](Tcorrelogramrun& run) {
                if (!takeresults(run)) clearresults();
              });
}

void TmantelcorrForm::clearresults() {
  M = 0;
  r = TarrayD();
  specy = TarrayD();
  cmat = TarrayDD();
  for (Tgrid* grid : {corrGrid, specGrid}) {
    grid->clearcells(0, 0, grid->colcount() - 1, grid->rowcount() - 1);
    grid->setrowcount(1);
  }
  for (TpaintBox* box : {frame.plotBox, spectrumBox, scalogramBox}) box->blank();
}

bool TmantelcorrForm::takeresults(Tcorrelogramrun& run) {
  showbuildfailures(run.warnings, run.built ? QString() : distfailuretext(run.err, {}));
  if (!run.built) return false;
  M = run.M;
  cmat = std::move(run.cmat);
  r = std::move(run.r);
  specy = std::move(run.specy);
  arch = std::move(run.arch);
  redrawcorr();
  filltable();
  redrawspec();
  specfilltable();
  redrawarch();
  // The boxes that a failure left white show their graphs again (the
  // frame's own box does so at its next drawing).
  spectrumBox->graph = grc2.get();
  scalogramBox->graph = grc3.get();
  return true;
}

void TmantelcorrForm::redrawcorr() {
  if (M == 0) return;
  grcontext& g = frame.startgraph();
  updatescale(g);
  plotcorrelogram(g, r, 0, correlogramstyle(plotCombo), 1, 1, claBlue, claBlue);
  autoscale(g, false, true);
  frame.endgraph();
}

void TmantelcorrForm::filltable() {
  const std::int32_t lags = M / 2 + 1;
  TarrayD lag(lags + 1);
  for (std::int32_t k = 1; k <= lags; ++k) lag[k] = k - 1;
  fillseriesgrid(*corrGrid, {QStringLiteral("Lag"), QStringLiteral("Similarity")}, {&lag, &r}, lags,
                 mantelnumber());
}

void TmantelcorrForm::redrawspec() {
  if (M == 0) return;
  if (!grc2) {
    grc2 = newboxgraph(*spectrumBox, this, [this] { redrawspec(); });
    seriesgraphsetup(QStringLiteral("Frequency"), QStringLiteral("Power"))(*grc2);
  } else {
    cleargraph(*grc2);
  }
  grcontext& g = *grc2;
  updatescale(g);
  plotcorrelogram(g, specy, 0, Tcorrelogramstyle::Line, 1, 1, claBlue, claBlue);
  autoscale(g, false, true);
  plot(g);
  spectrumBox->update();
}

void TmantelcorrForm::specfilltable() {
  const std::int32_t K = M / 2 + 1;
  TarrayD frequency(K);
  for (std::int32_t k = 1; k <= K - 1; ++k) frequency[k] = k - 1;
  fillseriesgrid(*specGrid, {QStringLiteral("Frequency"), QStringLiteral("Power")}, {&frequency, &specy}, K - 1,
                 mantelnumber());
}

void TmantelcorrForm::redrawarch() {
  if (M == 0) return;
  if (!grc3) {
    grc3 = newboxgraph(*scalogramBox, this, [this] { redrawarch(); });
    seriesgraphsetup(QStringLiteral("Position"), QStringLiteral("Distance"))(*grc3);
    grc3->negativey = true;
    grc3->colorscaletitle = QStringLiteral("Similarity");
  } else {
    cleargraph(*grc3);
  }
  grcontext& g = *grc3;
  addmatrix(g, arch.w2, 0, -M, M, 0, 0, 0, false);
  g.colorscale = true;
  g.colorscalemin = arch.minsim;
  g.colorscalemax = arch.maxsim;
  setviewport(g, 0, M, -M, 0);
  updatescale(g);
  plot(g);
  scalogramBox->update();
}

}  // namespace vemra
