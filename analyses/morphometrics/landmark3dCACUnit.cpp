#include "landmark3dCACUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

#include <app/mainUnit.h>
#include <app/windowkit.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <plots/plotpage.h>

#include "landmark3dview.h"
#include "landmarkcacplots.h"

namespace vemra {

namespace {

QString land3dcacrefusal(const Tmyarray& a) {
  const int N = a.numcolumns - 1;
  if (a.numrows < 2 || a.numcolumns < 7) return QStringLiteral("At least 2 rows and 7 columns required");
  if (N % 3 != 0) return QStringLiteral("Incorrect number of columns (require size plus x-y-z landmarks)");
  if (N > 10000) return QStringLiteral("PCA handles maximum 10,000 columns");
  for (int i = 1; i <= a.numrows; ++i)
    if (a.arr[i][1] <= 0) return QStringLiteral("Size values (column 1) must be non-zero, positive");
  return {};
}

QString rscname(int k) { return QStringLiteral("RSC %1").arg(k); }

}  // namespace

void Tlandmark3dCACForm::addgraphsettings(QVBoxLayout* controls, const grcontextP& graph) {
  controls->addStretch();
  auto* settings = new QPushButton(QStringLiteral("Graph settings"));
  controls->addWidget(settings);
  connect(settings, &QPushButton::clicked, this, graphsettings(graph));
}

Tlandmark3dCACForm::Tlandmark3dCACForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Landmark Common Allometric Component"));
  resize(640, 480);
  results = new Tresultarea(this);
  summaryGrid = results->addgrid(QStringLiteral("Summary"), summarypanel());
  results->addpage(scatterpage(), QStringLiteral("Scatter plot"), [this] { return PaintBox1->bitmap; });
  TMSFNCGrid1 = results->addgrid(QStringLiteral("Scores"));
  view = new Tlandmark3dview(true, false);
  view->targets = [this] { return targets(); };
  results->addpage(view, QStringLiteral("Deformations"), [this] { return view->picture(); });
  TMSFNCGrid2 = results->addgrid(QStringLiteral("Loadings"));
  results->addpage(screepage(), QStringLiteral("Scree plot"), [this] { return PaintBox3->bitmap; });

  buttons = new Tstandardbuttons(this, results, QStringLiteral("land3dcac.html"));
  busy = new Tbusystate(this, {buttons->closeButton, recomputeButton});
  // The window shows no busy indicator.
  busy->progressbar->setFixedSize(0, 0);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, nullptr));

  connect(recomputeButton, &QPushButton::clicked, this, &Tlandmark3dCACForm::recompute);
  for (QComboBox* c : {pc1Combo, pc2Combo})
    connect(c, &QComboBox::currentIndexChanged, this, [this] {
      if (!computing) columnsplot1();
    });
  for (QCheckBox* c : {scaleCheck, ellipseCheck, convexCheck, mstCheck, labelsCheck, grouplabelsCheck})
    connect(c, &QCheckBox::toggled, this, &Tlandmark3dCACForm::columnsplot1);
  connect(brstickCheck, &QCheckBox::toggled, this, &Tlandmark3dCACForm::columnsplot3);
}

Tlandmark3dCACForm::~Tlandmark3dCACForm() {
  freegraph(grc1);
  freegraph(grc3);
}

QWidget* Tlandmark3dCACForm::summarypanel() {
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  auto* r2 = new QHBoxLayout;
  r2->addWidget(new QLabel(QStringLiteral("CAC R2:")));
  R2Label = new QLabel(QStringLiteral("-"));
  r2->addWidget(R2Label);
  r2->addStretch();
  column->addLayout(r2);
  logCheck = addcheck(column, QStringLiteral("Log transform sizes"), true);
  recomputeButton = new QPushButton(QStringLiteral("Recompute"));
  column->addWidget(recomputeButton);
  column->addStretch();
  return panel;
}

