/*
 * Runs the window that combines measurements with their errors and draws them. execute replaces
 * data only once the new selection has passed the run boxes, then resets the histogram controls
 * and calls columnsplot. The histogram controls also hold columnsplot as their callback, so it
 * returns while hasdata is false and makes grc on the first drawing. The graph and both labels
 * come from the same data, so they describe one selection.
 */
#include "combineerrorsUnit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <graph/graphprefUnit.h>
#include <graph/histogram.h>
#include <graph/paintbox.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/resulttables.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <plots/histogramcontrols.h>

#include "combineerrorsplot.h"

namespace vemra {

TcombineerrorsForm::TcombineerrorsForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Qt deletes the window when it is closed, so it has to live on the heap and pointers to it end
  // with the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Combine errors"));
  resize(540, 400);

  auto* page = new QWidget;
  histogramBox = plotpaintbox(page, QSize(392, 360));
  histogramBox->panzoom = false;
  QVBoxLayout* controls;
  plotpage(page, histogramBox, controls);
  histogram = new Thistogramcontrols(controls, false, [this] { columnsplot(); });
  auto* values = new QGridLayout;
  values->addWidget(new QLabel(QStringLiteral("Weighted mean:")), 0, 0);
  meanLabel = new QLabel;
  values->addWidget(meanLabel, 0, 1);
  values->addWidget(new QLabel(QStringLiteral("Standard error:")), 1, 0);
  stdLabel = new QLabel;
  values->addWidget(stdLabel, 1, 1);
  controls->addLayout(values);
  controls->addStretch();

  results = new Tresultarea(this);
  results->addpage(page, QStringLiteral("Graph"), [this] { return histogramBox->bitmap; });
  buttons = new Tstandardbuttons(this, results, QStringLiteral("combineerrors.html"));
  buttons->setgraphsettings([this] {
    // There is no graph context until columnsplot has drawn once.
    if (grc) showgraphsettings(*grc);
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addWidget(buttons);
}

TcombineerrorsForm::~TcombineerrorsForm() { freegraph(grc); }

void TcombineerrorsForm::execute() {
  TmyarrayP fresh = fetcharray();
  if (!fresh) return;
  Tmeasurements found = measurements(*fresh);
  if (!showrunboxes(found.warnings, found.refusal)) return;
  data = std::move(found);
  hasdata = true;
  // Missing start and end make the next drawing take the range of the new values instead of the
  // limits of the previous selection.
  histogram->setvalues(histbins(data.values), missingvalue, missingvalue, QString(), QString());
  columnsplot();
  show();
}

void TcombineerrorsForm::columnsplot() {
  if (!hasdata) return;
  if (!grc) {
    grc = newboxgraph(*histogramBox, this);
    grc->grid = false;
    grc->axes = true;
    grc->frame = true;
    grc->xlabels = false;
  }
  std::int32_t bins = histogram->numbins;
  // Local copies, because combinederrorsplot takes both by reference and hands back the limits it
  // used, which go into the controls below.
  double start = histogram->startbin, end = histogram->endbin;
  combinederrorsplot(*grc, data, bins, start, end, histogram->flipCheck->isChecked());
  histogramBox->update();
  double mean = 0, standarderror = 0;
  weightedmean(data, mean, standarderror);
  meanLabel->setText(statistictext(mean, 5));
  stdLabel->setText(statistictext(standarderror, 5));
  histogram->setvalues(bins, start, end, myfloat(start, 4, 2), myfloat(end, 4, 2));
}

}  // namespace vemra
