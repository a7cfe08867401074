/*
 * Drives the landmark CAC window from menu command to closing, with the real worksheet, background
 * work and form. Each test fills the sheet, runs the command, waits for the work to finish and
 * then reads the form's grids, labels, combos and 3D scene. Error messages gather in a dialog
 * scope shared by the runs of one test, so their order is checked as well as their text. The form
 * outlives later runs, which is how the second test sees that a refused run leaves it untouched.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/morphometrics/landmark3dCACUnit.h>
#include <analyses/morphometrics/landmark3dview.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "landmarkwindowtesting.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class Landmark3dCacWindow : public test::LandmarkWindowTest {
 protected:
  // The size and three landmarks of the computation's test (ten specimens,
  // groups of five in the first group column).
  void fillcac() { LandmarkWindowTest::fillcac(9); }
  // The form is looked up only after the queued work has ended. After a refused run this can find
  // the form of an earlier run, so callers testing refusals ignore the result.
  Tlandmark3dCACForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemLm3dCACClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<Tlandmark3dCACForm>(mainForm);
  }
  static QStringList items(const QComboBox* c) {
    QStringList s;
    for (int i = 0; i < c->count(); ++i) s << c->itemText(i);
    return s;
  }

  test::TdialogScope scope;
};

TEST_F(Landmark3dCacWindow, ShowsTheCacAndItsResidualComponents) {
  fillcac();
  mainForm->landmarkpolygons = {{1, 2, 3}};
  Tlandmark3dCACForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(form->windowTitle(), "Landmark Common Allometric Component");
  EXPECT_EQ(items(form->pc1Combo), (QStringList{"Size", "CAC", "RSC 1", "RSC 2", "RSC 3"}));
  EXPECT_EQ(items(form->view->compoCombo), (QStringList{"CAC", "RSC 1", "RSC 2", "RSC 3"}));
  EXPECT_EQ(form->pc2Combo->currentIndex(), 1);
  // R (see the computation's test): eigenvalue of RSC 1 0.124900143034938, R² 0.016122024005985.
  const QStringList summary = gridtotext(*form->summaryGrid).split("\r\n");
  EXPECT_EQ(summary[0], "RSC\tEigenvalue\t% variance");
  EXPECT_TRUE(summary[1].startsWith("1\t0.1249\t"));
  EXPECT_EQ(form->R2Label->text(), "0.016122");
  // The first loading column is the CAC and the second RSC 1: for v1, 0.00418865 and 0.67157496,
  // shortened to five significant digits.
  EXPECT_TRUE(gridtotext(*form->loadingsGrid).split("\r\n")[1].startsWith("v1\t0.0041887\t0.67157"));

  // The scene: three landmarks with their vectors, a closed triangle of links.
  const Tscene3d& scene = form->view->viewport->scene;
  // Link tags are 100000 + 10000 x from + to, here 110002, 120003 and 130001, so the threshold
  // leaves out spheres and vectors.
  int spheres = 0, links = 0;
  for (const auto& o : scene.objects()) {
    spheres += o->shape() == Tshape3d::sphere;
    links += o->tag > 100000;
  }
  EXPECT_EQ(spheres, 3);
  EXPECT_EQ(links, 3);
  const std::size_t objects = scene.objects().size();
  // A copy, because the controls below must move this same object in place without adding any to
  // the scene.
  const Tvector3d before = scene.objects()[1]->position;
  form->view->compoCombo->setCurrentIndex(1);
  form->view->eigenvalCheck->setChecked(true);
  form->view->scoreSpin->setValue(2);
  EXPECT_EQ(scene.objects().size(), objects);
  EXPECT_NE(scene.objects()[1]->position.x, before.x);

  // Recompute keeps the score and rebuilds the scene at it.
  form->logCheck->setChecked(false);
  form->recomputeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->view->scoreSpin->value(), 2);
  // Unlike the score, the chosen component goes back to the CAC.
  EXPECT_EQ(form->view->compoCombo->currentIndex(), 0);
  EXPECT_NE(form->R2Label->text(), "0.016122");
  EXPECT_TRUE(form->recomputeButton->isEnabled());

  form->results->setCurrentIndex(5);
  form->results->copy();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->screeBox->bitmap.size());
  form->close();
}

TEST_F(Landmark3dCacWindow, RefusalsAndAFailedRunKeepTheResults) {
  fillcac();
  Tlandmark3dCACForm* form = run();
  ASSERT_TRUE(form);
  const QString summary = gridtotext(*form->summaryGrid);
  // The address, not the contents: a rebuilt scene would hold other objects.
  const Tobject3d* last = form->view->viewport->scene.objects().back().get();
  selectdata(0, 5, 10);  // 6 columns
  run();
  selectdata(0, 8, 10);  // 9 columns: 8 shape variables
  run();
  sheet1()->setcell(firstdatacol, firstdatarow + 3, QStringLiteral("0"));
  selectdata(0, 10, 10);
  run();
  sheet1()->setcell(firstdatacol, firstdatarow + 3, QStringLiteral("13.8"));
  // Six shape variables leave 6 - 5 = 1 component, and the last one is not offered, so this run is
  // refused by the computation itself.
  selectdata(0, 6, 10);  // two landmarks: no residual component
  run();
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"At least 2 rows and 7 columns required",
                         "Incorrect number of columns (require size plus x-y-z landmarks)",
                         "Size values (column 1) must be non-zero, positive", "Total variance is zero"}));
  EXPECT_EQ(gridtotext(*form->summaryGrid), summary);
  // Still size plus nine coordinates, not the seven columns selected last.
  EXPECT_EQ(form->orgarr->numcolumns, 10);
  EXPECT_EQ(form->view->viewport->scene.objects().back().get(), last);
  form->close();
}

}  // namespace
}  // namespace vemra