QWidget* Tlandmark3dCACForm::scatterpage() {
  auto* page = new QWidget;
  PaintBox1 = plotpaintbox(page, QSize(480, 414));
  QVBoxLayout* controls;
  plotpage(page, PaintBox1, controls);
  pc1Combo = addcombo(controls, QStringLiteral("X axis:"));
  pc2Combo = addcombo(controls, QStringLiteral("Y axis:"));
  ellipseCheck = addcheck(controls, QStringLiteral("95% ellipses"));
  convexCheck = addcheck(controls, QStringLiteral("Convex hulls"));
  mstCheck = addcheck(controls, QStringLiteral("Min. spanning tree"));
  labelsCheck = addcheck(controls, QStringLiteral("Row labels"));
  grouplabelsCheck = addcheck(controls, QStringLiteral("Group labels"));
  scaleCheck = addcheck(controls, QStringLiteral("Eigenvalue scale"));
  addgraphsettings(controls, grc1);
  return page;
}

QWidget* Tlandmark3dCACForm::screepage() {
  auto* page = new QWidget;
  PaintBox3 = plotpaintbox(page, QSize(480, 414));
  QVBoxLayout* controls;
  plotpage(page, PaintBox3, controls);
  brstickCheck = addcheck(controls, QStringLiteral("Broken stick"));
  addgraphsettings(controls, grc3);
  return page;
}

QString Tlandmark3dCACForm::number(double v, int precision) const { return mainForm->myfloat(v, precision, 2); }

void Tlandmark3dCACForm::execute() {
  if (busy->processing()) return;
  TmyarrayP fresh = fetchaccepted(land3dcacrefusal);
  if (!fresh) return;
  if (!compute(fresh)) return;
  show();
  raise();
}

void Tlandmark3dCACForm::recompute() {
  if (busy->processing() || !orgarr) return;
  // The held record serves again; compute leaves it where it is on failure.
  TmyarrayP again = std::make_unique<Tmyarray>(*orgarr);
  compute(again);
}

bool Tlandmark3dCACForm::compute(TmyarrayP& record) {
  const int M = record->numrows, N = record->numcolumns - 1;
  TarrayDD Y;
  Y.setlength(M + 1, N + 1);
  TarrayD size;
  size.setlength(M + 1);
  for (int i = 1; i <= M; ++i) {
    size[i] = record->arr[i][1];
    for (int j = 1; j <= N; ++j) Y[i][j] = record->arr[i][j + 1];
  }
  Tlandmarkcacoptions options;
  options.logsizes = logCheck->isChecked();
  options.centregroups = true;
  options.reserved = 5;
  Tlandmarkcac found;
  Tlandmarkcacstatus status;
  {
    Tbusystate::Trun run(*busy, true);
    status = landmarkcac(Y, size, record->numgroups > 0 ? record->group1nums : TarrayI(), M, N, options, found);
  }
  if (status == Tlandmarkcacstatus::zerovariance) dialogs().showerror(QStringLiteral("Total variance is zero"));
  if (status != Tlandmarkcacstatus::ok) return false;

  orgarr = std::move(record);
  cac = std::move(found);
  computing = true;
  view->computing = true;
  fillcombos();
  view->computing = false;
  fillsummary();
  columnsplot1();
  view->plotpoints(landmarktriples(cac.meanshape, N / 3), mainForm->landmarkpolygons);
  columnsplot3();
  fillscoretable();
  filloadtable();
  computing = false;
  return true;
}

void Tlandmark3dCACForm::fillcombos() {
  const QSignalBlocker b1(pc1Combo), b2(pc2Combo), b3(view->compoCombo);
  for (QComboBox* c : {pc1Combo, pc2Combo, view->compoCombo}) c->clear();
  pc1Combo->addItem(QStringLiteral("Size"));
  pc2Combo->addItem(QStringLiteral("Size"));
  for (QComboBox* c : {pc1Combo, pc2Combo, view->compoCombo}) c->addItem(QStringLiteral("CAC"));
  for (int k = 1; k <= cac.offered(); ++k)
    for (QComboBox* c : {pc1Combo, pc2Combo, view->compoCombo}) c->addItem(rscname(k));
  pc1Combo->setCurrentIndex(0);
  pc2Combo->setCurrentIndex(1);
  view->compoCombo->setCurrentIndex(0);
}

