#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/morphometrics/landPCA3dUnit.h>
#include <analyses/morphometrics/landmark3dview.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"
#include "shapetesting.h"

namespace vemra {
namespace {

class LandPCA3dWindow : public test::ProgramTest {
 protected:
  // The 3D landmark fixture (shapetesting.h) in columns v1..v9.
  void filllandmarks3d() {
    for (int c = 0; c < 9; ++c) filldata(c, QStringLiteral("v%1").arg(c + 1), test::landmark3dcolumn(c));
  }
  TlandPCA3dForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemLandPCA3DClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TlandPCA3dForm>(mainForm);
  }
  // The scene position of landmark sphere `tag`.
  static Tvector3d sphere(const TlandPCA3dForm& form, int tag) {
    for (const auto& o : form.view->viewport->scene.objects())
      if (o->shape() == Tshape3d::sphere && o->tag == tag) return o->position;
    ADD_FAILURE() << "no sphere " << tag;
    return {};
  }
  test::TdialogScope scope;
};

// R: prcomp(X)$sdev^2 (6 digits), their percentages (5 digits) and
// prcomp(X)$rotation[1, 1] (sign turned so that the column sums to >= 0).
TEST_F(LandPCA3dWindow, OpensOnTheSummaryWithTheSceneOfTheMeanShape) {
  filllandmarks3d();
  selectdata(0, 8, 10);
  mainForm->landmarkpolygons = {{1, 2, 3}};
  TlandPCA3dForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(form->windowTitle(), "3D landmarks PCA");
  EXPECT_EQ(form->results->tabText(form->results->currentIndex()), "Summary");
  const Tgrid& s = *form->summaryGrid;
  EXPECT_EQ(QStringList({s.cells(1, 1), s.cells(2, 1)}), (QStringList{"0.191567", "52.787"}));
  EXPECT_EQ(s.rowcount(), 10);
  EXPECT_EQ(form->view->compoCombo->count(), 9);
  EXPECT_EQ(form->view->compoCombo->itemText(8), "PC 9");
  EXPECT_EQ(form->loadingsGrid->cells(1, 1), "0.58998");
  EXPECT_EQ(form->bootNumber->maximum(), 9999999);
  EXPECT_FALSE(form->scatterBox->panzoom);
  ASSERT_TRUE(form->grc1 && form->grc3);
  EXPECT_TRUE(form->grc1->plotcallback);
  EXPECT_TRUE(form->grc3->plotcallback);

  // Spheres at mean + score x V[., 1]: from score 0 to 1 sphere 1 moves by
  // (V11, -V31, V21)/R, R = 1.1 x half the largest extent (z: 1.1936).
  const double R = 1.1 * 1.1936 / 2;
  form->view->scoreSpin->setValue(0);
  const Tvector3d at0 = sphere(*form, 1);
  const std::size_t objects = form->view->viewport->scene.objects().size();
  form->view->scoreSpin->setValue(1);
  const Tvector3d at1 = sphere(*form, 1);
  EXPECT_NEAR(at1.x - at0.x, 0.58997762 / R, 1e-6);
  EXPECT_NEAR(at1.y - at0.y, 0.07849272 / R, 1e-6);
  EXPECT_NEAR(at1.z - at0.z, -0.41255191 / R, 1e-6);
  // "Eigenvalue scale" moves them at once by sqrt(d_1) standard units.
  form->view->eigenvalCheck->setChecked(true);
  EXPECT_NEAR(sphere(*form, 1).x - at0.x, 0.58997762 * std::sqrt(form->result.d[1]) / R, 1e-6);
  EXPECT_EQ(form->view->viewport->scene.objects().size(), objects);

  form->results->setCurrentIndex(3);
  form->results->copy();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->view->picture().size());
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"landpca3d.html"});
}

// A refused selection keeps the window's selection, results and scene;
// "Recompute" keeps the score and builds the scene anew at it.
TEST_F(LandPCA3dWindow, RefusalsKeepTheSceneAndRecomputeKeepsTheScore) {
  filllandmarks3d();
  selectdata(0, 8, 10);
  TlandPCA3dForm* form = run();
  ASSERT_TRUE(form);
  const Tmyarray* held = form->orgarr.get();
  const Tobject3d* last = form->view->viewport->scene.objects().back().get();
  selectdata(0, 1, 10);
  EXPECT_EQ(run(), form);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least 2 rows and 3 columns required"});
  EXPECT_EQ(form->orgarr.get(), held);
  EXPECT_EQ(form->view->viewport->scene.objects().back().get(), last);

  form->view->scoreSpin->setValue(2.5);
  const Tvector3d moved = sphere(*form, 2);
  form->recomputeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->view->scoreSpin->value(), 2.5);
  EXPECT_NE(form->view->viewport->scene.objects().back().get(), last);
  EXPECT_DOUBLE_EQ(sphere(*form, 2).x, moved.x);
}

}  // namespace
}  // namespace vemra
