#include "landpcaUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <analyses/ordination/ordinationwindow.h>
#include <app/windowkit.h>
#include <graph/paintbox.h>
#include <platform/grid.h>
#include <plots/plotpage.h>

#include "deformationtab.h"
#include "shapepcaviews.h"

namespace vemra {

namespace {

// The refusal of a 2D landmark selection, or an empty text.
QString landpcarefusal(const Tmyarray& a) {
  if (a.numrows < 2 || a.numcolumns < 2) return QStringLiteral("At least two rows and two columns must be selected");
  if (a.numcolumns > 10000) return QStringLiteral("PCA handles maximum 10,000 columns");
  return {};
}

}  // namespace

TlandpcaForm::TlandpcaForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Landmarks PCA"));
  resize(640, 480);

  results = new Tresultarea(this);
  summaryGrid = results->addgrid(QStringLiteral("Summary"), summarypanel());
  results->addpage(scatterpage(), QStringLiteral("Scatter plot"), [this] { return PaintBox1->bitmap; });
  TMSFNCGrid1 = results->addgrid(QStringLiteral("Scores"));
  deformations = new Tdeformationtab(this, Tdeformationstyle{});
  results->addpage(deformations, QStringLiteral("Deformations"), [this] { return deformations->picture(); });
  TMSFNCGrid2 = results->addgrid(QStringLiteral("Loadings"));
  results->addpage(screepage(), QStringLiteral("Scree plot"), [this] { return PaintBox3->bitmap; });
  results->setCurrentIndex(1);

  buttons = new Tstandardbuttons(this, results, QStringLiteral("landpca.html"));
  followplotinfront(buttons, results, [this] { return currentgraph(); });
  busy = new Tbusystate(this, {buttons->closeButton, recomputeButton});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(recomputeButton, &QPushButton::clicked, this, &TlandpcaForm::recompute);
}

TlandpcaForm::~TlandpcaForm() {
  freegraph(grc1);
  freegraph(grc3);
}

QWidget* TlandpcaForm::summarypanel() {
  auto* panel = new QWidget;
  groupsCombo = new QComboBox(panel);
  groupsCombo->addItems({QStringLiteral("Disregard"), QStringLiteral("Within-group"), QStringLiteral("Between-group")});
  groupsCombo->setEnabled(false);
  missingCombo = new QComboBox(panel);
  missingCombo->addItems(
      {QStringLiteral("Mean value imputation"), QStringLiteral("Iterative imputation"), QStringLiteral("Pairwise deletion")});
  missingCombo->setEnabled(false);
  bootNumber = new QSpinBox(panel);
  bootNumber->setRange(0, 100000);
  recomputeButton = new QPushButton(QStringLiteral("Recompute"), panel);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  const std::pair<const char*, QWidget*> rows[] = {
      {"Groups", groupsCombo}, {"Missing values", missingCombo}, {"Bootstrap N:", bootNumber}};
  for (const auto& [caption, control] : rows) {
    column->addWidget(new QLabel(QString::fromLatin1(caption), panel));
    column->addWidget(control);
  }
  column->addWidget(recomputeButton);
  column->addStretch();
  return panel;
}

void TlandpcaForm::execute() {
  if (busy->processing()) {
    raise();
    activateWindow();
    return;
  }
  TmyarrayP fresh = fetchaccepted(landpcarefusal);
  if (!fresh) return;
  if (run(std::move(fresh))) show();
}

void TlandpcaForm::recompute() {
  if (!orgarr || busy->processing()) return;
  run(nullptr);
}

Tshapepcaoptions TlandpcaForm::options() const {
  Tshapepcaoptions o;
  o.missing = static_cast<Tshapemissing>(missingCombo->currentIndex());
  o.groups = static_cast<Tpcagroups>(groupsCombo->currentIndex());
  o.bootn = bootNumber->value();
  return o;
}

bool TlandpcaForm::run(TmyarrayP fresharray) {
  err = 1;
  const Tmyarray& data = fresharray ? *fresharray : *orgarr;
  const Tshapepcaoptions o = options();
  Tshapepcaresult fresh;
  bool ok;
  if (o.bootn > 0) {
    Tbusystate::Trun running(*busy);
    ok = shapepca(data, o, fresh, [this](int percent) { busy->progress(percent); });
  } else {
    ok = shapepca(data, o, fresh);
  }
  if (fresh.bootrefused) bootNumber->setValue(0);
  if (!ok) {
    // A new window is shown after "No values for variable ...", with its
    // selection but no results, so that other options can be tried.
    if (fresh.novalues && !orgarr && fresharray) {
      orgarr = std::move(fresharray);
      missingCombo->setEnabled(missingcells(*orgarr) > 0);
      groupsCombo->setEnabled(orgarr->numgroups1 > 1);
      return true;
    }
    return false;
  }
  if (fresharray) orgarr = std::move(fresharray);
  missingCombo->setEnabled(missingcells(*orgarr) > 0);
  groupsCombo->setEnabled(orgarr->numgroups1 > 1);
  result = std::move(fresh);
  valid = true;
  err = 0;
  showresults();
  return true;
}

void TlandpcaForm::showresults() {
  fillaxislists(shapecomponentitems(result), pc1Combo, pc2Combo, {deformations->compoCombo});
  fillshapesummary(*summaryGrid, result);
  columnsplot1();
  deformations->newresult(result.meanshape, result.V, result.d, result.N);
  columnsplot3();
  fillscoretable();
  fillshapeloadings(*TMSFNCGrid2, result, orgarr->colnames);
}

void TlandpcaForm::fillscoretable() {
  if (valid) fillshapescores(*TMSFNCGrid1, result, orgarr->rownames, scaleCheck->isChecked());
}

grcontext* TlandpcaForm::currentgraph() const {
  const QWidget* page = results->currentWidget();
  if (page && page->isAncestorOf(PaintBox1)) return grc1.get();
  if (page == deformations) return deformations->grc2.get();
  if (page && page->isAncestorOf(PaintBox3)) return grc3.get();
  return nullptr;
}

}  // namespace vemra
