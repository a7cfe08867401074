/*
 * Sets up the 2D landmark window by adding a deformation tab to the shared base window. The tab
 * calls back into targets() for the moved landmarks, so it reads the component, score and
 * eigenvalue choices current at that moment, and showdeformation() hands it the mean shape as its
 * source.
 */
#include "land2dcacUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>

#include <kit/windowkit.h>

#include "deformationtab.h"

namespace vemra {

namespace {

Tlandcacsetup land2dcacsetup() {
  Tlandcacsetup setup;
  setup.scattercaption = QStringLiteral("Scatter");
  return setup;
}

}  // namespace

Tland2dcacForm::Tland2dcacForm(QWidget* owner) : Tlandcacwindow(owner, land2dcacsetup()) {
  Tdeformationstyle style;
  style.vectorwidth = -1;  // the graph's pen width
  deformations = new Tdeformationtab(this, style);
  deformations->targets = [this] { return targets(); };
  results->addpage(deformations, QStringLiteral("Deformations"), [this] { return deformations->picture(); });
  finish(QStringLiteral("land2dcac.html"));
  deformations->busy = busy;
}

QComboBox* Tland2dcacForm::componentcombo() const { return deformations->compoCombo; }

void Tland2dcacForm::showdeformation() { deformations->newsource(cac.meanshape, cac.N, 0); }

Tlandmarks Tland2dcacForm::targets() const {
  // The combo box reports -1 when nothing is selected; the first item is used then.
  const int item = std::max(0, deformations->compoCombo->currentIndex());
  return landmarkpairs(movedshape(item, deformations->eigenvalCheck->isChecked(), deformations->scoreSpin->value()),
                       cac.N);
}

grcontext* Tland2dcacForm::currentgraph() const {
  // The deformation tab has its own graph; for other tabs the base window decides.
  if (results->currentWidget() == deformations) return deformations->grc2.get();
  return Tlandcacwindow::currentgraph();
}

}  // namespace vemra