void Tlandmark3dCACForm::fillsummary() {
  Tgrid& g = *summaryGrid;
  g.beginupdate();
  g.clearcells(0, 0, g.colcount() - 1, g.rowcount() - 1);
  g.setcolcount(3);
  g.setrowcount(cac.numcomp);
  g.setcell(0, 0, QStringLiteral("RSC"));
  g.setcell(1, 0, QStringLiteral("Eigenvalue"));
  g.setcell(2, 0, QStringLiteral("% variance"));
  for (int k = 1; k < cac.numcomp; ++k) {
    g.setcell(0, k, QString::number(k));
    g.setcell(1, k, number(cac.d[k], 6));
    g.setcell(2, k, number(cac.d[k] * 100 / cac.totalvariance, 5));
  }
  g.endupdate();
  R2Label->setText(number(cac.R2, 6));
}

void Tlandmark3dCACForm::columnsplot1() {
  if (!orgarr) return;
  if (!grc1) {
    // The scatter has no plot callback.
    grc1 = newboxgraph(*PaintBox1, this);
    grc1->axes = true;
  } else {
    cleargraph(*grc1);
  }
  Tcacscatteroptions o;
  o.xaxis = std::max(0, pc1Combo->currentIndex());
  o.yaxis = std::max(0, pc2Combo->currentIndex());
  o.eigenvaluescale = scaleCheck->isChecked();
  o.overlays.ellipses = ellipseCheck->isChecked();
  o.overlays.hulls = convexCheck->isChecked();
  o.overlays.spanningtree = mstCheck->isChecked();
  o.overlays.rowlabels = labelsCheck->isChecked();
  o.overlays.grouplabels = grouplabelsCheck->isChecked();
  cacscatterplot(*grc1, cac, *orgarr, o);
  PaintBox1->update();
}

void Tlandmark3dCACForm::columnsplot3() {
  if (!orgarr) return;
  if (!grc3)
    grc3 = newboxgraph(*PaintBox3, this, [this] { columnsplot3(); });
  else
    cleargraph(*grc3);
  cacscreeplot(*grc3, cac, brstickCheck->isChecked());
  PaintBox3->update();
}

void Tlandmark3dCACForm::fillscoretable() {
  Tgrid& g = *TMSFNCGrid1;
  const bool scaled = scaleCheck->isChecked();
  g.beginupdate();
  g.clearcells(0, 0, g.colcount() - 1, g.rowcount() - 1);
  g.setcolcount(cac.numcomp + 1);
  g.setrowcount(cac.M + 1);
  g.setcell(1, 0, QStringLiteral("CAC"));
  for (int k = 1; k < cac.numcomp; ++k) g.setcell(k + 1, 0, rscname(k));
  for (int i = 1; i <= cac.M; ++i) {
    g.setcell(0, i, orgarr->rownames.value(i - 1));
    g.setcell(1, i, number(cac.cacscore(i), 5));
    for (int k = 1; k < cac.numcomp; ++k) g.setcell(k + 1, i, number(cac.rscscore(i, k, scaled), 5));
  }
  g.endupdate();
}

void Tlandmark3dCACForm::filloadtable() {
  Tgrid& g = *TMSFNCGrid2;
  g.beginupdate();
  g.clearcells(0, 0, g.colcount() - 1, g.rowcount() - 1);
  g.setcolcount(cac.numcomp + 1);
  g.setrowcount(cac.N + 1);
  g.setcell(1, 0, QStringLiteral("CAC"));
  for (int k = 1; k < cac.numcomp; ++k) g.setcell(k + 1, 0, rscname(k));
  for (int j = 1; j <= cac.N; ++j) {
    g.setcell(0, j, orgarr->colnames.value(j));
    g.setcell(1, j, number(cac.a[j], 5));
    for (int k = 1; k < cac.numcomp; ++k) g.setcell(k + 1, j, number(cac.V[j][k], 5));
  }
  g.endupdate();
}

Tlandmarks3d Tlandmark3dCACForm::targets() const {
  const int n = cac.N / 3;
  const int item = std::max(0, view->compoCombo->currentIndex());
  const bool scaled = view->eigenvalCheck->isChecked();
  const double s = view->scoreSpin->value();
  TarrayD shape;
  shape.setlength(cac.N + 1);
  for (int j = 1; j <= cac.N; ++j)
    shape[j] = cac.meanshape[j] + s * (item == 0 ? cac.a[j] : cac.loading(j, item, scaled));
  return landmarktriples(shape, n);
}

}  // namespace vemra
