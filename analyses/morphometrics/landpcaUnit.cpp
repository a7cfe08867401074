/*
 * Fits the shared landmark PCA window to 2D landmarks by giving it its traits, a deformation tab
 * and the overrides through which each successful run reaches that tab.
 */
#include "landpcaUnit.h"

#include "deformationtab.h"

namespace vemra {

namespace {

// The size check of a 2D landmark selection, or an empty text.
QString landpcarefusal(const Tmyarray& a) {
  if (a.numrows < 2 || a.numcolumns < 2) return QStringLiteral("At least two rows and two columns must be selected");
  return {};
}

Tlandpcatraits landpcatraits() {
  Tlandpcatraits t;
  t.caption = QStringLiteral("Landmarks PCA");
  t.helppage = QStringLiteral("landpca.html");
  t.refusal = landpcarefusal;
  return t;
}

}  // namespace

// The base constructor stops after the scores tab, so adddeformations has to be called here to add
// the remaining tabs and the buttons.
TlandpcaForm::TlandpcaForm(QWidget* owner) : Tlandpcawindow(owner, landpcatraits()) {
  deformations = new Tdeformationtab(this, Tdeformationstyle{});
  adddeformations(deformations, [this] { return deformations->picture(); });
}

QComboBox* TlandpcaForm::componentcombo() const { return deformations->compoCombo; }

// Called once result holds the new run, so the tab gets values of one and the same run.
void TlandpcaForm::newdeformations() { deformations->newresult(result.meanshape, result.V, result.d, result.N); }

grcontext* TlandpcaForm::deformationgraph() const { return deformations->grc2.get(); }

}  // namespace vemra
