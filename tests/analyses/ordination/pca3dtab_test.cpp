/*
 * Drives the 3D scatter tab through its own widgets and reads the effect back from the labels and
 * from the scene, camera and light of its viewport. Each test makes a fresh tab, so the defaults
 * hold at its start. Where a scene is needed, columnsplot3d builds it from one small table, and
 * objects are then found by their tags.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>

#include <analyses/ordination/pca3dtab.h>

#include "../../support/programfixture.h"

namespace vemra {
namespace {

class Pca3dTab : public test::ProgramTest {
 protected:
  // Two rows of red dots and one variable.
  static Tpca3ddata tworows() {
    // Rows and components count from 1, so two rows on three components need lengths 3 and 4;
    // index 0 is left unused. The symbols and names are lists that count from 0.
    Tpca3ddata d;
    d.xyz.setlength(3, 4);
    d.xyz[1][1] = d.xyz[1][2] = d.xyz[1][3] = -1;
    d.xyz[2][1] = d.xyz[2][2] = d.xyz[2][3] = 1;
    d.colors.setlength(3);
    d.colors[1] = d.colors[2] = 0xFFFF0000u;
    d.symbols = QStringList{QStringLiteral("Dot"), QStringLiteral("Dot")};
    d.V.setlength(2, 4);
    d.V[1][1] = 1;
    d.varnames = QStringList{QStringLiteral("v")};
    return d;
  }
  // Row i has its shape under tag i and its stick under -i; hidden objects stay in the scene, so
  // visibility has to be tested as well as the tag.
  static int visiblewithtag(const Tscene3d& scene, int tag) {
    int n = 0;
    for (const auto& o : scene.objects()) n += o->tag == tag && o->visible;
    return n;
  }
};

TEST_F(Pca3dTab, StartsWithTheDefaultViewAndLight) {
  Tpca3dtab tab;
  EXPECT_EQ(tab.aziLabel->text(), "-90");
  EXPECT_EQ(tab.eLabel->text(), "20");
  EXPECT_EQ(tab.zoomLabel->text(), "7");
  EXPECT_EQ(tab.lightelLabel->text(), "120");
  EXPECT_EQ(tab.sizeLabel->text(), "100");
  EXPECT_EQ(tab.typeComboBox->currentText(), "Bubbles");
  EXPECT_FALSE(tab.linesCheck->isChecked());
  const Tcamera3d& camera = tab.viewport->scene.camera;
  EXPECT_NEAR(camera.position.x, 0, 1e-12);
  // Zoom 7 puts the camera 4 from the centre: 4 sin 20° = 1.368 and 4 cos 20° = 3.759. Y points
  // down, hence the minus for a view from above.
  EXPECT_NEAR(camera.position.y, -1.368, 5e-4);
  EXPECT_NEAR(camera.position.z, -3.759, 5e-4);
  EXPECT_EQ(camera.target, tab.centerDummy);
  EXPECT_EQ(camera.angleofview, 45);
  // The light's turn is its elevation plus 90: 120 gives 210, and 0 gives 90 in the next test.
  EXPECT_EQ(tab.viewport->scene.light.rotation.x, 210);
  EXPECT_EQ(tab.viewport->scene.light.rotation.y, 180);
}

TEST_F(Pca3dTab, ControlsChangeTheViewAndARebuildKeepsThem) {
  Tpca3dtab tab;
  Tscene3d& scene = tab.viewport->scene;
  tab.columnsplot3d(tworows());
  const std::size_t count = scene.objects().size();
  tab.zoomTrack->setValue(10);
  EXPECT_EQ(tab.zoomLabel->text(), "10");
  EXPECT_NEAR(std::sqrt(dot(scene.camera.position, scene.camera.position)), 1, 1e-12);
  tab.lightelTrack->setValue(0);
  EXPECT_EQ(scene.light.rotation.x, 90);
  EXPECT_EQ(tab.lightelLabel->text(), "0");
  tab.AziDial->setValue(0);
  EXPECT_EQ(tab.aziLabel->text(), "0");
  // Relies on zoom 10 set above: at distance 1 the horizontal part is just cos 20°.
  EXPECT_NEAR(scene.camera.position.x, -std::cos(20 * M_PI / 180), 1e-12);  // azimuth 0 looks along +X

  tab.typeComboBox->setCurrentIndex(2);  // "Bars"
  EXPECT_EQ(visiblewithtag(scene, 1) + visiblewithtag(scene, 2), 0);
  EXPECT_EQ(visiblewithtag(scene, -1) + visiblewithtag(scene, -2), 2);
  tab.sizeTrack->setValue(500);
  EXPECT_EQ(tab.sizeLabel->text(), "500");
  for (const auto& o : scene.objects()) {
    if (o->tag < 0) {
      // 0.04 x 500 / 100 = 0.2. The slider widens sticks only under "Bars", so the type is chosen
      // first.
      EXPECT_NEAR(o->scale.x, 0.2, 1e-15);
    }
  }
  tab.linesCheck->setChecked(true);
  // One variable gives two objects, a stick and a name.
  EXPECT_EQ(visiblewithtag(scene, pca3dbiplottag), 2);

  // A new build replaces the scene and keeps the controls and the centre marker.
  tab.columnsplot3d(tworows());
  EXPECT_EQ(scene.objects().size(), count);
  EXPECT_EQ(scene.objects().front().get(), tab.centerDummy);
  EXPECT_EQ(scene.camera.target, tab.centerDummy);
  EXPECT_EQ(visiblewithtag(scene, -1), 1);
  EXPECT_EQ(visiblewithtag(scene, pca3dbiplottag), 2);
  EXPECT_EQ(tab.zoomTrack->value(), 10);
}

TEST_F(Pca3dTab, SaveJpgImageWritesTheView) {
  Tpca3dtab tab;
  tab.resize(500, 300);
  tab.columnsplot3d(tworows());
  QTemporaryDir dir;
  test::TdialogScope scope;
  const QString path = dir.filePath(QStringLiteral("scatter.jpg"));
  scope.dialogs.answerfile(path);
  tab.savejpgButton->click();
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("save")), QStringList{QStringLiteral("Save JPG image")});
  // An unreadable or absent file would load as a null image of size 0 x 0 and fail here too.
  EXPECT_EQ(QImage(path).size(), tab.viewport->size());
}

}  // namespace
}  // namespace vemra
