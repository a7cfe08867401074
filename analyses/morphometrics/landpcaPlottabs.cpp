// The landmark PCA windows' scatter and scree tabs.

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

#include <analyses/ordination/pcaplots.h>
#include <graph/paintbox.h>
#include <kit/displayonly.h>
#include <kit/ordinationwindow.h>
#include <kit/plotpage.h>

#include "landpcawindow.h"
#include "shapepcaviews.h"

namespace vemra {

// The plot callback of a graph: the redraw where the window's graphs have
// one, else none.
std::function<void()> Tlandpcawindow::rebuilder(std::function<void()> redraw) const {
  return traits_.plotcallbacks ? std::move(redraw) : std::function<void()>();
}

QWidget* Tlandpcawindow::scatterpage() {
  scatterBox = plotpaintbox(this, QSize(480, 414));
  scatterBox->panzoom = traits_.scatterpanzoom;
  QVBoxLayout* c;
  QWidget* page = plotpage(scatterBox, c);
  pc1Combo = addcombo(c, "X axis:");
  pc2Combo = addcombo(c, "Y axis:");
  overlays = addoverlaychecks(c);
  biplotCheck = addcheck(c, "Biplot");
  biplotCheck->setEnabled(traits_.biplot);
  scaleCheck = addcheck(c, "Eigenvalue scale");
  c->addStretch();
  setdisplayonly({pc1Combo, pc2Combo, biplotCheck, scaleCheck});

  for (QComboBox* combo : {pc1Combo, pc2Combo})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] {
      // Filling the lists during a run changes their indexes too. The flag keeps those signals
      // from drawing a half-updated window, and showresults draws once when both lists are ready.
      if (!computing) columnsplot1();
    });
  QList<QCheckBox*> boxes = overlays.all();
  boxes << biplotCheck;
  for (QCheckBox* box : boxes)
    connect(box, &QCheckBox::toggled, this, &Tlandpcawindow::columnsplot1);
  // The scaling applies to the scores as well as to the plot, so the table is refilled too. Both
  // calls do nothing while there is no valid result.
  connect(scaleCheck, &QCheckBox::toggled, this, [this] {
    columnsplot1();
    fillscoretable();
  });
  return page;
}

QWidget* Tlandpcawindow::screepage() {
  // The scree box and its checkbox are set by this call, so the connection below has to come after
  // it.
  QWidget* page = shapescreepage(this, screeBox, brstickCheck);
  connect(brstickCheck, &QCheckBox::toggled, this, &Tlandpcawindow::columnsplot3);
  return page;
}

void Tlandpcawindow::columnsplot1() {
  // An empty list would have the index -1 and so ask for component 0, while components count from
  // 1: index 0 is component 1.
  if (!valid || pc1Combo->count() == 0) return;
  // Made at the first valid drawing and reused afterwards, so the setup runs once while the
  // options below are read afresh from the controls at each call.
  if (!grc1) {
    grc1 = newboxgraph(*scatterBox, this, rebuilder([this] { columnsplot1(); }));
    setupscattergraph(*grc1);
  }
  Tshapescatter o;
  o.a = pc1Combo->currentIndex() + 1;
  o.b = pc2Combo->currentIndex() + 1;
  o.overlays = overlayoptions(overlays, Toverlayorder::hullsfirst);
  o.biplot = biplotCheck->isChecked();
  o.eigenvaluescale = scaleCheck->isChecked();
  shapescatterplot(*grc1, result, shapedata(), o);
  scatterBox->update();
}

void Tlandpcawindow::columnsplot3() {
  // The checkbox can be toggled in a window that is shown without results, where there is nothing
  // to draw.
  if (!valid) return;
  if (!grc3) {
    grc3 = newboxgraph(*screeBox, this, rebuilder([this] { columnsplot3(); }));
    setupscreegraph(*grc3);
  }
  shapescreeplot(*grc3, result, brstickCheck->isChecked());
  screeBox->update();
}

}  // namespace vemra
