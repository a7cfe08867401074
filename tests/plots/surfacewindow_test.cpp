#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <cmath>

#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/render3d.h>
#include <platform/viewport3d.h>
#include <plots/paramsurfaceUnit.h>
#include <plots/surfaceUnit.h>

#include "../support/interfacechecks.h"
#include "../support/programfixture.h"

namespace vemra {
namespace {

class SurfaceWindows : public test::ProgramTest {
 protected:
  // A matrix of rows x columns into the first sheet, cell (r, c) = value(r, c), selected.
  template <class Tvalue>
  void fillmatrix(int rows, int columns, Tvalue value) {
    for (int r = 1; r <= rows; ++r) {
      setdefaultrow(sheet1(), firstdatarow + r - 1, QStringLiteral("r%1").arg(r));
      for (int c = 1; c <= columns; ++c)
        sheet1()->setcell(firstdatacol + c - 1, firstdatarow + r - 1, QString::number(value(r, c)));
    }
    selectdata(0, columns - 1, rows);
  }
  template <class T>
  T* run(const char* handler) {
    EXPECT_TRUE(runcommand(QString::fromLatin1(handler)));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<T>(mainForm);
  }
  // What the view shows when painted, and the scene drawn now.
  static QImage shown(Tsurfacewindow& form) { return form.viewport->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  static QImage drawn(Tsurfacewindow& form) { return form.viewport->picture().convertToFormat(QImage::Format_RGB32); }
  // The view from straight above, 200 x 200 pixels.
  static QImage fromabove(Tsurfacewindow& form) {
    form.eleTrack->setValue(90);
    return renderscene(form.viewport->scene, 200, 200);
  }

  test::TdialogScope scope;
};

TEST_F(SurfaceWindows, TheParametricSurfaceOfAGridAndItsStyles) {
  // Three lines of three points (nine columns), the tenth and eleventh unused.
  fillmatrix(3, 11, [](int r, int c) { return c > 9 ? 1000.0 : c % 3 == 0 ? r * (c / 3) : c % 3 == 1 ? (c + 2) / 3 : 2 * r; });
  auto* form = run<TparamsurfaceForm>("MenuItemParamsurfClick");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Parametric surface");
  EXPECT_EQ(std::pair(form->eleTrack->minimum(), form->eleTrack->maximum()), std::pair(-90, 90));
  EXPECT_EQ(std::pair(form->lightelTrack->minimum(), form->lightelTrack->maximum()), std::pair(-90, 90));
  EXPECT_EQ(form->eLabel->text(), "30");
  EXPECT_EQ(form->lightelLabel->text(), "30");
  EXPECT_EQ(form->AziDial->value(), 0);
  EXPECT_EQ(form->styleCombo->currentText(), "Colored+lighted");
  EXPECT_TRUE(form->buttons->helpButton->isHidden());
  ASSERT_EQ(form->surfaceMesh->vertices.size(), 16u);
  EXPECT_EQ(form->surfaceMesh->indices.size(), 24u);
  EXPECT_TRUE(form->surfaceMesh->twosided);
  EXPECT_DOUBLE_EQ(form->surfaceMesh->scale.z, 0.5);
  const Tscene3d& scene = form->viewport->scene;
  EXPECT_EQ(scene.camera.target, form->surfaceMesh);
  EXPECT_NEAR(std::sqrt(dot(scene.camera.position, scene.camera.position)), 1.7, 1e-12);
  EXPECT_EQ(scene.light.rotation.x, -30);
  EXPECT_EQ(form->surfaceMesh->material, form->stripLitMaterial);
  EXPECT_EQ(form->stripLitMaterial->texture.pixel(0, 0), 0xFF0000FFu);
  EXPECT_TRUE(form->grayLitMaterial->texture.isNull());

  // A style only swaps the material.
  const Tmeshvertex* data = form->surfaceMesh->vertices.data();
  form->styleCombo->setCurrentIndex(0);
  EXPECT_EQ(form->surfaceMesh->material, form->stripMaterial);
  form->styleCombo->setCurrentIndex(1);
  EXPECT_EQ(form->surfaceMesh->material, form->grayLitMaterial);
  EXPECT_EQ(form->surfaceMesh->vertices.data(), data);
  form->lightelTrack->setValue(-45);
  EXPECT_EQ(scene.light.rotation.x, 45);
  EXPECT_EQ(form->lightelLabel->text(), "-45");

  // One row is refused; the surface stays.
  selectdata(0, 8, 1);
  run<TparamsurfaceForm>("MenuItemParamsurfClick");
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Need at least 2 rows and 2 columns"});
  EXPECT_EQ(form->surfaceMesh->vertices.size(), 16u);
  EXPECT_EQ(form->arr->numcolumns, 11);

  // Three columns hold one point a row: no surface, and a message says why.
  scope.dialogs.clear();
  selectdata(0, 2, 3);
  run<TparamsurfaceForm>("MenuItemParamsurfClick");
  EXPECT_EQ(scope.dialogs.errors(),
            QStringList{"Need at least 6 columns: two points (x, y, z column triplets) in each row"});
  EXPECT_EQ(form->surfaceMesh->vertices.size(), 16u);
}

// A large surface (200 lines of 30 points, 11,542 triangles) has its mesh
// made and its first picture drawn on the run's task: neither the hand-back
// nor the first paint draws on the interface thread, and the paint shows the
// scene as it is. A style chosen between a run's end and the paint is drawn
// then.
TEST_F(SurfaceWindows, ALargeSurfaceIsDrawnOnItsTask) {
  sheet1()->setcolcount(firstdatacol + 90);
  sheet1()->setrowcount(firstdatarow + 200);
  fillmatrix(200, 90, [](int r, int c) { return c % 3 == 0 ? std::sin(0.1 * r + c) : c % 3 == 1 ? c : r; });
  TparamsurfaceForm* form = nullptr;
  QImage first;
  EXPECT_EQ(test::interfacechecksduring([&] {
              form = run<TparamsurfaceForm>("MenuItemParamsurfClick");
              if (form) first = shown(*form);
            }),
            0);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->surfaceMesh->vertices.size(), 4u * 199 * 29);
  EXPECT_EQ(first, drawn(*form));

