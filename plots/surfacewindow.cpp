#include "surfacewindow.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include <kit/windowkit.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/viewport3d.h>

namespace vemra {

Tsurfacewindow::Tsurfacewindow(QWidget* owner, const QString& caption, Ttrackrange elevation, int lightlow,
                               int lighthigh, double distance)
    : Tview3dwindow(owner, caption,
                    {.azimuth = 0,
                     .elevation = elevation,
                     .zoom = std::nullopt,
                     .lightelevation = {lightlow, lighthigh, 30},
                     .cameraposition = [distance](int a, int e, int) { return surfacecamera(a, e, distance); },
                     .lightrotation = [](int light) { return Tvector3d{-static_cast<double>(light), 0, 0}; }}) {
  styleCombo = new QComboBox;
  styleCombo->addItems({QStringLiteral("Colored"), QStringLiteral("Lighted"), QStringLiteral("Colored+lighted")});
  styleCombo->setCurrentIndex(2);
  controls->addWidget(new QLabel(QStringLiteral("Style")));
  controls->addWidget(styleCombo);
  addlightcontrol(controls);

  stripMaterial = texturematerial(QImage());
  grayLitMaterial = lightmaterial(claGray, claGray);
  stripLitMaterial = lightmaterial(claGray, claGray);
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

}  // namespace vemra
