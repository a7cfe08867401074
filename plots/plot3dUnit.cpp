/*
 * Keeps the points of the last accepted selection and a scene built from them. A new selection
 * rebuilds the scene; the option controls only restyle what is there and ask the viewport to
 * repaint. Dragging, the wheel and the animation timer all steer the view by turning the azimuth
 * or moving the track bars. The centre marker outlives the rebuilds because the camera aims at it.
 */
#include "plot3dUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include <kit/document.h>
#include <kit/windowkit.h>
#include <graph/gradient.h>
#include <platform/dialogs.h>
#include <platform/viewport3d.h>

#include "view3dcontrols.h"

namespace vemra {

namespace {

// Must match the place of "Colors" in the item list, whose order must in turn follow
// Tscatter3dtype, since style() casts the index to it.
constexpr int colorsitem = 3;  // "Colors" in the type list

}  // namespace

Tplot3dForm::Tplot3dForm(QWidget* owner)
    : Tview3dwindow(owner, QStringLiteral("3D plot"),
                    {.zoom = Ttrackrange{1, 100, 70},
                     .cameraposition = [](int a, int e, int zoom) { return orbitcamera(a, e, plot3ddistance(zoom)); },
                     .lightrotation = orbitlight}),
      animationTimer(new QTimer(this)) {
  Tscene3d& scene = viewport->scene;
  centerDummy = &scene.add(Tshape3d::dummy);
  scene.camera.target = centerDummy;
  scene.camera.angleofview = 45;

  addlightcontrol(controls);
  sizeTrack = addvaluetrack(controls, "Bubble/bar size (%):", 10, 500, 100, sizeLabel, this, [this] {
    setplot3dsizes(viewport->scene, data, style());
    viewport->update();
  });
  typeComboBox = new QComboBox;
  typeComboBox->addItems({QStringLiteral("Bubbles"), QStringLiteral("Bubbles+sticks"), QStringLiteral("Bars"),
                          QStringLiteral("Colors")});
  controls->addWidget(typeComboBox);
  linesCheck = new QCheckBox(QStringLiteral("Lines"));
  controls->addWidget(linesCheck);
  colorCombo = new QComboBox;
  colorCombo->addItems(gradientschemenames());
  controls->addWidget(colorCombo);
  animateCheck = new QCheckBox(QStringLiteral("Animate"));
  controls->addWidget(animateCheck);
  // A tick every 50 ms turns the view by one step, about 20 steps a second.
  animationTimer->setInterval(50);

  // Connected when the size track and both lists exist and are filled: the handlers call style(),
  // which reads all three.
  connect(typeComboBox, &QComboBox::currentIndexChanged, this, &Tplot3dForm::typeComboBoxChange);
  connect(colorCombo, &QComboBox::currentIndexChanged, this, &Tplot3dForm::colorComboChange);
  connect(linesCheck, &QCheckBox::toggled, this, [this](bool on) {
    setlinevisibility(viewport->scene, on);
    viewport->update();
  });
  connect(animateCheck, &QCheckBox::toggled, this,
          [this](bool on) { on ? animationTimer->start() : animationTimer->stop(); });
  connect(animationTimer, &QTimer::timeout, this, &Tplot3dForm::animationTimerTick);
  // Remembers where the drag starts; mousemove measures from here.
  connect(viewport, &Tviewport3d::mousepressed, this, [this](QPointF position) {
    panning = true;
    lastx = position.x();
    lasty = position.y();
  });
  connect(viewport, &Tviewport3d::mousemoved, this, &Tplot3dForm::mousemove);
  connect(viewport, &Tviewport3d::mousereleased, this, [this] { panning = false; });
  connect(viewport, &Tviewport3d::mouseleft, this, [this] { panning = false; });
  connect(viewport, &Tviewport3d::wheelturned, this, &Tplot3dForm::wheel);
  setcamera();
  setlight();
}

void Tplot3dForm::execute() {
  TmyarrayP fresh = fetcharray();
  if (!fresh) return;
  // Read into a local first, so a refused selection leaves the points behind the present scene
  // unchanged.
  Tplot3ddata points;
  const QString refusal = plot3ddata(*fresh, points);
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  arr = std::move(fresh);
  data = std::move(points);
  {
    // The old scene is rebuilt below: the list is put right without restyling it.
    const QSignalBlocker blocker(typeComboBox);
    // Without a size column "Colors" has nothing to map, so the list falls back to "Bubbles". This
    // precedes plot3dscene, which gets its type from style().
    if (!data.hasbubble && typeComboBox->currentIndex() == colorsitem) typeComboBox->setCurrentIndex(0);
  }
  // The cast holds because a combo box uses a QStandardItemModel unless given another model.
  static_cast<QStandardItemModel*>(typeComboBox->model())->item(colorsitem)->setEnabled(data.hasbubble);
  colorCombo->setEnabled(data.hasbubble);
  // Uses the member data, not the local points, which were moved from above.
  plot3dscene(viewport->scene, centerDummy, data, style(), linesCheck->isChecked());
  centerDummy->position = {0, 0, 0};
  viewport->scene.camera.target = centerDummy;
  setcamera();
  setlight();
  show();
}

void Tplot3dForm::animationTimerTick() { turnazimuth(-1); }

Tplot3dstyle Tplot3dForm::style() const {
  Tplot3dstyle s;
  s.sizepercent = sizeTrack->value();
  // An empty choice has index -1, which is taken as the first item.
  s.type = static_cast<Tscatter3dtype>(std::max(0, typeComboBox->currentIndex()));
  s.colorscheme = std::max(0, colorCombo->currentIndex());
  return s;
}

void Tplot3dForm::typeComboBoxChange() {
  setplot3dtype(viewport->scene, data, style());
  viewport->update();
}

void Tplot3dForm::colorComboChange() {
  // The scheme affects neither sizes nor visibility, so only the colours are set again.
  setpointcolors(viewport->scene, plot3dcolors(data, style()));
  viewport->update();
}

// One degree per pixel: the horizontal movement turns the azimuth, the
// vertical one the elevation (within its track bar's range).
void Tplot3dForm::mousemove(QPointF position) {
  if (!panning) return;
  // Only whole pixels are used up, and the last position advances by that amount, not to the
  // pointer. Slow drags thus lose nothing: moves of 0.4 pixel give 0, then 1 at 0.8, and the
  // remainder carries on.
  const int dx = static_cast<int>(std::nearbyint(position.x() - lastx));
  const int dy = static_cast<int>(std::nearbyint(position.y() - lasty));
  lastx += dx;
  lasty += dy;
  if (dx != 0) turnazimuth(dx);
  if (dy != 0) eleTrack->setValue(eleTrack->value() + dy);
}

// One zoom step per wheel event, whatever the size of delta; from 70 to 71 the camera comes
// nearer, from 5 to 4.9.
void Tplot3dForm::wheel(int delta) { zoomTrack->setValue(zoomTrack->value() + (delta > 0 ? 1 : -1)); }

}  // namespace vemra
