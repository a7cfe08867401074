/*
 * Adds a vertical exaggeration, a choice of colour map and three grid planes to the shared surface
 * window. The base class calls back into it: meshmaker names the routine its task runs, color_map
 * colours the strip, and meshbuilt reapplies the exaggeration to a new mesh. Control changes act
 * on the scene directly and leave the vertices as they are.
 */
#include "surfaceUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <kit/displayonly.h>
#include <kit/document.h>
#include <graph/gradient.h>
#include <platform/viewport3d.h>

#include "view3dcontrols.h"

namespace vemra {

namespace {

// Black grid lines, half opaque, one every tenth of the plane.
Tgrid3d& addgridplane(Tscene3d& scene, Tvector3d position, Tvector3d turn, Tvector3d scale) {
  Tgrid3d& grid = scene.addgrid();
  grid.position = position;
  grid.rotation = turn;
  grid.scale = scale;
  grid.linecolor = 0xFF000000u;
  grid.opacity = 0.5;
  grid.frequency = 0.1;
  return grid;
}

}  // namespace

TsurfaceForm::TsurfaceForm(QWidget* owner)
    : Tsurfacewindow(owner, QStringLiteral("Form1"), {-10, 90, 45}, 0, 90, 80) {
  exaTrack = addvaluetrack(controls, "Vertical exaggeration:", 1, 40, 10, exaLabel, this, [this] { exaTrackChange(); },
                           [](int tenths) { return myfloat(tenths / 10.0, 3, 2); });
  controls->addWidget(new QLabel(QStringLiteral("Color map")));
  colorCombo = new QComboBox;
  colorCombo->addItems(gradientschemenames());
  controls->addWidget(colorCombo);
  invertCheck = new QCheckBox(QStringLiteral("Invert"));
  controls->addWidget(invertCheck);

  Tscene3d& scene = viewport->scene;
  zWall = &addgridplane(scene, {0, 0, -20}, {0, 0, 0}, {40, 20, 40});
  xWall = &addgridplane(scene, {-20, 0, 0}, {0, 90, 0}, {40, 20, 40});
  floorGrid = &addgridplane(scene, {0, 10, 0}, {90, 0, 0}, {40, 40, 40});

  setdisplayonly({exaTrack, colorCombo, invertCheck});

  // Connected last, so that filling the list, which selects its first entry, does not repaint the
  // strip.
  connect(colorCombo, &QComboBox::currentIndexChanged, this, &TsurfaceForm::colorsChange);
  connect(invertCheck, &QCheckBox::toggled, this, &TsurfaceForm::colorsChange);
}

double TsurfaceForm::exag() const { return exaTrack->value() / 10.0; }

Tsurfacewindow::Tmeshmaker TsurfaceForm::meshmaker() const { return heightsurfacemesh; }

TalphaColor TsurfaceForm::color_map(double t) const {
  return surfacecolor(colorCombo->currentIndex(), invertCheck->isChecked(), t);
}

// A new mesh takes the exaggeration the track bar shows.
void TsurfaceForm::meshbuilt() { exaTrackChange(); }

void TsurfaceForm::exaTrackChange() {
  const double e = exag();
  // The floor moves by half the walls' height: at exaggeration 2 the mesh is 38 high, the walls
  // are 40 and the floor lies at y = 20.
  surfaceMesh->scale.y = 19 * e;
  zWall->scale.y = 20 * e;
  xWall->scale.y = 20 * e;
  floorGrid->position.y = 10 * e;
  viewport->update();
}

void TsurfaceForm::colorsChange() {
  // Only the strip changes. The vertices keep their texture coordinates, so no new mesh is needed.
  generatetexture();
  setstyle();
  viewport->update();
}

}  // namespace vemra
