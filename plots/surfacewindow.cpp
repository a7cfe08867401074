#include "surfacewindow.h"

#include <QComboBox>
#include <QDial>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <app/windowkit.h>
#include <platform/dialogs.h>
#include <platform/viewport3d.h>

#include "view3dcontrols.h"

namespace vemra {

namespace {

constexpr TalphaColor surfacegray = 0xFF808080u;

}  // namespace

Tsurfacewindow::Tsurfacewindow(QWidget* owner, const QString& caption, int elevationlow, int elevationhigh,
                               int elevation, int lightlow, int lighthigh, double distance)
    : Tview3dwindow(owner, caption, elevationlow, elevationhigh, elevation, 0), distance_(distance) {
  ComboBox1 = new QComboBox;
  ComboBox1->addItems({QStringLiteral("Colored"), QStringLiteral("Lighted"), QStringLiteral("Colored+lighted")});
  ComboBox1->setCurrentIndex(2);
  controls->addWidget(new QLabel(QStringLiteral("Style")));
  controls->addWidget(ComboBox1);
  lightelTrack = addvaluetrack(controls, "Light elevation:", lightlow, lighthigh, 30, lightelLabel, this,
                               [this] { setlight(); });

  TextureMaterialSource1 = texturematerial(QImage());
  LightMaterialSource1 = lightmaterial(surfacegray, surfacegray);
  LightMaterialSource2 = lightmaterial(surfacegray, surfacegray);
  Tscene3d& scene = Viewport3D1->scene;
  Mesh1 = &scene.addmesh(LightMaterialSource2);
  Mesh1->twosided = true;
  scene.camera.target = Mesh1;
  scene.camera.angleofview = 45;

  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
    setstyle();
    Viewport3D1->update();
  });
  setcamera();
  setlight();
}

void Tsurfacewindow::execute() {
  TmyarrayP fresh = fetcharray();
  if (!fresh) return;
  if (const QString refused = refusal(*fresh); !refused.isEmpty()) {
    dialogs().showerror(refused);
    return;
  }
  Tsurface3dmesh mesh = generatemesh(*fresh);
  arr = std::move(fresh);
  Mesh1->vertices = std::move(mesh.vertices);
  Mesh1->indices = std::move(mesh.indices);
  Mesh1->scale = mesh.scale;
  meshbuilt();
  generatetexture();
  LightMaterialSource1->texture = QImage();
  setstyle();
  setcamera();
  show();
}

QString Tsurfacewindow::refusal(const Tmyarray& selection) const {
  if (selection.numrows < 2 || selection.numcolumns < 2) return QStringLiteral("Need at least 2 rows and 2 columns");
  return {};
}

void Tsurfacewindow::generatetexture() {
  const QImage strip = colorstrip([this](double t) { return color_map(t); });
  TextureMaterialSource1->texture = strip;
  LightMaterialSource2->texture = strip;
}

void Tsurfacewindow::setstyle() {
  const Tmaterial3dP styles[3] = {TextureMaterialSource1, LightMaterialSource1, LightMaterialSource2};
  Mesh1->material = styles[std::clamp(ComboBox1->currentIndex(), 0, 2)];
}

void Tsurfacewindow::setcamera() {
  Viewport3D1->scene.camera.position = surfacecamera(AziDial->value(), eleTrack->value(), distance_);
  Viewport3D1->update();
}

void Tsurfacewindow::setlight() {
  Viewport3D1->scene.light.rotation = {-static_cast<double>(lightelTrack->value()), 0, 0};
  Viewport3D1->update();
}

}  // namespace vemra
