#include "neighbourUnit.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <graph/builders.h>
#include <graph/histogram.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "neighbourtexts.h"
#include "pointpatternwindow.h"

namespace vemra {

TneighbourForm::TneighbourForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("Nearest neighbours analysis"), QSize(459, 414),
                              QStringLiteral("neighbour.html")),
            [this] { columnsplot(); },
            [](grcontext& g) {
              g.grid = false;
              g.axes = true;
              g.xlabeltext = QStringLiteral("Distance");
              g.ylabeltext = QStringLiteral("Frequency");
              g.title = QStringLiteral("Observed and expected nearest neighbour distances");
            }) {
  areaCombo = addcombo(frame.optionsColumn, QStringLiteral("Area estimation"));
  areaCombo->addItems({QStringLiteral("Convex hull"), QStringLiteral("Smallest rectangle")});
  edgeCombo = addcombo(frame.optionsColumn, QStringLiteral("Edge correction"));
  edgeCombo->addItems({QStringLiteral("None"), QStringLiteral("Wrap-around"), QStringLiteral("Donnelly")});
  edgeCombo->setCurrentIndex(1);
  frame.optionsColumn->addWidget(new QLabel(QStringLiteral("Bins:")));
  binsSpin = new QSpinBox;
  binsSpin->setRange(1, 1000);
  binsSpin->setValue(1);
  frame.optionsColumn->addWidget(binsSpin);
  frame.optionsColumn->addStretch();
  for (QComboBox* combo : {areaCombo, edgeCombo})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { compute(); });
  connect(binsSpin, &QSpinBox::valueChanged, this, [this] { columnsplot(); });
  statisticsText = frame.results->addtext(QStringLiteral("Statistics"));
  statisticsText->setmarkup(QStringLiteral("Computing ..."));
  distanceGrid = frame.results->addgrid(QStringLiteral("Distances/directions"));
}

void TneighbourForm::execute() {
  Tpointpattern p;
  if (!takepointpattern(columns, p, false)) return;
  vec1 = std::move(p.x);
  vec2 = std::move(p.y);
  N = p.n;
  frame.newselection();
  compute();
  frame.showwindow();
}

void TneighbourForm::compute() {
  if (N == 0) return;
  Tneighbour found;
  const auto edge = static_cast<Tneighbouredge>(edgeCombo->currentIndex());
  if (!nearestneighbours(vec1, vec2, N, static_cast<Tneighbourarea>(areaCombo->currentIndex()), edge, found)) {
    if (result.n == 0) statisticsText->setmarkup(QString());  // nothing computed yet: an empty text
    dialogs().showerror(QStringLiteral("Zero area"));
    return;
  }
  result = std::move(found);
  statisticsText->setmarkup(neighbourtext(result, edge, decimalseparator()));
  Tgrid& t = *distanceGrid;
  t.beginupdate();
  t.setcolcount(2);
  t.setrowcount(result.n + 1);
  t.setcell(0, 0, QStringLiteral("Direction"));
  t.setcell(1, 0, QStringLiteral("Distance"));
  for (std::int32_t i = 1; i <= result.n; ++i) {
    t.setcell(0, i, myfloat(result.nndirs[i], 6, 2));
    t.setcell(1, i, myfloat(result.nndists[i], 6, 2));
  }
  t.endupdate();
  const int bins = histbins(result.nndists);
  if (binsSpin->value() == bins)
    columnsplot();
  else
    binsSpin->setValue(bins);  // redraws
}

void TneighbourForm::columnsplot() {
  if (result.n == 0) return;
  grcontext& g = frame.startgraph();
  updatescale(g);
  const int bins = binsSpin->value();
  startbin = 0;
  endbin = missingvalue;
  plothistogram(g, result.nndists, 0, 1, 0, bins, startbin, endbin, false, false, false, false, false);
  TarrayD cx, cy;
  neighbourcurve(result, startbin, endbin, bins, cx, cy);
  addpolyline(g, cx, cy, 2, claBlack, TStrokeDash::Solid, false, -1);
  autoscale(g, true, true);
  frame.endgraph();
}

}  // namespace vemra
