#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <analyses/ordination/pca3dtab.h>
#include <analyses/ordination/pcaUnit.h>
#include <kit/persona.h>
#include <kit/resulthint.h>
#include <kit/commands.h>
#include <sheet/sheetlayout.h>
#include <kit/windowkit.h>
#include <graph/graphprefUnit.h>
#include <numerics/runtimerandom.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>
#include <platform/print.h>

#include "../../support/axisreading3d.h"
#include "../../support/heldruns.h"
#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"
#include "pcatesting.h"

namespace vemra {
namespace {

const QString command = QStringLiteral("MenuItemPCAClick");

class PcaWindow : public test::ProgramTest {
 protected:
  // The USArrests table: the states as row names, four columns.
  void fillusarrests() { ASSERT_EQ(fillfixture(QStringLiteral("usarrests.txt")), 50); }
  // A fixture table, times factor, into the first sheet, its row names and
  // columns; its row count.
  int fillfixture(const QString& name, double factor = 1) {
    const TmyarrayP data = test::pcafixture(name);
    if (sheet1()->rowcount() < firstdatarow + data->numrows + 1) sheet1()->setrowcount(firstdatarow + data->numrows + 1);
    for (int r = 0; r < data->numrows; ++r) setdefaultrow(sheet1(), firstdatarow + r, data->rownames[r]);
    for (int c = 0; c < data->numcolumns; ++c) {
      QStringList cells;
      for (int r = 1; r <= data->numrows; ++r) cells << QString::number(data->arr[r][c + 1] * factor, 'g', 17);
      filldata(c, data->colnames[c], cells);
    }
    return data->numrows;
  }
  // The window of the command, once its run has handed back.
  TpcaForm* run() {
    EXPECT_TRUE(runcommand(command));
    EXPECT_TRUE(test::finishwork(20000));
    return existingform<TpcaForm>(mainForm);
  }
  // Presses "Recompute" and waits for the run's hand-back.
  static void recompute(TpcaForm* form) {
    form->recomputeButton->click();
    EXPECT_TRUE(test::finishwork(20000));
  }

