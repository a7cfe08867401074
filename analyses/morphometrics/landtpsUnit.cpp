#include "landtpsUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <graph/paintbox.h>
#include <graph/tpsgrid.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/grid.h>

#include "landtpsplot.h"

namespace vemra {

namespace {

QString landtpsrefusal(const Tmyarray& a) {
  if (a.numcolumns / 2 < 3) return QStringLiteral("At least 6 columns required (3 x,y pairs)");
  for (int i = 1; i <= a.numrows; ++i)
    for (int j = 1; j <= a.numcolumns / 2 * 2; ++j)
      if (a.arr[i][j] == missingvalue) return QStringLiteral("Missing values not supported");
  return {};
}

grcontextP newtpsgraph(TpaintBox& box, QWidget* owner, std::function<void()> rebuild) {
  grcontextP g = newboxgraph(box, owner, std::move(rebuild));
  g->axes = false;
  g->frame = false;
  return g;
}

}  // namespace

TlandtpsForm::TlandtpsForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Thin-plate spline deformation"));
  resize(640, 480);
  results = new Tresultarea(this);
  results->addpage(deformationpage(), QStringLiteral("Deformation"), [this] { return deformationBox->bitmap; });
  results->addpage(warppage(), QStringLiteral("Partial warps"), [this] { return warpBox->bitmap; });
  warpScoresGrid = results->addgrid(QStringLiteral("Warp scores"));
  // Made at once, so that "Graph settings" serves the first tab from the start.
  grc = newtpsgraph(*deformationBox, this, [this] { columnsplot(); });
  grc2 = newtpsgraph(*warpBox, this, [this] { columnsplot2(); });
  buttons = new Tstandardbuttons(this, results, QStringLiteral("landspline.html"));
  followplotinfront(buttons, results, [this] { return currentgraph(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, nullptr));

  const auto all = [this] {
    columnsplot();
    columnsplot2();
    warpscores();
  };
  connect(fromCombo, &QComboBox::currentIndexChanged, this, all);
  connect(toCombo, &QComboBox::currentIndexChanged, this, all);
  for (QCheckBox* c : {vectorCheck, splineCheck, jacobiCheck, linkCheck, strainCheck, extendxCheck, extendyCheck})
    connect(c, &QCheckBox::toggled, this, &TlandtpsForm::columnsplot);
  connect(gridlinesSpin, &QSpinBox::valueChanged, this, &TlandtpsForm::columnsplot);
  // The extend boxes govern the partial-warp graph too.
  for (QCheckBox* c : {vectorCheck2, splineCheck2, jacobiCheck2, linkCheck2, extendxCheck, extendyCheck})
    connect(c, &QCheckBox::toggled, this, &TlandtpsForm::columnsplot2);
  connect(gridlinesSpin2, &QSpinBox::valueChanged, this, &TlandtpsForm::columnsplot2);
  connect(compoCombo, &QComboBox::currentIndexChanged, this, &TlandtpsForm::columnsplot2);
  connect(scoreSpin, &QDoubleSpinBox::valueChanged, this, &TlandtpsForm::columnsplot2);
}

TlandtpsForm::~TlandtpsForm() {
  freegraph(grc);
  freegraph(grc2);
}

QWidget* TlandtpsForm::deformationpage() {
  auto* page = new QWidget;
  deformationBox = plotpaintbox(page, QSize(480, 414));
  QVBoxLayout* c;
  plotpage(page, deformationBox, c);
  fromCombo = addcombo(c, QStringLiteral("From shape"));
  toCombo = addcombo(c, QStringLiteral("To shape"));
  vectorCheck = addcheck(c, QStringLiteral("Vectors"), true);
  splineCheck = addcheck(c, QStringLiteral("Grid"), true);
  jacobiCheck = addcheck(c, QStringLiteral("Expansion factors"));
  linkCheck = addcheck(c, QStringLiteral("Links"), true);
  strainCheck = addcheck(c, QStringLiteral("Principal strains"));
  gridlinesSpin = addspin(c, QStringLiteral("Grid lines"), 4, 50, 20);
  extendxCheck = addcheck(c, QStringLiteral("Extend grid x"));
  extendyCheck = addcheck(c, QStringLiteral("Extend grid y"));
  c->addStretch();
  return page;
}

QWidget* TlandtpsForm::warppage() {
  auto* page = new QWidget;
  warpBox = plotpaintbox(page, QSize(480, 414));
  QVBoxLayout* c;
  plotpage(page, warpBox, c);
  compoCombo = addcombo(c, QStringLiteral("Partial warp"));
  scoreSpin = adddoublespin(c, QStringLiteral("Amplification"), -10, 10, 0.1, 1, 1);
  vectorCheck2 = addcheck(c, QStringLiteral("Vectors"), true);
  splineCheck2 = addcheck(c, QStringLiteral("Grid"), true);
  jacobiCheck2 = addcheck(c, QStringLiteral("Expansion factors"));
  linkCheck2 = addcheck(c, QStringLiteral("Links"), true);
  gridlinesSpin2 = addspin(c, QStringLiteral("Grid lines"), 4, 50, 20);
  c->addStretch();
  return page;
}

grcontext* TlandtpsForm::currentgraph() const {
  switch (results->currentIndex()) {
    case 0: return grc.get();
    case 1: return grc2.get();
    default: return nullptr;
  }
}

void TlandtpsForm::execute() {
  TmyarrayP fresh = fetchaccepted(landtpsrefusal);
  if (!fresh) return;
  arr = std::move(fresh);
  M = arr->numrows;
  k = arr->numcolumns / 2;
  {
    const QSignalBlocker b1(fromCombo), b2(toCombo), b3(compoCombo);
    fromCombo->clear();
    fromCombo->addItem(QStringLiteral("Mean shape"));
    fromCombo->addItems(arr->rownames);
    toCombo->clear();
    toCombo->addItems(arr->rownames);
    compoCombo->clear();
    compoCombo->addItem(QStringLiteral("Affine"));
    for (int q = 1; q <= k - 3; ++q) compoCombo->addItem(QStringLiteral("Warp %1").arg(q));
    fromCombo->setCurrentIndex(0);
    toCombo->setCurrentIndex(0);
    compoCombo->setCurrentIndex(0);
  }
  columnsplot();
  columnsplot2();
  warpscores();
  show();
  raise();
}

Ttpsplotoptions TlandtpsForm::options(bool second) const {
  Ttpsplotoptions o;
  o.deformation.vectors = (second ? vectorCheck2 : vectorCheck)->isChecked();
  o.deformation.grid = (second ? splineCheck2 : splineCheck)->isChecked();
  o.deformation.expansion = (second ? jacobiCheck2 : jacobiCheck)->isChecked();
  o.deformation.links = (second ? linkCheck2 : linkCheck)->isChecked();
  o.deformation.gridlines = (second ? gridlinesSpin2 : gridlinesSpin)->value();
  o.extendx = extendxCheck->isChecked();
  o.extendy = extendyCheck->isChecked();
  o.strains = !second && strainCheck->isChecked();
  return o;
}

void TlandtpsForm::columnsplot() {
  jacobiCheck->setEnabled(splineCheck->isChecked());
  gridlinesSpin->setEnabled(splineCheck->isChecked());
  if (!arr) return;
  const int fromrow = std::max(0, fromCombo->currentIndex());
  from = tpsshape(arr->arr, M, k, fromrow);
  to = tpsshape(arr->arr, M, k, std::max(0, toCombo->currentIndex()) + 1);
  // A singular system (landmarks at one place) draws no grid, strains or
  // warps; its box shows once for a given from shape.
  splinevalid = tpsfit(*grc, spline, from.x, from.y, to.x, to.y, k, true);
  warps = splinevalid ? partialwarps(spline.Be, k) : Tpartialwarps{};
  showrunboxes(warps.warnings, {});
  // The mean shape sets the frame; a row as from shape keeps the last one.
  if (fromrow == 0 || !frame.taken) frame = tpsframe(from, to);
  tpsplot(*grc, from, to, splinevalid ? &spline : nullptr, frame, document().landmarklinks(), options(false));
  deformationBox->update();
}

void TlandtpsForm::columnsplot2() {
  if (!arr) return;
  const Ttpsplotoptions o = options(true);
  if (!splinevalid) {
    tpsplot(*grc2, from, from, nullptr, tpsframe(from, from), document().landmarklinks(), o);
    warpBox->update();
    return;
  }
  const Tlandmarks moved =
      partialwarptarget(from, to, spline, warps, std::max(0, compoCombo->currentIndex()), scoreSpin->value());
  Tthinplatespline local;
  const bool fitted = tpsfit(*grc2, local, from.x, from.y, moved.x, moved.y, k);
  tpsplot(*grc2, from, moved, fitted ? &local : nullptr, tpsframe(from, moved), document().landmarklinks(), o);
  warpBox->update();
}

void TlandtpsForm::warpscores() {
  if (!arr) return;
  const TarrayDD scores = vemra::warpscores(arr->arr, M, k, from, warps);
  Tgrid& g = *warpScoresGrid;
  g.beginupdate();
  g.clearcells(0, 0, g.colcount() - 1, g.rowcount() - 1);
  g.setrowcount(M + 1);
  g.setcolcount(2 * k - 3);
  for (int q = 0; q <= k - 3; ++q) g.setcell(2 * q + 1, 0, QStringLiteral("Warp %1").arg(q));
  const int columns = 2 * (warps.count() + 1);
  for (int i = 1; i <= M; ++i) {
    g.setcell(0, i, arr->rownames.value(i - 1));
    for (int c = 1; c <= columns; ++c)
      g.setcell(c, i, std::isfinite(scores[i][c]) ? myfloat(scores[i][c], 5, 2) : QStringLiteral("N/A"));
  }
  g.endupdate();
}

}  // namespace vemra
