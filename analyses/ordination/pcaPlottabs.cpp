// The principal components window's plot tabs: the scatter plot, the
// loadings plot and the scree plot with their controls and drawing, and the
// building of the 3D scatter.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <graph/paintbox.h>
#include <kit/displayonly.h>
#include <kit/ordinationwindow.h>
#include <kit/persona.h>
#include <kit/plotpage.h>

#include "pca3dtab.h"
#include "pcaUnit.h"
#include "pcaplots.h"
#include "pcatexts.h"

namespace vemra {

QWidget* TpcaForm::scatterpage() {
  scatterBox = plotpaintbox(this, QSize(510, 414));
  QVBoxLayout* c;
  QWidget* page = plotpage(scatterBox, c);
  pc1Combo = addcombo(c, "X axis:");
  pc2Combo = addcombo(c, "Y axis:");
  overlays = addoverlaychecks(c);
  biplotCheck = addcheck(c, "Biplot");
  triplotCheck = addcheck(c, "Triplot");
  eigscaleCheck = addcheck(c, "Eigenvalue scale");
  setdisplayonly({pc1Combo, pc2Combo, biplotCheck, triplotCheck, eigscaleCheck});
  c->addStretch();

  for (QComboBox* combo : {pc1Combo, pc2Combo})
    connect(combo, &QComboBox::currentIndexChanged, this, &TpcaForm::columnsplot1);
  for (QCheckBox* box : overlays.all() + QList<QCheckBox*>{biplotCheck, triplotCheck})
    connect(box, &QCheckBox::toggled, this, &TpcaForm::columnsplot1);
  connect(eigscaleCheck, &QCheckBox::toggled, this, [this] {
    columnsplot1();
    fillscoretable();
  });
  return page;
}

QWidget* TpcaForm::loadingspage() {
  loadingsBox = plotpaintbox(this, QSize(510, 414));
  loadingsBox->panzoom = false;
  QVBoxLayout* c;
  QWidget* page = plotpage(loadingsBox, c);
  auto* values = new QGroupBox(QStringLiteral("Values"));
  coefRadio = new QRadioButton(QStringLiteral("Coefficients"), values);
  corrRadio = new QRadioButton(QStringLiteral("Correlations"), values);
  coefRadio->setChecked(true);
  auto* radios = new QVBoxLayout(values);
  radios->addWidget(coefRadio);
  radios->addWidget(corrRadio);
  c->addWidget(values);
  compoCombo = addcombo(c, "Component");
  c->addStretch();

  // Either radio button becoming selected toggles "Correlations".
  setdisplayonly({coefRadio, corrRadio, compoCombo});
  connect(corrRadio, &QRadioButton::toggled, this, [this] { columnsplot2(true); });
  connect(compoCombo, &QComboBox::currentIndexChanged, this, [this] { columnsplot2(false); });
  return page;
}

QWidget* TpcaForm::screepage() {
  screeBox = plotpaintbox(this, QSize(510, 414));
  screeBox->panzoom = false;
  QVBoxLayout* c;
  QWidget* page = plotpage(screeBox, c);
  brokenCheck = addcheck(c, "Broken stick", true);
  kaiserCheck = addcheck(c, "Guttman-Kaiser");
  logCheck = addcheck(c, "Log eigenvalues");
  persona = new Tpersona;
  c->addWidget(persona);
  c->addStretch();

  setdisplayonly({brokenCheck, kaiserCheck, logCheck});
  for (QCheckBox* box : {brokenCheck, kaiserCheck, logCheck})
    connect(box, &QCheckBox::toggled, this, &TpcaForm::columnsplot3);
  return page;
}

// The scene of the scores on the first three components, scaled as the
// "Eigenvalue scale" box says when it is built.
void TpcaForm::columnsplot3d() { scatter3d->columnsplot3d(pca3ddata(result, *orgarr, eigscaleCheck->isChecked())); }

// "PC 1", "PC 2", ... for the components offered (offeredcomponents), in
// the three component lists; the first two components selected (the first
// twice when there is only one). The lists fire no change while they are
// refilled.
void TpcaForm::fillcomponentlists() {
  QStringList items;
  for (std::int32_t k = 1; k <= result.listed; ++k) items << QStringLiteral("PC %1").arg(k);
  fillaxislists(items, pc1Combo, pc2Combo, {compoCombo});
}

void TpcaForm::columnsplot1() {
  if (pc1Combo->count() == 0 || pc2Combo->count() == 0) return;
  if (!grc1) {
    grc1 = newboxgraph(*scatterBox, this, [this] { columnsplot1(); });
    setupscattergraph(*grc1);
  }
  Tscatteroptions o;
  o.a = pc1Combo->currentIndex() + 1;
  o.b = pc2Combo->currentIndex() + 1;
  o.overlays = overlayoptions(overlays);
  o.biplot = biplotCheck->isChecked();
  o.triplot = triplotCheck->isChecked();
  o.eigenvaluescale = eigscaleCheck->isChecked();
  pcascatterplot(*grc1, result, *orgarr, o);
  scatterBox->update();
}

void TpcaForm::columnsplot2(bool filltable) {
  if (compoCombo->count() == 0) return;
  if (!grc2) grc2 = newboxgraph(*loadingsBox, this);
  pcaloadingsplot(*grc2, result, orgarr->colnames.mid(result.envn), compoCombo->currentIndex() + 1,
                  corrRadio->isChecked());
  loadingsBox->update();
  if (filltable) filloadtable();
}

void TpcaForm::columnsplot3() {
  if (result.numcomp == 0) return;
  if (!grc3) {
    grc3 = newboxgraph(*screeBox, this, [this] { columnsplot3(); });
    setupscreegraph(*grc3);
  }
  std::int32_t nb = 0, nk = 0;
  informativecounts(percentvariance(result), nb, nk);
  persona->setnote(personanote(nb, nk));
  Tscreeoptions o;
  o.brokenstick = brokenCheck->isChecked();
  o.kaiserguttman = kaiserCheck->isChecked();
  o.logeigenvalues = logCheck->isChecked();
  pcascreeplot(*grc3, result, o);
  screeBox->update();
}

}  // namespace vemra
