/*
 * Drives the 3D plot window through its menu command, its controls and its viewport signals, then
 * checks the scene that results. Tests of real data write rows to the first sheet, select them and
 * run the command, which hands back one window that is reused from run to run. Tests of the view
 * alone build a form directly and need no data. Scene references point into the form's viewport,
 * so they show the current objects after each rebuild. Points are found by their tag, counted from
 * 1, and the matching bars by the negative tag.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDial>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>

#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/print.h>
#include <platform/viewport3d.h>
#include <plots/plot3dUnit.h>

#include "../analyses/ordination/pcatesting.h"
#include "../support/axisreading3d.h"
#include "../support/programfixture.h"
#include "plot3dtesting.h"

namespace vemra {
namespace {

// Each test fills the sheet, calls run() and then reads the form. Running again needs only a new
// selection, since run() finds the window that is already there.
class Plot3dWindow : public test::ProgramTest {
 protected:
  // Rows of numbers into data columns 0.. of the first sheet, with default
  // row attributes, and the block selected.
  void fillrows(const std::vector<std::vector<double>>& rows) {
    // The rows must not be empty and should be equally long: the first one alone sets how many
    // columns are named and selected.
    for (std::size_t r = 0; r < rows.size(); ++r) {
      setdefaultrow(sheet1(), firstdatarow + static_cast<int>(r), QStringLiteral("r%1").arg(r + 1));
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        sheet1()->setcell(firstdatacol + static_cast<int>(c), firstdatarow + static_cast<int>(r),
                          QString::number(rows[r][c]));
    }
    for (std::size_t c = 0; c < rows[0].size(); ++c)
      sheet1()->setcell(firstdatacol + static_cast<int>(c), namerow, QStringLiteral("v%1").arg(c + 1));
    // Takes the first and last data column, counted from 0, and a number of rows, so three rows of
    // four values give (0, 3, 3).
    selectdata(0, static_cast<int>(rows[0].size()) - 1, static_cast<int>(rows.size()));
  }
  Tplot3dForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItem3dPlotClick")));
    return existingform<Tplot3dForm>(mainForm);
  }
  // Adds up the visible flags of the objects with this tag. A tag that has no objects also gives
  // 0, so a zero alone does not show that the objects exist.
  static int visible(const Tscene3d& scene, int tag) {
    int n = 0;
    for (const Tobject3d* o : test::objectswithtag(scene, tag)) n += o->visible;
    return n;
  }
  // The tolerance of half a thousandth lets expected positions be written with three decimals.
  static void expectnear(Tvector3d got, Tvector3d want) {
    EXPECT_NEAR(got.x, want.x, 5e-4);
    EXPECT_NEAR(got.y, want.y, 5e-4);
    EXPECT_NEAR(got.z, want.z, 5e-4);
  }

  // Collects the messages and prompts of the whole test, so errors() keeps growing across runs
  // until clear() is called.
  test::TdialogScope scope;
};

TEST_F(Plot3dWindow, ControlsViewAndLightStartAtTheirDefaults) {
  Tplot3dForm form;
  EXPECT_EQ(form.windowTitle(), "3D plot");
  EXPECT_EQ(form.aziLabel->text(), "-90");
  EXPECT_EQ(form.eLabel->text(), "20");
  EXPECT_EQ(form.zoomLabel->text(), "70");
  EXPECT_EQ(form.lightelLabel->text(), "120");
  EXPECT_EQ(form.sizeLabel->text(), "100");
  EXPECT_EQ(std::pair(form.eleTrack->minimum(), form.eleTrack->maximum()), std::pair(-20, 89));
  EXPECT_EQ(std::pair(form.zoomTrack->minimum(), form.zoomTrack->maximum()), std::pair(1, 100));
  EXPECT_EQ(std::pair(form.lightelTrack->minimum(), form.lightelTrack->maximum()), std::pair(0, 180));
  EXPECT_EQ(std::pair(form.sizeTrack->minimum(), form.sizeTrack->maximum()), std::pair(10, 500));
  EXPECT_EQ(form.typeComboBox->currentText(), "Bubbles");
  EXPECT_EQ(form.typeComboBox->count(), 4);
  EXPECT_EQ(form.colorCombo->currentText(), "Cold-hot");
  EXPECT_FALSE(form.linesCheck->isChecked() || form.animateCheck->isChecked());
  EXPECT_EQ(form.animationTimer->interval(), 50);
  const Tscene3d& scene = form.viewport->scene;
  // Azimuth -90, elevation 20 and distance 5: y is -5 sin 20 = -1.710 and z is -5 cos 20 = -4.698.
  expectnear(scene.camera.position, {0, -1.710, -4.698});
  EXPECT_EQ(scene.camera.target, form.centerDummy);
  // The light's x rotation is the slider value plus 90, here 120 + 90; the slider at 0 gives 90 in
  // the mouse test below.
  EXPECT_EQ(scene.light.rotation.x, 210);
  EXPECT_EQ(scene.light.rotation.y, 180);
  EXPECT_TRUE(form.buttons->helpButton->isHidden());
  EXPECT_TRUE(form.buttons->graphButton->isHidden());
  EXPECT_EQ(form.savejpgButton->text(), "Save JPG image");
}

// At the default view, in the window's default size, each axis of the 3D
// plot of iris's first three columns reads: numbers that spread along it,
// none over another, and its title.
TEST_F(Plot3dWindow, IrisReadsAtTheDefaultView) {
  const TmyarrayP iris = test::pcafixture(QStringLiteral("iris.txt"));
  std::vector<std::vector<double>> rows;
  // The array counts rows and columns from 1, while fillrows takes vectors that count from 0.
  for (int i = 1; i <= iris->numrows; ++i) rows.push_back({iris->arr[i][1], iris->arr[i][2], iris->arr[i][3]});
  // Makes room for all the rows before fillrows writes to them.
  sheet1()->setrowcount(firstdatarow + iris->numrows + 1);
  fillrows(rows);
  Tplot3dForm* form = run();
  ASSERT_TRUE(form);
  // The reading of the axes depends on the size of the view, so a collapsed viewport stops the
  // test here.
  ASSERT_GT(form->viewport->width(), 300);
  test::expectreadableaxes(form->viewport->scene, form->viewport->size(), {"v1", "v2", "v3"});
}

TEST_F(Plot3dWindow, ASizeColumnAllowsColorsAndARefusalKeepsTheScene) {
  fillrows({{1, 2, 3, 10}, {4, 6, 5, 20}, {2, 9, 1, 30}});
  Tplot3dForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  // A combo box that was given no other model holds a QStandardItemModel, which is what makes
  // single entries testable for being enabled.
  auto* types = static_cast<QStandardItemModel*>(form->typeComboBox->model());
  EXPECT_TRUE(types->item(3)->isEnabled());
  EXPECT_TRUE(form->colorCombo->isEnabled());
  const Tscene3d& scene = form->viewport->scene;
  QStringList titles;
  // The "v" prefix picks out the names written by fillrows from the scene's other texts. The
  // fourth column sets sizes and has no axis, so "v4" must not turn up.
  for (const auto& o : scene.objects())
    if (o->shape() == Tshape3d::text && static_cast<const Ttext3d&>(*o).text.startsWith('v'))
      titles << static_cast<const Ttext3d&>(*o).text;
  EXPECT_EQ(titles, (QStringList{"v1", "v2", "v3"}));
  form->typeComboBox->setCurrentIndex(3);  // "Colors"
  form->colorCombo->setCurrentIndex(1);    // "Grayscale": white at the smallest size
  EXPECT_EQ(test::objectswithtag(scene, 1)[0]->material->diffuse, 0xFFFFFFFFu);
  // Row 3 has the largest size, 30, and so gets the black end of the scale.
  EXPECT_EQ(test::objectswithtag(scene, 3)[0]->material->diffuse, 0xFF000000u);

  // Five columns are refused: one message, the selection and the scene kept.
  fillrows({{1, 2, 3, 4, 5}, {4, 6, 5, 2, 1}});
  // Taken after the sheet was overwritten but before the run, so the checks below compare the
  // scene on either side of the refusal.
  const std::size_t count = scene.objects().size();
  const Tmyarray* held = form->arr.get();
  EXPECT_EQ(run(), form);
  EXPECT_EQ(scope.dialogs.errors(),
            QStringList{"Need one or more rows, and either a multiple of 3 or exactly 4 columns"});
  EXPECT_EQ(scene.objects().size(), count);
  EXPECT_EQ(form->arr.get(), held);
  EXPECT_EQ(test::objectswithtag(scene, 3)[0]->material->diffuse, 0xFF000000u);

  // Triplets: the list goes back to "Bubbles" and "Colors" is not offered.
  scope.dialogs.clear();
  // Selects three columns and two rows of the cells already there; the corners are inclusive. Each
  // row is one x, y, z triplet, hence the two points below.
  sheet1()->setselection({firstdatacol, firstdatarow, firstdatacol + 2, firstdatarow + 1});
  run();
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  EXPECT_EQ(form->typeComboBox->currentText(), "Bubbles");
  EXPECT_FALSE(types->item(3)->isEnabled());
  EXPECT_FALSE(form->colorCombo->isEnabled());
  EXPECT_EQ(form->data.count(), 2);
  EXPECT_EQ(test::objectswithtag(scene, 1)[0]->material->diffuse, 0xFF000000u);  // the row's colour, black
  // The camera's target is this object, so a rebuild has to keep it while it replaces the plotted
  // ones.
  EXPECT_EQ(scene.objects().front().get(), form->centerDummy);
}

TEST_F(Plot3dWindow, TypeLinesAndSizeChangeTheSceneAndARebuildKeepsThem) {
  fillrows({{1, 2, 3, 4, 5, 6}});  // one row, two points
  Tplot3dForm* form = run();
  ASSERT_TRUE(form);
  const Tscene3d& scene = form->viewport->scene;
  EXPECT_EQ(visible(scene, scatter3dlinetag), 0);
  form->linesCheck->setChecked(true);
  EXPECT_EQ(visible(scene, scatter3dlinetag), 1);
  form->typeComboBox->setCurrentIndex(2);  // "Bars"
  // Choosing bars hides the points rather than removing them: tag 2 is still looked up for its
  // scale below.
  EXPECT_EQ(visible(scene, 1) + visible(scene, 2), 0);
  EXPECT_EQ(visible(scene, -1) + visible(scene, -2), 2);
  form->sizeTrack->setValue(250);
  EXPECT_EQ(form->sizeLabel->text(), "250");
  // Size 250 gives a scale of 0.1 to the bar and to the hidden point alike, so a later change of
  // type shows the same size.
  EXPECT_NEAR(test::objectswithtag(scene, -2)[0]->scale.x, 0.1, 1e-15);
  EXPECT_NEAR(test::objectswithtag(scene, 2)[0]->scale.x, 0.1, 1e-15);
  // The same selection is plotted again, which builds new objects; type, lines and size must be
  // applied to them from the controls.
  run();
  EXPECT_EQ(visible(scene, -1) + visible(scene, -2), 2);
  EXPECT_EQ(visible(scene, 1), 0);
  EXPECT_EQ(visible(scene, scatter3dlinetag), 1);
  EXPECT_NEAR(test::objectswithtag(scene, -2)[0]->scale.x, 0.1, 1e-15);
}

TEST_F(Plot3dWindow, MouseWheelAndAnimationTurnAndZoomTheView) {
  Tplot3dForm form;
  Tviewport3d* view = form.viewport;
  const Tscene3d& scene = view->scene;
  emit view->mousemoved(QPointF(50, 50), Qt::LeftButton);  // not pressed: nothing
  EXPECT_EQ(form.AziDial->value(), -90);
  emit view->mousepressed(QPointF(10, 10), Qt::LeftButton);
  // The pointer moves 15 right and 5 up: azimuth -90 + 15 = -75, elevation 20 - 5 = 15.
  emit view->mousemoved(QPointF(25, 5), Qt::LeftButton);
  EXPECT_EQ(form.AziDial->value(), -75);
  EXPECT_EQ(form.eleTrack->value(), 15);
  EXPECT_EQ(form.eLabel->text(), "15");
  emit view->mousemoved(QPointF(25, -200), Qt::LeftButton);
  EXPECT_EQ(form.eleTrack->value(), -20);  // the track bar keeps its range
  expectnear(scene.camera.position, orbitcamera(-75, -20, 5));
  // Leaving the view ends the drag, so the next move changes nothing although it reports the left
  // button.
  emit view->mouseleft();
  emit view->mousemoved(QPointF(90, 90), Qt::LeftButton);
  EXPECT_EQ(form.AziDial->value(), -75);

  // One wheel notch is 120 and moves the zoom by one step: 70 to 71, then two notches back to 69.
  emit view->wheelturned(120);
  EXPECT_EQ(form.zoomTrack->value(), 71);
  emit view->wheelturned(-120);
  emit view->wheelturned(-120);
  EXPECT_EQ(form.zoomTrack->value(), 69);
  form.zoomTrack->setValue(100);
  // The distance is 12 - zoom / 10: 2 at zoom 100, 11.9 at zoom 1 and 5 at the default 70.
  EXPECT_NEAR(std::sqrt(dot(scene.camera.position, scene.camera.position)), 2, 1e-12);
  form.zoomTrack->setValue(1);
  EXPECT_NEAR(std::sqrt(dot(scene.camera.position, scene.camera.position)), 11.9, 1e-12);
  EXPECT_EQ(form.zoomLabel->text(), "1");
  form.lightelTrack->setValue(0);
  EXPECT_EQ(scene.light.rotation.x, 90);
  EXPECT_EQ(form.lightelLabel->text(), "0");

  form.animateCheck->setChecked(true);
  EXPECT_TRUE(form.animationTimer->isActive());
  // Called directly so that the step does not depend on the timer's 50 ms; each tick lowers the
  // azimuth by one degree.
  form.animationTimerTick();
  EXPECT_EQ(form.AziDial->value(), -76);
  EXPECT_EQ(form.aziLabel->text(), "-76");
  form.AziDial->setValue(-180);
  form.animationTimerTick();
  EXPECT_EQ(form.AziDial->value(), 179);  // round the circle
  form.animateCheck->setChecked(false);
  EXPECT_FALSE(form.animationTimer->isActive());
}

TEST_F(Plot3dWindow, SaveCopyAndPrintTheView) {
  fillrows({{1, 2, 3, 10}, {4, 6, 5, 20}});
  Tplot3dForm* form = run();
  ASSERT_TRUE(form);
  form->resize(640, 420);
  QTemporaryDir dir;
  for (const char* name : {"plot.jpg", "plot.png"}) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    scope.dialogs.answerfile(path);
    form->savejpgButton->click();
    // An image that cannot be read has an empty size, so this also fails when no file was written.
    EXPECT_EQ(QImage(path).size(), form->viewport->size()) << name;
  }
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("save")), QStringList(2, QStringLiteral("Save JPG image")));
  // Emptied first, so that an image left from earlier cannot satisfy the check.
  QGuiApplication::clipboard()->clear();
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->viewport->picture().size());
  setprinttopdf(dir.filePath(QStringLiteral("plot.pdf")));
  form->buttons->printButton->click();
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("plot.pdf"))));
  // Directs printing away from the temporary directory, which is deleted with its contents when
  // the test ends.
  setprinttopdf(QDir::temp().filePath(QStringLiteral("vemra-test-print.pdf")));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

}  // namespace
}  // namespace vemra