  test::TdialogScope scope;
};

// Rows, then cells of a row, as gridtotext gives them.
QString rows(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

// R: p <- prcomp(USArrests); p$sdev^2 and 100 * p$sdev^2 / sum(p$sdev^2),
// 6 and 5 significant digits.
TEST_F(PcaWindow, SummaryScoresAndLoadingsOfUsArrests) {
  fillusarrests();
  selectdata(0, 3, 50);
  TpcaForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Principal components analysis");
  EXPECT_EQ(gridtotext(*form->summaryGrid),
            rows({"PC\tEigenvalue\t% variance", "1\t7011.11\t96.553", "2\t201.992\t2.7817", "3\t42.1127\t0.57995",
                  "4\t6.16425\t0.084891"}));
  // R: p$x["Alabama", ] (component 4 turned by the sign rule); p$rotation.
  const Tgrid& scores = *form->scoresGrid;
  EXPECT_EQ(QStringList({scores.cells(0, 0), scores.cells(1, 0), scores.cells(4, 0)}), (QStringList{"", "PC 1", "PC 4"}));
  EXPECT_EQ(QStringList({scores.cells(0, 1), scores.cells(1, 1), scores.cells(2, 1), scores.cells(4, 1)}),
            (QStringList{"Alabama", "64.802", "-11.448", "2.4079"}));
  EXPECT_EQ(scores.rowcount(), 51);
  const Tgrid& loadings = *form->loadingsGrid;
  EXPECT_EQ(QStringList({loadings.cells(0, 2), loadings.cells(1, 2), loadings.cells(2, 3)}),
            (QStringList{"Assault", "0.99522", "0.97686"}));
  EXPECT_EQ(loadings.cellcolor(1, 2), 0xFFFFFFFFu);

  // The eigenvalue scale divides the scores by sqrt(eigenvalue).
  form->eigscaleCheck->setChecked(true);
  EXPECT_EQ(scores.cells(1, 1), mainForm->myfloat(64.802163681743608 / std::sqrt(7011.1148510236034781), 5, 2));
  // Loading correlations: the coefficient times sqrt(d_k) / s_j.
  form->corrRadio->setChecked(true);
  double ss = 0.0;  // the column is centred
  for (std::int32_t i = 1; i <= 50; ++i) ss += form->result.arr[i][2] * form->result.arr[i][2];
  EXPECT_EQ(loadings.cells(1, 2),
            mainForm->myfloat(form->result.V[2][1] * std::sqrt(form->result.d[1]) / std::sqrt(ss / 49), 5, 2));

  EXPECT_EQ(form->pc1Combo->count(), 4);
  EXPECT_EQ(form->pc2Combo->currentIndex(), 1);
  EXPECT_FALSE(form->missingCombo->isEnabled());
  EXPECT_FALSE(form->groupsCombo->isEnabled());
  EXPECT_FALSE(form->triplotCheck->isEnabled());
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// USArrests times 1E-17 shows what USArrests shows, in its unit: the
// eigenvalues near 1E-31 offer their four components and scatter the states,
// as those near 7000 do.
TEST_F(PcaWindow, DataNear1EMinus17OfferEveryComponent) {
  ASSERT_EQ(fillfixture(QStringLiteral("usarrests.txt"), 1e-17), 50);
  selectdata(0, 3, 50);
  TpcaForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->summaryGrid->cells(1, 1), mainForm->myfloat(7011.1148510236034781e-34, 6, 2));
  EXPECT_EQ(form->pc1Combo->count(), 4);
  EXPECT_EQ(form->compoCombo->count(), 4);
  ASSERT_TRUE(form->grc1);
  EXPECT_GT(form->grc1->grobjects.size(), 50u);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The row's scene place ((x - cx) / R, (cz - z) / R, (y - cy) / R) from its
// scores x, y, z on components 1 to 3.
Tvector3d sceneplace(const TpcaForm& form, int row) {
  for (const auto& o : form.scatter3d->viewport->scene.objects())
    if (o->tag == row) return o->position;
  return {-99, -99, -99};
}

// At the default view, in the window's default size, each axis of the 3D
// scatter of iris (four columns) reads: numbers that spread along it, none
// over another, and its title.
TEST_F(PcaWindow, The3DScatterOfIrisReadsAtTheDefaultView) {
  ASSERT_EQ(fillfixture(QStringLiteral("iris.txt")), 150);
  selectdata(0, 3, 150);
  TpcaForm* form = run();
  form->results->setCurrentIndex(form->results->indexOf(form->scatter3d));
  ASSERT_EQ(form->results->currentWidget(), form->scatter3d);
  const Tviewport3d& view = *form->scatter3d->viewport;
  ASSERT_GT(view.width(), 300);
  test::expectreadableaxes(view.scene, view.size(), {"PC 1", "PC 2", "PC 3"});
}

TEST_F(PcaWindow, The3DScatterOfUsArrests) {
  fillusarrests();
  selectdata(0, 3, 50);
  TpcaForm* form = run();
  const Tscene3d& scene = form->scatter3d->viewport->scene;
  int shapes = 0, sticks = 0, biplot = 0;
  QStringList names;
  for (const auto& o : scene.objects()) {
    shapes += o->tag >= 1 && o->tag <= 50;
    sticks += o->tag <= -1 && o->tag >= -50 && !o->visible;
    biplot += o->tag == pca3dbiplottag && !o->visible;
    if (o->tag == pca3dbiplottag && o->shape() == Tshape3d::text) names << static_cast<const Ttext3d&>(*o).text;
  }
  EXPECT_EQ(shapes, 50);
  EXPECT_EQ(sticks, 50);
  EXPECT_EQ(biplot, 8);
  EXPECT_EQ(names, (QStringList{"Murder", "Assault", "UrbanPop", "Rape"}));
  // R: x <- prcomp(USArrests)$x[, 1:3]; the mid-ranges c and R = 1.1 x the half
  // range of PC 1; ((x - c1) / R, (c3 - z) / R, (y - c2) / R) of Alabama.
  const Tvector3d alabama = sceneplace(*form, 1);
  EXPECT_NEAR(alabama.x, 0.285253324359138971, 1e-12);
  EXPECT_NEAR(alabama.y, 0.023745618885544953, 1e-12);
  EXPECT_NEAR(alabama.z, -0.049968663690648146, 1e-12);
  EXPECT_NEAR(scene.camera.position.y, -1.368, 5e-4);
  EXPECT_NEAR(scene.camera.position.z, -3.759, 5e-4);

  // With the eigenvalue scale the next build divides the scores by
  // sqrt(eigenvalue). R: the same of x / sdev; R is then the unpadded half
  // range of PC 3, the widest.
  form->eigscaleCheck->setChecked(true);
  EXPECT_NEAR(sceneplace(*form, 1).x, alabama.x, 1e-15);  // kept until the next build
  recompute(form);
  const Tvector3d scaled = sceneplace(*form, 1);
  EXPECT_NEAR(scaled.x, 0.18935189610972045, 1e-12);
  EXPECT_NEAR(scaled.y, 0.20338067692496387, 1e-12);
  EXPECT_NEAR(scaled.z, -0.19541717984945681, 1e-12);

  EXPECT_TRUE(form->scatter3d->nosceneLabel->isHidden());
  EXPECT_TRUE(form->scatter3d->savejpgButton->isEnabled());

  // A run of two components shows no earlier scene but says why, and the
  // controls wait for a scene.
  selectdata(0, 1, 50);
  run();
  EXPECT_EQ(form->result.numcomp, 2);
  EXPECT_EQ(scene.objects().size(), 1u);  // the camera's target only
  EXPECT_FALSE(form->scatter3d->nosceneLabel->isHidden());
  EXPECT_TRUE(form->scatter3d->nosceneLabel->text().contains(QStringLiteral("three components")));
  EXPECT_FALSE(form->scatter3d->savejpgButton->isEnabled());
  EXPECT_FALSE(form->scatter3d->zoomTrack->isEnabled());

  form->results->setCurrentIndex(7);
  QGuiApplication::clipboard()->clear();
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->scatter3d->viewport->picture().size());
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(PcaWindow, SphericityTextAndPersonaNote) {
  fillusarrests();
  selectdata(0, 3, 50);
  TpcaForm* form = run();
  const QString covariance = form->sphericityHTMLText->markup();
  EXPECT_TRUE(covariance.startsWith(QStringLiteral(
      "<b>Bartletts\u00B4s sphericity test</b><br><br>Warning: Bartlett\u00B4s test on the var-covar matrix is "
      "unconventional, see the Vemra manual<br><b>Determinant:</b><ind x=\"150\">")));
  EXPECT_TRUE(covariance.endsWith(
      QStringLiteral("<b>Kaiser-Meyer-Olkin measure</b><br><br>KMO on the var-covar matrix is not supported<br>")));
  // 96.6 % on the first component: above its broken stick (52.1) and the
  // average (25); the second (2.8 %) below both.
  EXPECT_EQ(form->persona->oltraHTMLText->markup(),
            "<i>Oltra says:</i> The first 1 eigenvalue is above the broken stick curve, suggesting that 1 PCs are "
            "informative. By the Kaiser-Guttman criterion, 1 eigenvalues are above the average, suggesting 1 "
            "informative PCs.  Both of these criteria are a little ad hoc - take them with a grain of salt.");

  // R: det(cor(USArrests)); Bartlett's chi2, df 6 and p; KMO (see pca_test).
  form->matrixCombo->setCurrentIndex(1);
  EXPECT_EQ(form->sphericityHTMLText->markup(), covariance);  // only "Recompute" takes it up
  recompute(form);
  EXPECT_EQ(form->sphericityHTMLText->markup(),
            "<b>Bartletts\u00B4s sphericity test</b><br><br><b>Determinant:</b><ind x=\"150\">0.15181<br>"
            "<b><i>chi2</i>:</b><ind x=\"150\">88.288<br><b><i>df</i>:</b><ind x=\"150\">6<br>"
            "<b><i>p</i> (spherical):</b><ind x=\"150\">6.8684E-17<br><br>"
            "<b>Kaiser-Meyer-Olkin measure</b><br><br><b><i>KMO</i>:</b><ind x=\"150\">0.65382 (\"mediocre\")<br><br>");
  form->results->setCurrentWidget(form->sphericityHTMLText);
  form->buttons->copyButton->click();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Bartletts\u00B4s sphericity test"));
}

// The analysis runs on the window's task: while the run threads are held
// the command returns with the window shown, busy, and no results yet.
TEST_F(PcaWindow, AnalysesOnTheRun) {
  fillusarrests();
  selectdata(0, 3, 50);
  {
    test::Theldruns held;
    EXPECT_TRUE(runcommand(command));
    TpcaForm* form = existingform<TpcaForm>(mainForm);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->busy->processing());
    EXPECT_EQ(form->result.M, 0);
  }
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(existingform<TpcaForm>(mainForm)->result.M, 50);
}

// The run formats the score and loading tables; display options changed
// while it runs are those its hand-back shows.
TEST_F(PcaWindow, DisplayOptionsChangedDuringARunShowInItsTables) {
  fillusarrests();
  selectdata(0, 3, 50);
  TpcaForm* form = run();
  ASSERT_TRUE(form);
  {
    test::Theldruns held;
    form->recomputeButton->click();
    ASSERT_TRUE(form->busy->processing());
    form->eigscaleCheck->setChecked(true);
    form->corrRadio->setChecked(true);
  }
  ASSERT_TRUE(test::finishwork(20000));
  const QString scores = gridtotext(*form->scoresGrid), loadings = gridtotext(*form->loadingsGrid);
  EXPECT_EQ(form->scoresGrid->cells(1, 1),
            mainForm->myfloat(64.802163681743608 / std::sqrt(7011.1148510236034781), 5, 2));
  // Made again from the options as they stand, the tables read the same.
  for (const bool on : {false, true}) {
    form->eigscaleCheck->setChecked(on);
    form->corrRadio->setChecked(on);
  }
  EXPECT_EQ(gridtotext(*form->scoresGrid), scores);
  EXPECT_EQ(gridtotext(*form->loadingsGrid), loadings);
}

TEST_F(PcaWindow, SelectionsThatAreRefused) {
  filldata(0, QStringLiteral("a"), {"1", "2", "3"});
  filldata(1, QStringLiteral("b"), {"2", "1", "5"});
  selectdata(0, 1, 1);
  EXPECT_FALSE(run()->isVisible());
  selectdata(0, 0, 3);
  run();
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"At least 2 rows and 2 columns required", "At least 2 rows and 2 columns required"}));
  EXPECT_FALSE(existingform<TpcaForm>(mainForm)->orgarr);
}

