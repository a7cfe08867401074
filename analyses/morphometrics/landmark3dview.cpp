/*
 * Keeps a 3D landmark scene in step with the controls beside it. plotpoints stores the mean shape,
 * asks the owner's targets function for the displaced one, builds the scene and keeps its box.
 * Later control signals reach setsticksize, which asks for the targets again and moves the
 * existing objects against that stored mean and box. The owner must therefore assign targets
 * before calling plotpoints, as calling an empty std::function throws.
 */
#include "landmark3dview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <analyses/ordination/pca3dscene.h>
#include <kit/displayonly.h>
#include <platform/numberbox.h>

namespace vemra {

Tlandmark3dview::Tlandmark3dview(bool components, bool bluespheres, QWidget* parent)
    : QWidget(parent),
      Tcamera3dpanel({.cameraposition = pca3dcamera, .lightrotation = orbitlight}),
      viewport(new Tviewport3d(this)),
      bluespheres_(bluespheres) {
  Tscene3d& scene = viewport->scene;
  // The camera and this class both hold a pointer to this object in the scene, so every rebuild
  // has to spare it; plotpoints passes it as the one to keep.
  centerDummy = &scene.add(Tshape3d::dummy);
  scene.camera.target = centerDummy;
  scene.camera.angleofview = 45;
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(viewport, 1);
  layout->addWidget(controlpanel(components));
  setcamera();
  setlight();
}

QWidget* Tlandmark3dview::controlpanel(bool components) {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout(panel);
  addcameracontrols(column, viewport);
  addlightcontrol(column);
  linkCheck = new QCheckBox(QStringLiteral("Links"));
  linkCheck->setChecked(true);
  vectorCheck = new QCheckBox(QStringLiteral("Vectors"));
  vectorCheck->setChecked(true);
  column->addWidget(linkCheck);
  column->addWidget(vectorCheck);
  // One handler serves the score, component, scale and visibility controls. Starting values are
  // set before their signals are connected, so building the panel does not run it.
  const auto move = [this] { setsticksize(); };
  connect(linkCheck, &QCheckBox::toggled, this, move);
  connect(vectorCheck, &QCheckBox::toggled, this, move);
  compoCombo = nullptr;
  eigenvalCheck = nullptr;
  if (components) {
    column->addWidget(new QLabel(QStringLiteral("Component")));
    compoCombo = new QComboBox;
    column->addWidget(compoCombo);
    eigenvalCheck = new QCheckBox(QStringLiteral("Eigenvalue scale"));
    column->addWidget(eigenvalCheck);
    connect(compoCombo, &QComboBox::currentIndexChanged, this, move);
    connect(eigenvalCheck, &QCheckBox::toggled, this, move);
  }
  scoreLabel = new QLabel(QStringLiteral("Score"));
  column->addWidget(scoreLabel);
  scoreSpin = new Tnumberbox;
  scoreSpin->setRange(-10, 10);
  scoreSpin->setSingleStep(0.1);
  scoreSpin->setValue(0.1);
  column->addWidget(scoreSpin);
  connect(scoreSpin, &QDoubleSpinBox::valueChanged, this, move);
  setdisplayonly({linkCheck, vectorCheck, scoreSpin});
  if (components) setdisplayonly({compoCombo, eigenvalCheck});
  savejpgButton = new QPushButton(QStringLiteral("Save JPG image"));
  column->addWidget(savejpgButton);
  connect(savejpgButton, &QPushButton::clicked, viewport, &Tviewport3d::savejpgimage);
  column->addStretch();
  return panel;
}

// The result refers to mean_ and target without copying them, so the target must outlive it; both
// callers hold theirs in a local variable.
Tlandmark3dshape Tlandmark3dview::currentshape(const Tlandmarks3d& target) const {
  return {mean_, target, vectorCheck->isChecked(), linkCheck->isChecked()};
}

void Tlandmark3dview::plotpoints(Tlandmarks3d mean, const QList<QList<int>>& polygons) {
  // Stored before currentshape is called, which hands out a reference to mean_.
  mean_ = std::move(mean);
  const Tlandmarks3d target = targets();
  const int n = static_cast<int>(mean_.size());
  box_ = plotlandmarks3d(viewport->scene, centerDummy, currentshape(target), landmarksegments(polygons, n),
                         bluespheres_);
  // The scene's origin is the centre of the mean's box, so a target there keeps the camera turned
  // on the middle of the shape.
  centerDummy->position = {0, 0, 0};
  viewport->scene.camera.target = centerDummy;
  built_ = true;
  setcamera();
  setlight();
}

void Tlandmark3dview::setsticksize() {
  // Leaves before targets is called, so the owner's rule is not run on half-refilled controls, nor
  // before there is a box to place objects in.
  if (computing || !built_) return;
  const Tlandmarks3d target = targets();
  setlandmarksticks(viewport->scene, box_, currentshape(target));
  viewport->update();
}

}  // namespace vemra
