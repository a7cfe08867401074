/*
 * Sets up the shared allometric component window for x, y, z landmarks and feeds its 3D view,
 * which calls back for the moved shape.
 */
#include "landmark3dCACUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>

#include <kit/document.h>
#include <kit/windowkit.h>

#include "landmark3dview.h"

namespace vemra {

namespace {

Tlandcacsetup land3dcacsetup() {
  Tlandcacsetup setup;
  setup.dims = 3;
  // With 12 coordinates and many specimens this gives numcomp = 12 - 5 = 7; with 6 specimens it is
  // 6 - 1 = 5.
  setup.reserved = 5;
  setup.groupoption = false;
  setup.scattercaption = QStringLiteral("Scatter plot");
  setup.grouplegend = false;
  setup.scattercallback = false;
  setup.indicator = false;
  return setup;
}

}  // namespace

Tlandmark3dCACForm::Tlandmark3dCACForm(QWidget* owner) : Tlandcacwindow(owner, land3dcacsetup()) {
  view = new Tlandmark3dview(true, false);
  view->targets = [this] { return targets(); };
  results->addpage(view, QStringLiteral("Deformations"), [this] { return view->picture(); });
  finish(QStringLiteral("land3dcac.html"));
}

QComboBox* Tlandmark3dCACForm::componentcombo() const { return view->compoCombo; }

void Tlandmark3dCACForm::showdeformation() {
  view->plotpoints(landmarktriples(cac.meanshape, cac.N / 3), document().landmarklinks());
}

Tlandmarks3d Tlandmark3dCACForm::targets() const {
  // The list is empty before the first run and its index is then -1; item 0, the CAC, stands in.
  const int item = std::max(0, view->compoCombo->currentIndex());
  return landmarktriples(movedshape(item, view->eigenvalCheck->isChecked(), view->scoreSpin->value()), cac.N / 3);
}

}  // namespace vemra