TEST_F(PcaWindow, TenThousandColumnsAreTheMost) {
  Tgrid* g = sheet1();
  g->setcolcount(firstdatacol + 10001);
  for (int c = 0; c < 10001; ++c) {
    g->setcell(firstdatacol + c, firstdatarow, QString::number(c % 7));
    g->setcell(firstdatacol + c, firstdatarow + 1, QString::number(c % 5));
  }
  selectdata(0, 10000, 2);
  TpcaForm* form = run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"PCA handles maximum 10,000 columns"});
  EXPECT_FALSE(form->isVisible());
  selectdata(0, 9999, 2);
  form = run();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->result.p, 10000);
  EXPECT_EQ(form->result.numcomp, 1);  // two rows
  EXPECT_EQ(form->pc1Combo->count(), 1);
  EXPECT_EQ(form->pc2Combo->currentIndex(), 0);
  EXPECT_EQ(form->loadingsGrid->rowcount(), 10001);
}

// Iterative imputation under the correlation matrix stops at a column of one
// value with one box: the run ends there instead of going on to meet the same
// column again.
TEST_F(PcaWindow, IterativeImputationRefusesAConstantColumnOnce) {
  filldata(0, QStringLiteral("a"), {"1", "2", "3", "4"});
  filldata(1, QStringLiteral("b"), {"2", "?", "5", "3"});
  filldata(2, QStringLiteral("c"), {"7", "7", "?", "7"});
  selectdata(0, 2, 4);
  TpcaForm* form = run();
  ASSERT_TRUE(form->isVisible());
  form->missingCombo->setCurrentIndex(1);
  form->matrixCombo->setCurrentIndex(1);
  recompute(form);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Zero variance in column"});
  EXPECT_EQ(form->summaryGrid->rowcount(), 1);
}