  run<TparamsurfaceForm>("MenuItemParamsurfClick");
  form->styleCombo->setCurrentIndex(1);  // "Lighted"
  const QImage lighted = shown(*form);
  EXPECT_NE(lighted, first);
  EXPECT_EQ(lighted, drawn(*form));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(SurfaceWindows, TheSurfacePlotsScaleExaggerationAndWalls) {
  fillmatrix(10, 20, [](int r, int c) { return std::sin(r + 0.3 * c); });
  auto* form = run<TsurfaceForm>("MenuItemSurfaceClick");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Form1");
  EXPECT_EQ(std::pair(form->eleTrack->minimum(), form->eleTrack->maximum()), std::pair(-10, 90));
  EXPECT_EQ(std::pair(form->lightelTrack->minimum(), form->lightelTrack->maximum()), std::pair(0, 90));
  EXPECT_EQ(form->eLabel->text(), "45");
  EXPECT_EQ(form->exaLabel->text(), "1");
  const Tscene3d& scene = form->viewport->scene;
  EXPECT_NEAR(std::sqrt(dot(scene.camera.position, scene.camera.position)), 80, 1e-12);
  EXPECT_EQ(form->surfaceMesh->vertices.size(), 4u * 9 * 19);
  EXPECT_EQ(form->surfaceMesh->scale.x, 20);
  EXPECT_EQ(form->surfaceMesh->scale.y, 19);
  EXPECT_EQ(form->surfaceMesh->scale.z, 40);
  for (const Tgrid3d* g : {form->zWall, form->xWall, form->floorGrid}) {
    EXPECT_EQ(g->opacity, 0.5);
    EXPECT_EQ(g->frequency, 0.1);
    EXPECT_EQ(g->linecolor, 0xFF000000u);
  }
  EXPECT_EQ(form->xWall->rotation.y, 90);
  EXPECT_EQ(form->floorGrid->position.y, 10);

  form->exaTrack->setValue(20);
  EXPECT_EQ(form->exaLabel->text(), "2");
  EXPECT_EQ(form->surfaceMesh->scale.y, 38);
  EXPECT_EQ(form->zWall->scale.y, 40);
  EXPECT_EQ(form->xWall->scale.y, 40);
  EXPECT_EQ(form->floorGrid->position.y, 20);
  form->exaTrack->setValue(1);
  EXPECT_EQ(form->exaLabel->text(), "0.1");
  EXPECT_NEAR(form->surfaceMesh->scale.y, 1.9, 1e-12);
  // A new selection is drawn with the exaggeration the track bar shows.
  fillmatrix(3, 2, [](int r, int c) { return r * c; });
  run<TsurfaceForm>("MenuItemSurfaceClick");
  EXPECT_EQ(form->surfaceMesh->scale.x, 40);
  EXPECT_NEAR(form->surfaceMesh->scale.z, 80.0 / 3, 1e-12);
  EXPECT_NEAR(form->surfaceMesh->scale.y, 1.9, 1e-12);

  // The colour map and "Invert" paint the strip anew.
  form->colorCombo->setCurrentIndex(1);  // "Grayscale": black at the lowest
  EXPECT_EQ(form->stripLitMaterial->texture.pixel(0, 0), 0xFF000000u);
  form->invertCheck->setChecked(true);
  EXPECT_EQ(form->stripMaterial->texture.pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST_F(SurfaceWindows, ASurfaceLitFromAboveIsBrighterThanItsAmbientColour) {
  fillmatrix(4, 4, [](int, int) { return 3.0; });  // flat: the middle of the strip, green
  auto* form = run<TsurfaceForm>("MenuItemSurfaceClick");
  ASSERT_TRUE(form);
  form->lightelTrack->setValue(90);
  const QColor lit = QColor::fromRgb(fromabove(*form).pixel(100, 100));
  form->lightelTrack->setValue(0);  // grazing: the ambient colour alone
  const QColor ambient = QColor::fromRgb(fromabove(*form).pixel(100, 100));
  EXPECT_GT(lit.green(), 230);
  EXPECT_NEAR(ambient.green(), 128, 8);
  EXPECT_LT(lit.red(), 140);  // green, not the white background
}

TEST_F(SurfaceWindows, InvertSwapsBlueAndRed) {
  fillmatrix(2, 2, [](int r, int) { return r; });  // row 1 low, row 2 high
  auto* form = run<TsurfaceForm>("MenuItemSurfaceClick");
  ASSERT_TRUE(form);
  form->styleCombo->setCurrentIndex(0);  // "Colored"
  const auto redness = [](const QImage& image, int x) {
    const QColor c = QColor::fromRgb(image.pixel(x, 100));
    return c.red() - c.blue();
  };
  QImage image = fromabove(*form);
  const int left = redness(image, 60), right = redness(image, 140);
  EXPECT_GT(std::abs(left), 150);
  EXPECT_GT(std::abs(right), 150);
  EXPECT_LT(left * right, 0);  // one side blue, the other red
  form->invertCheck->setChecked(true);
  image = fromabove(*form);
  EXPECT_LT(redness(image, 60) * left, 0);
  EXPECT_LT(redness(image, 140) * right, 0);
}

}  // namespace
}  // namespace vemra
