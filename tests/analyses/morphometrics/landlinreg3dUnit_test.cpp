/*
 * Drives the 3D landmark regression window from its menu command through its tables, scene,
 * clipboard picture and saved images. Each test fills the sheet, calls run(), which waits for the
 * computation and hands back the window, and then reads the widgets directly. Later runs in a test
 * act on the same window, so the first pointer stays in use and shows what a refusal or failure
 * leaves behind. Error messages gather in the dialog scope in the order of the runs, and the tests
 * compare the whole list.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDial>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <analyses/morphometrics/landlinreg3dUnit.h>
#include <analyses/morphometrics/landmark3dview.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "landmarkwindowtesting.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class Landlinreg3dWindow : public test::LandmarkWindowTest {
 protected:
  // Size and two 3D landmarks of `rows` specimens (at most ten).
  void filllandmarks(int rows = 10) { fillregression({"x1", "y1", "z1", "x2", "y2", "z2"}, rows); }
  // The checks in here do not stop the test, and the window comes back even when the run was
  // refused and it is hidden. Callers therefore assert the pointer and look at isVisible()
  // themselves.
  Tlandlinreg3dForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemLandlinreg3DClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<Tlandlinreg3dForm>(mainForm);
  }
  // Each comparison adds 0 or 1. Hidden objects count too, as visibility is not looked at.
  static int count(const Tscene3d& scene, Tshape3d shape) {
    int n = 0;
    for (const auto& o : scene.objects()) n += o->shape() == shape;
    return n;
  }
  // The scene keeps ownership, so the pointer is good only while that object stays in the scene.
  // Without a match it is null.
  static const Tobject3d* sphere(const Tscene3d& scene, int tag) {
    for (const auto& o : scene.objects())
      if (o->shape() == Tshape3d::sphere && o->tag == tag) return o.get();
    return nullptr;
  }

  test::TdialogScope scope;
};

TEST_F(Landlinreg3dWindow, FillsEveryTabAndShowsTheShapeAtTheMiddleOfTheRange) {
  filllandmarks();
  // Set before the run, so that the scene is built with the links. Of the two pairs only 1-2 can
  // become a cylinder.
  mainForm->landmarkpolygons = {{1, 2}, {2, 7}};  // landmark 7 does not exist
  Tlandlinreg3dForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Landmarks linear regression");
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(form->varCombo->count(), 6);
  EXPECT_EQ(form->varCombo->itemText(5), "z2");
  EXPECT_EQ(form->indvarLabel->text(), "size");
  // Values of the regression test's reference (R lm and manova).
  EXPECT_TRUE(form->stat_HTMLText->markup().startsWith(
      "<b>Overall statistics</b><br><b><i>R</i><sup>2</sup>:</b><ind x=\"100\">0.8485<br>"));
  // Ten specimens less six coordinates less one leaves 3.
  EXPECT_TRUE(form->stat_HTMLText->markup().contains("<b>df2:</b><ind x=\"100\">3<br>"));
  EXPECT_EQ(form->slopeLabel->text(), "0.12064");
  const QStringList table = gridtotext(*form->numbersGrid).split("\r\n");
  EXPECT_EQ(table[0], "Variable\tSlope\tError\tIntercept\tError\tr\tp");
  EXPECT_TRUE(table[1].startsWith("x1\t0.12064\t"));

  // x from 1.2 to 10: middle 5.6, two ranges either side, step 0.5 (v = 35.2).
  QDoubleSpinBox* spin = form->view->scoreSpin;
  EXPECT_DOUBLE_EQ(spin->value(), 5.6);
  // The sizes span 10 - 1.2 = 8.8, so the limits are 5.6 - 17.6 = -12 and 5.6 + 17.6 = 23.2.
  EXPECT_NEAR(spin->minimum(), -12, 1e-9);
  EXPECT_NEAR(spin->maximum(), 23.2, 1e-9);
  EXPECT_EQ(spin->singleStep(), 0.5);
  EXPECT_EQ(spin->decimals(), 3);

  const Tscene3d& scene = form->view->viewport->scene;
  EXPECT_EQ(count(scene, Tshape3d::sphere), 2);
  EXPECT_EQ(count(scene, Tshape3d::cone), 2);
  EXPECT_EQ(count(scene, Tshape3d::cylinder), 2 + 1 + 3);  // vectors, the one valid link, axes
  EXPECT_EQ(sphere(scene, 1)->material->diffuse, 0xFF0000FFu);
  // Copied by value: the sphere itself moves when the score changes, and a reference would follow
  // it.
  const Tvector3d atmiddle = sphere(scene, 2)->position;
  // The cylinders tagged -1 are the vectors, with their length in scale.y. It is zero here because
  // the shape at the middle is the mean.
  for (const auto& o : scene.objects())
    if (o->tag == -1 && o->shape() == Tshape3d::cylinder) {
      EXPECT_NEAR(o->scale.y, 0, 1e-12);
    }

  // The score moves the objects in place; the camera controls only the camera.
  const std::size_t objects = scene.objects().size();
  spin->setValue(10);
  EXPECT_EQ(scene.objects().size(), objects);
  const Tvector3d moved = sphere(scene, 2)->position;
  // Summing the three absolute shifts accepts movement along any axis.
  EXPECT_GT(std::abs(moved.x - atmiddle.x) + std::abs(moved.y - atmiddle.y) + std::abs(moved.z - atmiddle.z), 0.01);
  form->view->eleTrack->setValue(-20);
  EXPECT_GT(scene.camera.position.y, 0);
  EXPECT_EQ(sphere(scene, 2)->position.x, moved.x);
  form->view->vectorCheck->setChecked(false);
  for (const auto& o : scene.objects())
    if (o->tag < 0) {
      EXPECT_FALSE(o->visible);
    }

  form->gridCombo->setCurrentIndex(2);  // "Predictions" at the first size
  // The prediction is intercept + slope x size: 0.12064 x 1.2 = 0.14477, which leaves an intercept
  // of about 0.002.
  EXPECT_TRUE(gridtotext(*form->numbersGrid).split("\r\n")[1].startsWith("1.2\t0.14682\t"));
  form->close();
}

// A coordinate measured only on specimens without a size has nothing to be
// regressed on: refused, naming the columns.
TEST_F(Landlinreg3dWindow, ACoordinateWithoutACommonRowIsRefused) {
  filllandmarks();
  // Rows 0 to 4 lose y1 and rows 5 to 9 lose the size, so these two share no row, while the other
  // coordinates still have five.
  for (int r = 0; r < 10; ++r)
    sheet1()->setcell(firstdatacol + (r < 5 ? 2 : 0), firstdatarow + r, QStringLiteral("?"));
  selectdata(0, 6, 10);
  EXPECT_FALSE(run()->isVisible());
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No row holds values of both size and y1"});
}

TEST_F(Landlinreg3dWindow, ARefusedOrFailedRunKeepsTheResultsAndTheScene) {
  filllandmarks();
  Tlandlinreg3dForm* form = run();
  ASSERT_TRUE(form);
  const Tscene3d& scene = form->view->viewport->scene;
  // The object's address stands for the scene: a rebuilt scene would hold other objects.
  const Tobject3d* first = scene.objects().back().get();
  const QString text = form->stat_HTMLText->markup();

  selectdata(0, 2, 10);
  run();
  selectdata(0, 6, 2);
  run();
  // Equal sizes pass the check on rows and columns, so this run fails later than the two before
  // it, on the variance of x.
  for (int r = 0; r < 10; ++r) sheet1()->setcell(firstdatacol, firstdatarow + r, QStringLiteral("4"));
  selectdata(0, 6, 10);
  run();
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"At least 3 rows and 4 columns required",
                                                 "At least 3 rows and 4 columns required", "Zero variance on X"}));
  EXPECT_FALSE(form->isVisible());  // hidden after a constant x
  EXPECT_EQ(form->stat_HTMLText->markup(), text);
  // N counts columns, the size included, not the ten specimens.
  EXPECT_EQ(form->reg.N, 7);
  EXPECT_EQ(scene.objects().back().get(), first);
  EXPECT_EQ(form->orgarr->numcolumns, 7);
}

// Three coordinates need five cases and only four are given. The regression and the scene must
// still appear, with the failure noted in the text.
TEST_F(Landlinreg3dWindow, OneLandmarkOfFourSpecimensCannotBeTested) {
  filllandmarks(4);
  selectdata(0, 3, 4);
  Tlandlinreg3dForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Need two more cases than variables for MANOVA"});
  EXPECT_TRUE(form->stat_HTMLText->markup().endsWith("<b>MANOVA</b><br><b>FAILED</b>"));
  EXPECT_EQ(count(form->view->viewport->scene, Tshape3d::sphere), 1);
  form->close();
}

TEST_F(Landlinreg3dWindow, CopiesAndSavesTheViewAndUsesTheDecimalSetting) {
  filllandmarks();
  Tlandlinreg3dForm* form = run();
  ASSERT_TRUE(form);
  form->resize(640, 480);
  form->buttons->graphButton->click();  // the scatter's preferences, not modal
  EXPECT_FALSE(form->buttons->graphButton->isHidden());
  form->results->setCurrentIndex(3);
  form->results->copy();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->view->viewport->size());

  QTemporaryDir dir;
  const QString jpg = dir.filePath(QStringLiteral("shape.jpg")), png = dir.filePath(QStringLiteral("shape.png"));
  // The answer has to be in place before the click that opens the file dialog.
  scope.dialogs.answerfile(jpg);
  form->view->savejpgButton->click();
  scope.dialogs.answerfile(png);
  form->view->savejpgButton->click();
  EXPECT_EQ(QImage(jpg).size(), form->view->viewport->size());
  QFile saved(png);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The first four bytes show that the file's extension chose the format.
  EXPECT_EQ(saved.read(4), QByteArray("\x89PNG"));
  scope.dialogs.answerfile(QString());  // cancelled: nothing written
  form->view->savejpgButton->click();

  // Set before the run, since the texts checked below are written with the results.
  mainForm->decimalsep = 2;  // "Comma (,)"
  filllandmarks();
  run();
  EXPECT_TRUE(form->stat_HTMLText->markup().contains("0,8485"));
  EXPECT_EQ(form->slopeLabel->text(), "0,12064");
  form->close();
}

}  // namespace
}  // namespace vemra