// A supplementary variable of one value has no correlation with the scores:
// each component says so in a box, and the run shows its results.
TEST_F(PcaWindow, ConstantSupplementaryVariableWarnsAndGoesOn) {
  filldata(0, QStringLiteral("s"), {"4", "4", "4", "4"});
  filldata(1, QStringLiteral("a"), {"1", "2", "3", "4"});
  filldata(2, QStringLiteral("b"), {"2", "1", "5", "3"});
  selectdata(0, 2, 4);
  TpcaForm* form = run();
  form->envirNumber->setValue(1);
  recompute(form);
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Zero variance", "Zero variance"}));
  EXPECT_EQ(form->result.envn, 1);
  EXPECT_TRUE(form->triplotCheck->isEnabled());
}

// A refused run holds its selection and the options as the user set them,
// and shows no results of other data or options beside its message; the
// plots' controls then draw nothing, and "Recompute" computes that
// selection.
TEST_F(PcaWindow, ARefusedRunHoldsItsSelectionAndOptionsWithoutResults) {
  filldata(0, QStringLiteral("a"), {"1", "2", "3", "4", "5"});
  filldata(1, QStringLiteral("b"), {"2", "1", "5", "3", "4"});
  filldata(2, QStringLiteral("c"), {"7", "7", "7", "7", "7"});
  filldata(3, QStringLiteral("d"), {"?", "?", "?", "?", "?"});
  // A first run refused: the window opens on its selection, empty.
  selectdata(0, 3, 5);
  TpcaForm* form = run();
  EXPECT_TRUE(form->isVisible());
  ASSERT_TRUE(form->orgarr);
  EXPECT_EQ(form->orgarr->numcolumns, 4);
  EXPECT_EQ(form->summaryGrid->rowcount(), 1);
  EXPECT_EQ(form->sphericityHTMLText->markup(), "Sphericity tests failed<br>");

  selectdata(0, 1, 5);
  run();
  EXPECT_EQ(form->summaryGrid->rowcount(), 3);
  EXPECT_GT(form->grc1->grobjects.size(), 0u);

  // "c" is constant: the correlation matrix refuses the new selection.
  selectdata(0, 2, 5);
  form->matrixCombo->setCurrentIndex(1);
  run();
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"No values for variable d", "Zero variance in column"}));
  EXPECT_EQ(form->matrixCombo->currentText(), "Correlation");
  QCoreApplication::processEvents();  // the hint looks again once the grid is filled
  EXPECT_EQ(shownhint(qobject_cast<QWidget*>(form->summaryGrid->parent())), "Change the options and press Recompute");
  EXPECT_EQ(form->orgarr->numcolumns, 3);
  EXPECT_EQ(form->summaryGrid->rowcount(), 1);
  EXPECT_EQ(form->scoresGrid->rowcount(), 1);
  EXPECT_EQ(form->loadingsGrid->rowcount(), 1);
  EXPECT_EQ(form->pc1Combo->count(), 0);
  EXPECT_EQ(form->sphericityHTMLText->markup(), "Sphericity tests failed<br>");
  for (const grcontext* g : {form->grc1.get(), form->grc2.get(), form->grc3.get()}) EXPECT_TRUE(g->grobjects.empty());
  for (QCheckBox* box : {form->biplotCheck, form->overlays.spanningtree, form->eigscaleCheck, form->logCheck})
    box->setChecked(true);
  form->corrRadio->setChecked(true);
  EXPECT_TRUE(form->grc3->grobjects.empty());

  recompute(form);
  EXPECT_EQ(scope.dialogs.errors().size(), 3);
  EXPECT_EQ(form->summaryGrid->rowcount(), 1);
  form->matrixCombo->setCurrentIndex(0);
  recompute(form);
  EXPECT_EQ(scope.dialogs.errors().size(), 3);
  EXPECT_EQ(form->loadingsGrid->rowcount(), 4);
}

