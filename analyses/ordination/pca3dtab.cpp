/*
 * Connects the scatter scene to its viewport and its column of controls. columnsplot3d() has
 * plotpoints3d() refill the scene and keeps the box it returns, which later stick sizing reads;
 * between builds the controls alter the shapes already there. The centre marker is made once and
 * survives each rebuild and clearing, because the camera aims at it. The constructor ends with the
 * controls disabled, so the user can change size or type only after a build has set the box.
 */
#include "pca3dtab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <kit/displayonly.h>
#include <kit/document.h>
#include <plots/view3dcontrols.h>

namespace vemra {

namespace {

QString ticknumber(double t) { return myfloat(t, 5, 2); }

}  // namespace

Tpca3dtab::Tpca3dtab(QWidget* parent)
    : QWidget(parent),
      Tcamera3dpanel({.cameraposition = pca3dcamera, .lightrotation = orbitlight}),
      viewport(new Tviewport3d(this)) {
  Tscene3d& scene = viewport->scene;
  centerDummy = &scene.add(Tshape3d::dummy);
  scene.camera.target = centerDummy;
  scene.camera.angleofview = 45;
  nosceneLabel = new QLabel;
  nosceneLabel->setWordWrap(true);
  auto* view = new QVBoxLayout;
  view->addWidget(nosceneLabel);
  view->addWidget(viewport, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(view, 1);
  // The panel and the label have to exist before clearscene() below, which writes to both.
  controls_ = controlpanel();
  layout->addWidget(controls_);
  setcamera();
  setlight();
  clearscene(QString());
}

QWidget* Tpca3dtab::controlpanel() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout(panel);
  addcameracontrols(column, viewport);
  addlightcontrol(column);
  sizeTrack = addvaluetrack(column, "Bubble/bar size (%):", 10, 500, 100, sizeLabel, this, [this] { sizeTrackChange(); });
  typeComboBox = new QComboBox;
  typeComboBox->addItems({QStringLiteral("Bubbles"), QStringLiteral("Bubbles+sticks"), QStringLiteral("Bars")});
  column->addWidget(typeComboBox);
  linesCheck = new QCheckBox(QStringLiteral("Biplot"));
  column->addWidget(linesCheck);
  savejpgButton = new QPushButton(QStringLiteral("Save JPG image"));
  column->addWidget(savejpgButton);
  column->addStretch();
  setdisplayonly({sizeTrack, typeComboBox, linesCheck});

  connect(typeComboBox, &QComboBox::currentIndexChanged, this, &Tpca3dtab::typeComboBoxChange);
  connect(linesCheck, &QCheckBox::toggled, this, [this](bool on) {
    setbiplotvisibility(viewport->scene, on);
    viewport->update();
  });
  connect(savejpgButton, &QPushButton::clicked, viewport, &Tviewport3d::savejpgimage);
  return panel;
}

// A combo box with nothing selected has index -1, which becomes 0, "Bubbles". The cast relies on
// the items being added in the order of the enumerators.
Tpca3dtype Tpca3dtab::type() const { return static_cast<Tpca3dtype>(std::max(0, typeComboBox->currentIndex())); }

void Tpca3dtab::columnsplot3d(const Tpca3ddata& data) {
  box = plotpoints3d(viewport->scene, centerDummy, data, sizeTrack->value(), type(), linesCheck->isChecked(),
                     ticknumber);
  centerDummy->position = {0, 0, 0};
  viewport->scene.camera.target = centerDummy;
  nosceneLabel->hide();
  controls_->setEnabled(true);
  setcamera();
  setlight();
}

void Tpca3dtab::clearscene(const QString& why) {
  // Objects are compared by address, so only the marker itself stays and the camera keeps a valid
  // target.
  viewport->scene.removeif([this](const Tobject3d& o) { return &o != centerDummy; });
  nosceneLabel->setText(why);
  nosceneLabel->setVisible(!why.isEmpty());
  controls_->setEnabled(false);
  viewport->update();
}

void Tpca3dtab::sizeTrackChange() {
  setspheresize(viewport->scene, sizeTrack->value());
  setsticksize(viewport->scene, sizeTrack->value(), type(), box);
  viewport->update();
}

// The sticks' width depends on the type as well as on the size, so they are resized before shapes
// are shown or hidden.
void Tpca3dtab::typeComboBoxChange() {
  setsticksize(viewport->scene, sizeTrack->value(), type(), box);
  settypevisibility(viewport->scene, type());
  viewport->update();
}

}  // namespace vemra
