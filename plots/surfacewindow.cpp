#include "surfacewindow.h"

#include <QComboBox>
#include <QDial>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <kit/windowkit.h>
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
  styleCombo = new QComboBox;
  styleCombo->addItems({QStringLiteral("Colored"), QStringLiteral("Lighted"), QStringLiteral("Colored+lighted")});
  styleCombo->setCurrentIndex(2);
  controls->addWidget(new QLabel(QStringLiteral("Style")));
  controls->addWidget(styleCombo);
  lightelTrack = addvaluetrack(controls, "Light elevation:", lightlow, lighthigh, 30, lightelLabel, this,
                               [this] { setlight(); });

  stripMaterial = texturematerial(QImage());
  grayLitMaterial = lightmaterial(surfacegray, surfacegray);
  stripLitMaterial = lightmaterial(surfacegray, surfacegray);
  Tscene3d& scene = viewport->scene;
  surfaceMesh = &scene.addmesh(stripLitMaterial);
  surfaceMesh->twosided = true;
  scene.camera.target = surfaceMesh;
  scene.camera.angleofview = 45;

  connect(styleCombo, &QComboBox::currentIndexChanged, this, [this] {
    setstyle();
    viewport->update();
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
  surfaceMesh->vertices = std::move(mesh.vertices);
  surfaceMesh->indices = std::move(mesh.indices);
  surfaceMesh->scale = mesh.scale;
  meshbuilt();
  generatetexture();
  grayLitMaterial->texture = QImage();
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
  stripMaterial->texture = strip;
  stripLitMaterial->texture = strip;
}

void Tsurfacewindow::setstyle() {
  const Tmaterial3dP styles[3] = {stripMaterial, grayLitMaterial, stripLitMaterial};
  surfaceMesh->material = styles[std::clamp(styleCombo->currentIndex(), 0, 2)];
}

void Tsurfacewindow::setcamera() {
  viewport->scene.camera.position = surfacecamera(AziDial->value(), eleTrack->value(), distance_);
  viewport->update();
}

void Tsurfacewindow::setlight() {
  viewport->scene.light.rotation = {-static_cast<double>(lightelTrack->value()), 0, 0};
  viewport->update();
}

}  // namespace vemra