// Two supplementary variables of five columns: their correlations with the
// scores head the Loadings grid, coloured.
TEST_F(PcaWindow, SupplementaryVariablesAndTheTriplot) {
  fillusarrests();
  filldata(4, QStringLiteral("Index"), [] {
    QStringList cells;
    for (int i = 1; i <= 50; ++i) cells << QString::number((i * 37) % 11);
    return cells;
  }());
  selectdata(0, 4, 50);
  TpcaForm* form = run();
  EXPECT_FALSE(form->triplotCheck->isEnabled());  // no supplementary variables
  form->envirNumber->setValue(2);
  recompute(form);
  EXPECT_TRUE(form->triplotCheck->isEnabled());
  form->triplotCheck->setChecked(true);
  const Tgrid& g = *form->loadingsGrid;
  ASSERT_EQ(g.rowcount(), 6);
  EXPECT_EQ(g.colcount(), 4);
  EXPECT_EQ(QStringList({g.cells(0, 1), g.cells(0, 2), g.cells(0, 3), g.cells(0, 5)}),
            (QStringList{"Murder", "Assault", "UrbanPop", "Index"}));
  EXPECT_EQ(g.cellcolor(1, 1), 0xFFFAEBD7u);
  EXPECT_EQ(g.cellcolor(3, 2), 0xFFFAEBD7u);
  EXPECT_EQ(g.cellcolor(1, 3), 0xFFFFFFFFu);
  EXPECT_EQ(g.cells(1, 1), mainForm->myfloat(form->result.envcorr[1][1], 5, 2));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(PcaWindow, BootstrapColumnsAndGroupOptions) {
  filldata(0, QStringLiteral("a"), {"1", "2", "3", "4", "5", "6", "2", "4"});
  filldata(1, QStringLiteral("b"), {"2", "1", "5", "3", "4", "6", "?", "5"});
  filldata(2, QStringLiteral("g"), {"x", "x", "x", "y", "y", "y", "z", "z"}, QStringLiteral("Group"));
  selectdata(0, 2, 8);
  TpcaForm* form = run();
  EXPECT_TRUE(form->missingCombo->isEnabled());
  EXPECT_TRUE(form->groupsCombo->isEnabled());
  EXPECT_EQ(form->summaryGrid->colcount(), 3);

  form->bootNumber->setValue(40);
  setruntimeseed(5);
  form->recomputeButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  const Tgrid& g = *form->summaryGrid;
  ASSERT_EQ(g.colcount(), 5);
  EXPECT_EQ(QStringList({g.cells(3, 0), g.cells(4, 0)}), (QStringList{"Eig 2.5%", "Eig 97.5%"}));
  EXPECT_EQ(g.cells(3, 1), mainForm->myfloat(form->result.booteiglo[1], 5, 2));
  EXPECT_FALSE(form->busy->processing());
  EXPECT_TRUE(form->recomputeButton->isEnabled());

  // A single replicate has no upper limit.
  form->bootNumber->setValue(1);
  form->recomputeButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_NE(g.cells(3, 1), "?");
  EXPECT_EQ(g.cells(4, 1), "?");

  form->groupsCombo->setCurrentIndex(2);  // "Between-group"
  form->bootNumber->setValue(10);
  recompute(form);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Bootstrapping not yet supported for within- or between-group PCA"});
  EXPECT_EQ(form->bootNumber->value(), 0);
  EXPECT_EQ(g.colcount(), 3);
  EXPECT_EQ(g.rowcount(), 3);  // three groups: two components
}

// The bootstrap runs on the background task: meanwhile "Close" and
// "Recompute" are disabled, closing and a new run are refused, and the plot
// controls draw the results of the run before.
TEST_F(PcaWindow, DuringTheBootstrapTheWindowIsBusy) {
  fillusarrests();
  selectdata(0, 3, 50);
  TpcaForm* form = run();
  const Tmyarray* held = form->orgarr.get();
  form->bootNumber->setValue(100);
  form->recomputeButton->click();
  EXPECT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->buttons->closeButton->isEnabled());
  EXPECT_FALSE(form->recomputeButton->isEnabled());
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  selectdata(0, 2, 50);
  EXPECT_TRUE(runcommand(command));
  EXPECT_EQ(form->orgarr.get(), held);
  form->biplotCheck->setChecked(true);
  EXPECT_EQ(form->summaryGrid->colcount(), 3);  // still the run before
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_TRUE(form->recomputeButton->isEnabled());
  EXPECT_EQ(form->summaryGrid->colcount(), 5);
  EXPECT_EQ(scope.dialogs.shown().size(), 1u);  // the question alone
}

TEST_F(PcaWindow, CopyByTabPrintHelpAndGraphSettings) {
  fillusarrests();
  selectdata(0, 3, 50);
  TpcaForm* form = run();
  form->results->setCurrentIndex(0);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), gridtotext(*form->summaryGrid));
  EXPECT_FALSE(form->buttons->graphButton->isEnabled());
  for (int tab : {1, 3, 5}) {  // the plots
    form->results->setCurrentIndex(tab);
    QGuiApplication::clipboard()->clear();
    form->buttons->copyButton->click();
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull()) << tab;
    ASSERT_TRUE(form->buttons->graphButton->isEnabled());
    form->buttons->graphButton->click();
    ASSERT_TRUE(form->currentgraph());
    EXPECT_TRUE(form->currentgraph()->prefForm->isVisible());
    form->currentgraph()->prefForm->close();
  }
  form->results->setCurrentIndex(4);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), gridtotext(*form->loadingsGrid));
  EXPECT_EQ(form->results->tabText(7), "3D scatter");
  // All eight captions show whole at the opening size, in a frame that fits a
  // 1600 x 1000 screen.
  const QTabBar* bar = form->results->tabBar();
  EXPECT_LE(bar->tabRect(7).right(), bar->width());
  EXPECT_LE(form->frameGeometry().width(), 1600);
  EXPECT_LE(form->frameGeometry().height(), 1000);

  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"pca.html"});
  QTemporaryDir dir;
  setprinttopdf(dir.filePath(QStringLiteral("pca.pdf")));
  form->buttons->printButton->click();
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("pca.pdf"))));
  setprinttopdf(QDir::temp().filePath(QStringLiteral("vemra-test-print.pdf")));

  form->persona->click();
  EXPECT_TRUE(form->persona->oltraPopup->isVisible());
  form->persona->oltraPopup->close();
}

}  // namespace
}  // namespace vemra
